#pragma once

#include <QString>

#include "commands/Catalogue.h"

class QCoreApplication;

namespace adatta::ui {

// The locale variables a language is read from, as the environment has them (unset and empty alike).
struct LocaleVariables {
    QString lcAll;
    QString lcMessages;
    QString lang;
};

// The language of the windows: the choice kept in the settings ("it" or "en") if any, else the first of
// LC_ALL, LC_MESSAGES and LANG that is set, English for "en" or "en_…" and Italian for anything else.
[[nodiscard]] catalogue::Language StartLanguage(const LocaleVariables& locale, const QString& kept);

// The language this start uses: the environment's locale and the choice kept in the settings.
[[nodiscard]] catalogue::Language LanguageOfThisStart();

// The choice of the "Lingua / Language" menu, kept for the next start.
void KeepLanguage(catalogue::Language language);

// Puts the whole program in `language` before any window exists: the texts below the windows, the
// program's own and Qt's (the standard buttons, the file dialogs, the editing menus). Only the texts: the
// default locale stays, so no number anywhere takes a decimal comma. False when a translation file is missing.
bool UseLanguage(QCoreApplication& application, catalogue::Language language);

// Qt's own texts alone, in the language named as its translation files are ("it"): false when they are not
// installed.
bool UseQtLanguage(QCoreApplication& application, const QString& language);

}  // namespace adatta::ui
