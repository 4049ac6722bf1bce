#pragma once

#include <QString>
#include <Qt>

#include "commands/AxisTicks.h"

class QChart;
class QLogValueAxis;
class QValueAxis;

namespace adatta::ui {

// Chart axes whose ticks are round values (commands/AxisTicks.h), labelled and with a grid line each, and
// taken again whenever the range changes (a zoom) or the plot is resized.

// A linear axis over [lo, hi], added to the chart; series attach to it as to any value axis.
QValueAxis* AddRoundAxis(QChart& chart, Qt::Alignment alignment, double lo, double hi, const QString& title,
                         TickNumbers numbers = TickNumbers::Plain);

// A logarithmic axis over [lo, hi], 0 < lo < hi, added to the chart: series attach to it. It shows
// nothing itself, since it would label powers of ten only; a ruler beside it, over the same range, shows
// the ticks, their labels, the grid and the title.
QLogValueAxis* AddLogAxis(QChart& chart, Qt::Alignment alignment, double lo, double hi, const QString& title,
                          TickNumbers numbers = TickNumbers::Plain);

}  // namespace adatta::ui
