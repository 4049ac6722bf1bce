#include "ui/art/Art.h"

#include <QColor>
#include <QImage>
#include <QResource>

#include <algorithm>
#include <array>
#include <string_view>

namespace adatta::art {
namespace {

// A drawing as the build rendered it (DrawArt.cpp): raw pixels, shown as they are stored.
QImage Drawn(const QString& resource, QSize size, QImage::Format format) {
    const QResource drawn(resource);
    const qsizetype bytesPerLine = qsizetype{size.width()} * 4;
    if (drawn.data() == nullptr || drawn.compressionAlgorithm() != QResource::NoCompression ||
        drawn.size() != bytesPerLine * size.height()) {
        return {};
    }
    // The image only borrows the resource's bytes, which live as long as the program; a copy only if
    // they are not aligned as an image's rows must be.
    const QImage image(drawn.data(), size.width(), size.height(), bytesPerLine, format);
    return reinterpret_cast<quintptr>(drawn.data()) % 4 == 0 ? image : image.copy();
}

// The fish is a 16-colour bitmap, so it is kept as one character a pixel.
//   W white, L light grey, D dark grey, K black: the bevelled frame
//   T teal water, A aqua bubbles, Y yellow body, R red fins, B navy eye
// Laid out by hand, one row of the picture a line.
// clang-format off
constexpr std::array<std::string_view, 22> kFish = {
    "WWWWWWWWWWWWWWWWWWWWWWWK",
    "WLLLLLLLLLLLLLLLLLLLLLDK",
    "WLLLLLLLLLLLLLLLLLLLLLDK",
    "WLLDDDDDDDDDDDDDDDDDWLDK",
    "WLLDTTTTTTTTTTTTTTTTWLDK",
    "WLLDTTTTTTTTTTTTTATTWLDK",
    "WLLDTTTTTTKKKKTTTTTTWLDK",
    "WLLDTTTTKKRRRRKTTTATWLDK",
    "WLLDTTTKYYYYYYYKTKKTWLDK",
    "WLLDTTKYYYYYYYYYKRKTWLDK",
    "WLLDTKYBYYYYYYYYRRKTWLDK",
    "WLLDTKYYYYYYYYYYRRKTWLDK",
    "WLLDTTKRYYYYYYYYKRKTWLDK",
    "WLLDTTTKYYYYYYYKTKKTWLDK",
    "WLLDTTTTKKRRYKKTTTTTWLDK",
    "WLLDTTTTTTKKKTTTTTTTWLDK",
    "WLLDTTTTTTTTTTTTTTTTWLDK",
    "WLLDTTTTTTTTTTTTTTTTWLDK",
    "WLLWWWWWWWWWWWWWWWWWWLDK",
    "WLLLLLLLLLLLLLLLLLLLLLDK",
    "WDDDDDDDDDDDDDDDDDDDDDDK",
    "KKKKKKKKKKKKKKKKKKKKKKKK",
};
// clang-format on
static_assert(std::ranges::all_of(kFish, [](std::string_view row) { return row.size() == 24; }));

QRgb FishColour(char code) {
    switch (code) {
    case 'W': return qRgb(0xFF, 0xFF, 0xFF);
    case 'L': return qRgb(0xC0, 0xC0, 0xC0);
    case 'D': return qRgb(0x80, 0x80, 0x80);
    case 'T': return qRgb(0x00, 0x80, 0x80);
    case 'A': return qRgb(0x00, 0xFF, 0xFF);
    case 'Y': return qRgb(0xFF, 0xFF, 0x00);
    case 'R': return qRgb(0xFF, 0x00, 0x00);
    case 'B': return qRgb(0x00, 0x00, 0x80);
    case 'K': return qRgb(0x00, 0x00, 0x00);
    default: return qRgb(0xFF, 0x00, 0xFF);  // a typo in the map shows up magenta
    }
}

}  // namespace

QImage InputCircuitImage() {
    return Drawn(QStringLiteral(":/art/input-circuit.rgba"), QSize(1059, 348), QImage::Format_RGB32);
}

QImage ResultsCircuitImage() {
    return Drawn(QStringLiteral(":/art/results-circuit.rgba"), QSize(988, 407), QImage::Format_RGB32);
}

QPixmap InputCircuit() { return QPixmap::fromImage(InputCircuitImage()); }

QPixmap ResultsCircuit() { return QPixmap::fromImage(ResultsCircuitImage()); }

QPixmap Fish() {
    QImage image(24, 22, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            image.setPixel(x, y, FishColour(kFish[y][x]));
        }
    }
    return QPixmap::fromImage(image);
}

QIcon WindowIcon() {
    QIcon icon;
    for (int side : {16, 32}) {
        // Each size has its own drawing: scaled down, the 32-pixel rings turn to mud.
        const QString resource = QStringLiteral(":/art/target-%1.rgba").arg(side);
        icon.addPixmap(QPixmap::fromImage(Drawn(resource, QSize(side, side), QImage::Format_ARGB32_Premultiplied)));
    }
    return icon;
}

}  // namespace adatta::art
