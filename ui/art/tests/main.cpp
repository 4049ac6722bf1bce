#include <QDir>
#include <QGuiApplication>
#include <gtest/gtest.h>

#include "ui/art/Art.h"

namespace {

// Writes the artwork as PNG files when ADATTA_ART_PNG_DIR names a folder, to look at it.
void WritePngs() {
    const QString dir = qEnvironmentVariable("ADATTA_ART_PNG_DIR");
    if (dir.isEmpty()) {
        return;
    }
    QDir().mkpath(dir);
    adatta::art::InputCircuit().save(dir + "/input-circuit.png");
    adatta::art::ResultsCircuit().save(dir + "/results-circuit.png");
    adatta::art::Fish().save(dir + "/fish.png");
    const QIcon icon = adatta::art::WindowIcon();
    icon.pixmap(16, 16).save(dir + "/icon-16.png");
    icon.pixmap(32, 32).save(dir + "/icon-32.png");
}

}  // namespace

int main(int argc, char** argv) {
    // Pixmaps need a GUI application; the test listing at build time has no display either.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    WritePngs();
    return RUN_ALL_TESTS();
}
