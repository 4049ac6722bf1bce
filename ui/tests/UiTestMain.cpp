#include <QApplication>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <unistd.h>

#include "ui/AnalysisWindows.h"
#include "ui/Look.h"

int main(int argc, char** argv) {
    // Also when the tests are listed at build time, where no display may exist.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    // The windows keep their places in the settings: this process's own, so no run sees another's.
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName(QStringLiteral("AdattaTests"));
    QCoreApplication::setApplicationName(QStringLiteral("ui-tests-%1").arg(::getpid()));
    QSettings().clear();
    adatta::ui::UseProgramStyle();
    adatta::ui::SetAnalysisModuleSource(adatta::ui::LinkedAnalysisModule());
    ::testing::InitGoogleTest(&argc, argv);
    const int status = RUN_ALL_TESTS();
    QFile::remove(QSettings().fileName());
    return status;
}
