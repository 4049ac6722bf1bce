#include <QApplication>
#include <gtest/gtest.h>

#include "ui/AnalysisWindows.h"
#include "ui/Look.h"

int main(int argc, char** argv) {
    // Also when the tests are listed at build time, where no display may exist.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    adatta::ui::UseProgramStyle();
    adatta::ui::SetAnalysisModuleSource(adatta::ui::LinkedAnalysisModule());
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
