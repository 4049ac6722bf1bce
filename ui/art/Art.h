#pragma once

#include <QIcon>
#include <QImage>
#include <QPixmap>

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

class QPainter;

namespace adatta::art {

// A diagram as the build rendered it (DrawArt.cpp), kept in the program as runs of palette colours,
// a small fraction of its pixels. It is expanded a band of rows at a time while it is painted, so a
// shown diagram costs no memory of its own.
class Drawing {
public:
    Drawing() = default;
    // Null when the stored data does not describe a whole picture.
    explicit Drawing(std::span<const std::uint8_t> stored);

    [[nodiscard]] bool IsNull() const { return m_size.isEmpty(); }
    [[nodiscard]] QSize Size() const { return m_size; }
    // Paints the part of the diagram inside `area` (the diagram's own coordinates) with the diagram's
    // top-left corner at `at`, pixel for pixel as the whole image would.
    void Paint(QPainter& painter, QPoint at, const QRect& area) const;
    [[nodiscard]] QImage ToImage() const;

private:
    void Expand(int firstRow, int rows, QImage& band) const;

    std::shared_ptr<const std::vector<std::uint32_t>> m_owned;  // only when the stored data was misaligned
    QSize m_size;
    std::span<const std::uint32_t> m_palette;
    std::span<const std::uint32_t> m_rowStarts;  // a row's first run; one more for the end
    std::span<const std::uint32_t> m_runs;       // length in the low 16 bits, colour above
};

// Artwork of the two windows, drawn at its own pixel size and shown unscaled. The diagrams are drawn in the
// program's language (catalogue::CurrentLanguage()) as it is when they are asked for.
[[nodiscard]] QPixmap InputCircuit();    // 1059 x 348, the input window's diagram
[[nodiscard]] QPixmap ResultsCircuit();  // 988 x 407, the results window's diagram
[[nodiscard]] Drawing InputCircuitDrawing();
[[nodiscard]] Drawing ResultsCircuitDrawing();
[[nodiscard]] QPixmap Fish();      // 24 x 22, top-left corner of the input window
[[nodiscard]] QIcon WindowIcon();  // the target, 16 and 32 pixels

}  // namespace adatta::art
