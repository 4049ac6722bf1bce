#include "ui/MessageService.h"

#include <QIcon>
#include <QMessageBox>
#include <QPushButton>

namespace adatta::ui {

void ShowModalMessage(QWidget* over, const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, kProgramTitle, text, QMessageBox::Ok, over);
    box.setTextFormat(Qt::PlainText);
    box.button(QMessageBox::Ok)->setIcon(QIcon());  // some styles put a tick on it: the box has no icon at all
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

}  // namespace adatta::ui
