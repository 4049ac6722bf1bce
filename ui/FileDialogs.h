#pragma once

#include <QString>

#include <functional>
#include <optional>

#include "io/Touchstone.h"

class QWidget;

namespace adatta::ui {

enum class SaveAnswer { Save, Discard, Cancel };

// Every question the file commands ask the user, so tests can answer in place of the real dialogs.
// An empty path means the user cancelled.
struct FileDialogs {
    std::function<QString(QWidget* over, const QString& title, const QString& filter)> openFile;
    std::function<QString(QWidget* over, const QString& title, const QString& suggested, const QString& filter)>
        saveFile;
    // "Salvare le modifiche a …?" with Salva / Non salvare / Annulla.
    std::function<SaveAnswer(QWidget* over, const QString& text)> askSave;
    // The frequency in MHz to import from a Touchstone file, or nothing when the user cancelled.
    std::function<std::optional<double>(QWidget* over, const io::TouchstoneData& data, const QString& fileName,
                                        std::optional<double> currentMHz)>
        chooseFrequency;
};

// The real dialogs.
[[nodiscard]] FileDialogs RealFileDialogs();

}  // namespace adatta::ui
