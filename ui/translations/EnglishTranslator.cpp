#include "ui/translations/EnglishTranslator.h"

#include <QCoreApplication>
#include <QTranslator>

namespace adatta::ui {

bool InstallEnglishTranslator(QCoreApplication& application) {
    // The compiled English is a resource of this library, so a program and adatta-cli find it wherever installed.
    auto* existing = application.findChild<QTranslator*>(QStringLiteral("AdattaEnglish"));
    if (existing != nullptr) {
        return true;
    }
    auto* translator = new QTranslator(&application);
    translator->setObjectName(QStringLiteral("AdattaEnglish"));
    if (!translator->load(QStringLiteral(":/i18n/adatta_en.qm"))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

}  // namespace adatta::ui
