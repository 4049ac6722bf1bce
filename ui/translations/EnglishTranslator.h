#pragma once

class QCoreApplication;

namespace adatta::ui {

// Installs the translator that puts the program's own texts (windows and report) in English, once per
// application whatever the number of calls. False when its file cannot be read, which a build ships.
bool InstallEnglishTranslator(QCoreApplication& application);

}  // namespace adatta::ui
