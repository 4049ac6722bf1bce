/*
 * Picks the language of the windows at start-up and installs the translators for it. The choice
 * kept in the settings comes first, then the locale environment variables. KeepLanguage stores the
 * choice that the next start reads back. UseLanguage sets the program's catalogue and installs a
 * Qt translator for the matching texts.
 */
#include "ui/Translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QSettings>
#include <QTranslator>

#include "ui/translations/EnglishTranslator.h"

namespace adatta::ui {
namespace {

const QString kLanguageKey = QStringLiteral("language");

// Matches "en" alone or "en" followed by a territory or encoding, such as "en_GB.UTF-8" or
// "en.UTF-8"; "eng" or "es" do not match.
bool IsEnglish(const QString& locale) {
    return locale == QStringLiteral("en") || locale.startsWith(QStringLiteral("en_")) ||
           locale.startsWith(QStringLiteral("en."));
}

}  // namespace

catalogue::Language StartLanguage(const LocaleVariables& locale, const QString& kept) {
    if (const std::optional<catalogue::Language> chosen = catalogue::ParseLanguage(kept.toStdString())) {
        return *chosen;
    }
    // The first non-empty variable decides, even when it is not English, so LC_ALL=it_IT beats
    // LANG=en_US.
    for (const QString& variable : {locale.lcAll, locale.lcMessages, locale.lang}) {
        if (!variable.isEmpty()) {
            return IsEnglish(variable) ? catalogue::Language::English : catalogue::Language::Italian;
        }
    }
    return catalogue::Language::Italian;
}

catalogue::Language LanguageOfThisStart() {
    const LocaleVariables locale{qEnvironmentVariable("LC_ALL"), qEnvironmentVariable("LC_MESSAGES"),
                                 qEnvironmentVariable("LANG")};
    return StartLanguage(locale, QSettings().value(kLanguageKey).toString());
}

void KeepLanguage(catalogue::Language language) {
    QSettings().setValue(kLanguageKey,
                         language == catalogue::Language::English ? QStringLiteral("en") : QStringLiteral("it"));
}

bool UseQtLanguage(QCoreApplication& application, const QString& language) {
    // The translator is parented to the application, so it lives as long as the application once
    // installed. It is deleted straight away when its file does not load.
    auto* translator = new QTranslator(&application);
    if (!translator->load(QStringLiteral("qtbase_") + language, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

bool UseLanguage(QCoreApplication& application, catalogue::Language language) {
    catalogue::SetLanguage(language);
    // Qt's own texts are English already: only Italian needs its translation.
    return language == catalogue::Language::English ? InstallEnglishTranslator(application)
                                                    : UseQtLanguage(application, QStringLiteral("it"));
}

}  // namespace adatta::ui
