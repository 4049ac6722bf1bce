// adatta-cli has no window: Qt draws the report on the offscreen platform.
#include <QGuiApplication>

#include <cstdlib>
#include <memory>

#include "cli/Report.h"
#include "commands/Catalogue.h"
#include "ui/report/Report.h"
#include "ui/translations/EnglishTranslator.h"

namespace adatta::cli {

bool WriteReport(const std::string& path, const DesignDocument& document, const std::optional<microstrip::Board>& board,
                 const std::optional<rf::AmplifierOnBoard>& lines, std::string& message) {
    std::unique_ptr<QGuiApplication> app;
    if (QCoreApplication::instance() == nullptr) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
        // Qt's own notices ("XDG_RUNTIME_DIR not set" and the like) are no output of the command line.
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
        static int argc = 1;
        static char name[] = "adatta-cli";
        static char* argv[] = {name, nullptr};
        app = std::make_unique<QGuiApplication>(argc, argv);
    }
    if (catalogue::CurrentLanguage() == catalogue::Language::English &&
        !ui::InstallEnglishTranslator(*QCoreApplication::instance())) {
        message = "The English translation of the report is missing from this build.";
        return false;
    }
    report::ReportData data = report::CollectReport(document);
    data.board = board;
    data.lines = lines;
    return report::WritePdfReport(path, data, message);
}

}  // namespace adatta::cli
