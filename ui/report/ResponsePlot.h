#pragma once

#include <QRectF>

#include "engine/Response.h"

class QPainter;

namespace adatta::report {

// GT, |S11| and |S22| in dB against frequency in MHz: framed axes with round ticks, a legend and f0
// marked. Reflections below -60 dB are drawn at -60 dB; a point without a value breaks its curve.
void PaintResponse(QPainter& painter, const QRectF& target, const response::Sweep& sweep);

}  // namespace adatta::report
