#include "app/Language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace adatta::app {

bool UseLanguage(QCoreApplication& application, const QString& language) {
    // Only the texts: the default locale stays, so no number anywhere takes a decimal comma.
    auto* translator = new QTranslator(&application);
    if (!translator->load(QStringLiteral("qtbase_") + language, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

}  // namespace adatta::app
