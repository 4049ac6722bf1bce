// The second yardstick of scripts/measure-start.sh: what any window of the input window's size with one
// caption in the program's font costs, before a single control of the program's own. It shows how much
// of the start goes to the window's size and to loading a font at all.
#include <QApplication>
#include <QLabel>
#include <QWidget>

#include "app/StartProbe.h"
#include "ui/Look.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    adatta::app::WatchStart(app);
    adatta::ui::UseProgramStyle();
    QWidget window;
    window.resize(1253, 636);  // the input window with its menu bar
    auto* caption = new QLabel(QStringLiteral("Modulo"), &window);
    caption->setFont(adatta::ui::ControlFont());
    caption->move(80, 30);
    window.show();
    return QApplication::exec();
}
