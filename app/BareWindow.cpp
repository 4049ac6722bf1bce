// The yardstick of scripts/measure-start.sh: a bare Qt Widgets program that shows one empty 120 x 80
// window, started and measured the same way as the program.
#include <QApplication>
#include <QWidget>

#include "app/StartProbe.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    adatta::app::WatchStart(app);
    QWidget window;
    window.resize(120, 80);
    window.show();
    return QApplication::exec();
}
