/*
 * Builds the FileDialogs set on real Qt dialogs: the standard open and save file dialogs, a
 * three-button save question and the Touchstone import dialog. Each lambda runs its dialog modally
 * and returns the user's answer, or its cancel value, once the dialog closes.
 */
#include "ui/FileDialogs.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

#include "ui/ImportDialog.h"
#include "ui/MessageService.h"

namespace adatta::ui {

FileDialogs RealFileDialogs() {
    FileDialogs dialogs;
    dialogs.openFile = [](QWidget* over, const QString& title, const QString& filter) {
        // An empty directory lets Qt pick where the dialog opens.
        return QFileDialog::getOpenFileName(over, title, QString(), filter);
    };
    dialogs.saveFile = [](QWidget* over, const QString& title, const QString& suggested, const QString& filter) {
        return QFileDialog::getSaveFileName(over, title, suggested, filter);
    };
    dialogs.askSave = [](QWidget* over, const QString& text) {
        QMessageBox box(QMessageBox::Question, kProgramTitle, text, QMessageBox::NoButton, over);
        QPushButton* save = box.addButton(QCoreApplication::translate("FileDialogs", "Salva"), QMessageBox::AcceptRole);
        QPushButton* discard =
            box.addButton(QCoreApplication::translate("FileDialogs", "Non salvare"), QMessageBox::DestructiveRole);
        QPushButton* cancel =
            box.addButton(QCoreApplication::translate("FileDialogs", "Annulla"), QMessageBox::RejectRole);
        box.setDefaultButton(save);
        // Escape presses Annulla; any click other than Salva or Non salvare ends as Cancel below.
        box.setEscapeButton(cancel);
        box.exec();
        if (box.clickedButton() == save) {
            return SaveAnswer::Save;
        }
        return box.clickedButton() == discard ? SaveAnswer::Discard : SaveAnswer::Cancel;
    };
    dialogs.chooseFrequency = [](QWidget* over, const io::TouchstoneData& data, const QString& fileName,
                                 std::optional<double> currentMHz) -> std::optional<double> {
        ImportDialog dialog(data, fileName, currentMHz, over);
        // A rejected dialog is a cancel; an accepted one returns whatever ChosenMHz gives.
        if (dialog.exec() != QDialog::Accepted) {
            return std::nullopt;
        }
        return dialog.ChosenMHz();
    };
    return dialogs;
}

}  // namespace adatta::ui
