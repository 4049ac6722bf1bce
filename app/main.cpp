#include <QApplication>

#include "app/StartProbe.h"
#include "commands/DesignDocument.h"
#include "ui/AnalysisWindows.h"
#include "ui/FileDialogs.h"
#include "ui/InputWindow.h"
#include "ui/Look.h"
#include "ui/MessageService.h"
#include "ui/Translation.h"
#include "ui/WindowPlacement.h"
#include "ui/art/Art.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    adatta::app::WatchStart(app);
    QApplication::setOrganizationName(adatta::ui::kProgramTitle);  // where the recent files are kept
    QApplication::setApplicationName(adatta::ui::kProgramTitle);
    adatta::ui::UseLanguage(app, adatta::ui::LanguageOfThisStart());
    adatta::ui::UseProgramStyle();
    QApplication::setWindowIcon(adatta::art::WindowIcon());

    // Beside the program in a build tree, in its library folder once installed.
    const QString programFolder = QApplication::applicationDirPath();
    adatta::ui::SetAnalysisModuleSource(
        adatta::ui::AnalysisModule({programFolder, programFolder + QStringLiteral("/" ADATTA_MODULE_FROM_BIN)}));

    adatta::DesignDocument document;  // the one design, for the life of the program
    adatta::ui::InputWindow input(document, adatta::ui::ShowModalMessage, adatta::ui::RealFileDialogs());
    adatta::ui::KeepPlacement(input, input.size());
    input.show();
    // `adatta FILE`: a design file opens, a Touchstone file is imported.
    if (const QStringList arguments = QApplication::arguments(); arguments.size() > 1) {
        input.OpenPath(arguments.at(1));
    }
    // Ends when neither window is open: the results window is a top-level window of its own.
    return QApplication::exec();
}
