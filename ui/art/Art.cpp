#include "ui/art/Art.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QResource>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "commands/Catalogue.h"

namespace adatta::art {
namespace {

// The icon as the build rendered it (DrawArt.cpp): raw pixels, shown as they are stored.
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

Drawing::Drawing(std::span<const std::uint8_t> stored) {
    // Width, height, colours; the palette; the row starts; the runs. All 32-bit words, as written.
    if (stored.size() % 4 != 0 || stored.size() < 12) {
        return;
    }
    std::span<const std::uint32_t> words;
    if (reinterpret_cast<quintptr>(stored.data()) % alignof(std::uint32_t) == 0) {
        words = std::span(reinterpret_cast<const std::uint32_t*>(stored.data()), stored.size() / 4);
    } else {
        // Read where it lies when it can be; copied only when it is not aligned as words must be.
        auto copy = std::make_shared<std::vector<std::uint32_t>>(stored.size() / 4);
        std::memcpy(copy->data(), stored.data(), stored.size());
        words = *copy;
        m_owned = std::move(copy);
    }
    const std::uint32_t width = words[0];
    const std::uint32_t height = words[1];
    const std::uint32_t colours = words[2];
    if (width == 0 || width > 65535 || height == 0 || height > 65535 || words.size() - 3 < colours + height + 1) {
        return;
    }
    const auto palette = words.subspan(3, colours);
    const auto rowStarts = words.subspan(3 + colours, height + 1);
    const auto runs = words.subspan(3 + colours + height + 1);
    if (rowStarts[0] != 0 || rowStarts[height] != runs.size()) {
        return;
    }
    // Every row must be whole and every colour in the palette, so painting needs no checks.
    for (std::uint32_t row = 0; row < height; ++row) {
        if (rowStarts[row + 1] < rowStarts[row] || rowStarts[row + 1] > runs.size()) {
            return;
        }
        std::uint32_t filled = 0;
        for (std::uint32_t r = rowStarts[row]; r < rowStarts[row + 1]; ++r) {
            if ((runs[r] >> 16) >= colours) {
                return;
            }
            filled += runs[r] & 0xFFFF;
        }
        if (filled != width) {
            return;
        }
    }
    m_size = QSize(static_cast<int>(width), static_cast<int>(height));
    m_palette = palette;
    m_rowStarts = rowStarts;
    m_runs = runs;
}

void Drawing::Expand(int firstRow, int rows, QImage& band) const {
    for (int y = 0; y < rows; ++y) {
        auto* pixel = reinterpret_cast<QRgb*>(band.scanLine(y));
        const auto row = static_cast<std::size_t>(firstRow) + static_cast<std::size_t>(y);
        for (std::uint32_t r = m_rowStarts[row]; r < m_rowStarts[row + 1]; ++r) {
            pixel = std::fill_n(pixel, m_runs[r] & 0xFFFF, m_palette[m_runs[r] >> 16]);
        }
    }
}

void Drawing::Paint(QPainter& painter, QPoint at, const QRect& area) const {
    const QRect shown = area.intersected(QRect(QPoint(0, 0), m_size));
    if (shown.isEmpty()) {
        return;
    }
    // A band of rows at a time: a few tens of kilobytes however large the diagram.
    constexpr int kBandRows = 16;
    QImage band(m_size.width(), kBandRows, QImage::Format_RGB32);
    for (int top = shown.top(); top <= shown.bottom(); top += kBandRows) {
        const int rows = std::min(kBandRows, shown.bottom() + 1 - top);
        Expand(top, rows, band);
        painter.drawImage(QPoint(at.x() + shown.left(), at.y() + top), band,
                          QRect(shown.left(), 0, shown.width(), rows));
    }
}

QImage Drawing::ToImage() const {
    if (IsNull()) {
        return {};
    }
    QImage image(m_size, QImage::Format_RGB32);
    Expand(0, m_size.height(), image);
    return image;
}

namespace {

Drawing Stored(const QString& resource) {
    const QResource stored(resource);
    if (stored.data() == nullptr || stored.compressionAlgorithm() != QResource::NoCompression) {
        return {};
    }
    return Drawing(std::span(stored.data(), static_cast<std::size_t>(stored.size())));
}

}  // namespace

Drawing InputCircuitDrawing() {
    return Stored(catalogue::CurrentLanguage() == catalogue::Language::English
                      ? QStringLiteral(":/art/en/input-circuit.runs")
                      : QStringLiteral(":/art/input-circuit.runs"));
}

Drawing ResultsCircuitDrawing() {
    return Stored(catalogue::CurrentLanguage() == catalogue::Language::English
                      ? QStringLiteral(":/art/en/results-circuit.runs")
                      : QStringLiteral(":/art/results-circuit.runs"));
}

QPixmap InputCircuit() { return QPixmap::fromImage(InputCircuitDrawing().ToImage()); }

QPixmap ResultsCircuit() { return QPixmap::fromImage(ResultsCircuitDrawing().ToImage()); }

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
