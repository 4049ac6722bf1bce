#pragma once

#include <QRectF>

#include "engine/BoardNetwork.h"

class QPainter;

namespace adatta::report {

// The networks as etched, to scale and seen from above, walked from the generator to the load: the
// input network's lines in the signal path, the transistor pad, the output network's, in a row; each
// stub hangs from its node down to its via, on the pad's side of the node. A part is a labelled box
// in the row, or hanging from its node. A scale bar gives the size. A line that cannot be made keeps
// no room and is named instead.
void PaintBoard(QPainter& painter, const QRectF& target, const rf::AmplifierOnBoard& board);

}  // namespace adatta::report
