#include "ui/Look.h"

#include <QApplication>
#include <QStyleFactory>

namespace adatta::ui {
namespace {

QFont BoldSans(int pixelSize) {
    QFont font;
    // Of the faces installed with the program, only Liberation Sans is narrow enough for every caption
    // (DejaVu Sans cuts a dozen of them).
    font.setFamily(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    font.setBold(true);
    return font;
}

}  // namespace

void UseProgramStyle() { QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion"))); }

QFont ControlFont() { return BoldSans(11); }

QFont UnitFont() { return BoldSans(12); }

QFont LargeFont() { return BoldSans(13); }

}  // namespace adatta::ui
