/*
 * Polls every 10 ms for the application's active modal widget. Once that widget is a message box,
 * it checks the text, title, icon, modality and single plain OK button, then clicks OK so
 * ShowModalMessage returns. A five-second single-shot timer closes any modal widget still open, so
 * a box that never appears ends the run with seen false instead of hanging.
 */
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

#include "ui/MessageService.h"

namespace adatta::ui {
namespace {

TEST(MessageBox, IsModalWithTheTextOneOkButtonNoIconAndTheProgramsTitle) {
    const QString text = QStringLiteral("Yf non esiste! E' un circuito aperto!");
    bool seen = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) {
            return;
        }
        // Stopped first, so no later tick checks the box again while it is still closing.
        poll.stop();
        seen = true;
        EXPECT_EQ(box->text(), text);
        EXPECT_EQ(box->windowTitle(), "Adatta");
        EXPECT_EQ(box->icon(), QMessageBox::NoIcon);
        EXPECT_EQ(box->windowModality(), Qt::ApplicationModal);
        ASSERT_EQ(box->buttons().size(), 1);
        EXPECT_EQ(box->standardButton(box->buttons().front()), QMessageBox::Ok);
        EXPECT_TRUE(box->buttons().front()->icon().isNull());
        box->buttons().front()->click();
    });
    poll.start(10);
    QTimer giveUp;  // never hang the run on a box nobody found
    giveUp.setSingleShot(true);
    // If the ASSERT on the button count fails, the lambda returns before clicking OK, and this
    // timer closes the box instead.
    QObject::connect(&giveUp, &QTimer::timeout, [] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            modal->close();
        }
    });
    giveUp.start(5000);

    ShowModalMessage(nullptr, text);  // returns once OK is pressed

    EXPECT_TRUE(seen);
}

}  // namespace
}  // namespace adatta::ui
