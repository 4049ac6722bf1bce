#include "ui/art/Art.h"

#include <QColor>

namespace adatta::art {
namespace {

QPixmap Blank(int width, int height) {
    QPixmap pixmap(width, height);
    pixmap.fill(Qt::white);
    return pixmap;
}

}  // namespace

QPixmap InputCircuit() { return Blank(1059, 348); }

QPixmap ResultsCircuit() { return Blank(988, 407); }

QPixmap Fish() { return Blank(24, 22); }

QIcon WindowIcon() { return QIcon(Blank(32, 32)); }

}  // namespace adatta::art
