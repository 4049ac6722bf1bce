#pragma once

#include <QString>

class QCoreApplication;

namespace adatta::app {

// The language of Qt's own texts (the standard buttons, the file dialogs, the editing menus), whatever
// the machine's locale: the program's own texts are Italian, so Qt's must be too. Called once at start,
// before any window exists; false when the translation files for `language` are not installed.
bool UseLanguage(QCoreApplication& application, const QString& language = QStringLiteral("it"));

}  // namespace adatta::app
