#include <QApplication>

#include "app/StartProbe.h"
#include "commands/Session.h"
#include "ui/Form1.h"
#include "ui/Look.h"
#include "ui/MessageService.h"
#include "ui/art/Art.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    adatta::app::WatchStart(app);
    adatta::ui::UseProgramStyle();
    QApplication::setApplicationName(adatta::ui::kProgramTitle);
    QApplication::setWindowIcon(adatta::art::WindowIcon());

    adatta::Session session;  // the one design record, for the life of the program
    adatta::ui::Form1 input(session, adatta::ui::ShowModalMessage);
    input.show();
    // Ends when neither window is open: the results window is a top-level window of its own.
    return QApplication::exec();
}
