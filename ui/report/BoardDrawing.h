#pragma once

#include <QRectF>

#include <array>

#include "engine/Microstrip.h"

class QPainter;

namespace adatta::report {

// The lines as etched, to scale and seen from above: input transformer, transistor pad, output
// transformer in a row, each stub hanging from its side of the pad down to its via. A scale bar gives
// the size. A line that cannot be made is left out and named instead.
void PaintBoard(QPainter& painter, const QRectF& target, const std::array<microstrip::Line, 4>& lines);

}  // namespace adatta::report
