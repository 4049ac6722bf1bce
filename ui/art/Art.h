#pragma once

#include <QIcon>
#include <QImage>
#include <QPixmap>

namespace adatta::art {

// Artwork of the two windows, drawn at its own pixel size and shown unscaled.
[[nodiscard]] QPixmap InputCircuit();    // 1059 x 348, the input window's diagram
[[nodiscard]] QPixmap ResultsCircuit();  // 988 x 407, the results window's diagram
// The same diagrams as images that borrow the pixels stored in the program, rendered at build time:
// showing them copies nothing.
[[nodiscard]] QImage InputCircuitImage();
[[nodiscard]] QImage ResultsCircuitImage();
[[nodiscard]] QPixmap Fish();      // 24 x 22, top-left corner of the input window
[[nodiscard]] QIcon WindowIcon();  // the target, 16 and 32 pixels

}  // namespace adatta::art
