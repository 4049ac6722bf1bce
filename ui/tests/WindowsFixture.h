#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "commands/DesignDocument.h"
#include "ui/Controls.h"
#include "ui/Form1.h"
#include "ui/Form2.h"
#include "ui/MessageService.h"

// Failures show a QString as its text.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace adatta::ui {

// Reading and working the controls by their window names.
inline QString Text(const QWidget& window, const char* name) {
    const QWidget* control = Control<QWidget>(window, name);
    if (const auto* field = qobject_cast<const QLineEdit*>(control)) {
        return field->text();
    }
    return Control<QLabel>(window, name)->text();
}
inline bool Shown(const QWidget& window, const char* name) { return Control<QWidget>(window, name)->isVisible(); }
inline void SetText(QWidget& window, const char* name, const QString& text) {
    Control<QLineEdit>(window, name)->setText(text);
}
inline void Click(QWidget& window, const char* name) {
    QTest::mouseClick(Control<QAbstractButton>(window, name), Qt::LeftButton);
}

// The program as it starts: one record, the input window shown. Messages are recorded instead of
// shown, in the order the commands show them.
class Windows : public ::testing::Test {
protected:
    void SetUp() override {
        m_input = std::make_unique<Form1>(m_document, m_say);
        m_input->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_input.get()));
    }

    Form1& Input() { return *m_input; }
    Form2* Results() { return m_input->ResultsWindow(); }

    // Clicks the input window's Command1; the results window if it is open afterwards.
    Form2* Match() {
        Click(Input(), "Command1");
        Form2* results = Results();
        if (results != nullptr) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(results));
        }
        return results;
    }

    // The names of the controls that Tab visits from `first`, `first` included, until it comes back.
    static std::vector<std::string> TabWalk(QWidget& window, const char* first) {
        std::vector<std::string> names;
        window.activateWindow();
        if (!QTest::qWaitForWindowActive(&window)) {
            return names;
        }
        Control<QWidget>(window, first)->setFocus(Qt::TabFocusReason);
        for (QWidget* focus = QApplication::focusWidget(); focus != nullptr && names.size() < 40;) {
            names.push_back(focus->objectName().toStdString());
            QTest::keyClick(focus, Qt::Key_Tab);
            focus = QApplication::focusWidget();
            if (focus != nullptr && focus->objectName().toStdString() == first) {
                break;
            }
        }
        return names;
    }

    // Closes the results window and lets its deferred deletion happen.
    void CloseResults() {
        Results()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    DesignDocument m_document;
    std::vector<std::string> m_messages;
    MessageService m_say = [this](QWidget*, const QString& text) { m_messages.push_back(text.toStdString()); };
    std::unique_ptr<Form1> m_input;
};

}  // namespace adatta::ui
