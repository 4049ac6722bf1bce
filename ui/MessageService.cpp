#include "ui/MessageService.h"

#include <QMessageBox>

namespace adatta::ui {

void ShowModalMessage(QWidget* over, const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, kProgramTitle, text, QMessageBox::Ok, over);
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

}  // namespace adatta::ui
