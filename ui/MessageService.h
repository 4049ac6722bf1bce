#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace adatta::ui {

// The program's title, the caption of every message box.
inline const QString kProgramTitle = QStringLiteral("Adatta");

// How a window shows a message: returns once the user has answered it. `over` is the window that asks.
// Tests put their own in place of the real box.
using MessageService = std::function<void(QWidget* over, const QString& text)>;

// The real one: a box modal to the whole program with the text, one OK button, no icon.
void ShowModalMessage(QWidget* over, const QString& text);

}  // namespace adatta::ui
