#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

class QAbstractAxis;
class QChart;
class QLineSeries;

namespace adatta::ui {

// Point i of long curves: their common x, ascending with i, and each one's value, empty where it has none.
using CurveX = std::function<double(std::size_t)>;
using CurveY = std::function<std::optional<double>(std::size_t)>;

struct LongCurve {
    QLineSeries* series;
    CurveY y;
};

// Adds the series to the chart on the axes and has them show their curves' `count` points as a few a
// pixel column (commands/Decimation.h), taken again from the whole curves, in one pass for all, whenever
// the x axis's range changes; so a sweep of a million points draws, zooms and answers the pointer
// quickly. The curves' data stays with its owner, which must outlive the series.
void AddLongCurves(QChart& chart, QAbstractAxis* x, QAbstractAxis* y, std::size_t count, CurveX xAt,
                   const std::vector<LongCurve>& curves);

}  // namespace adatta::ui
