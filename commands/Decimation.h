#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

namespace adatta {

struct PlotPoint {
    double x = 0.0;
    double y = 0.0;
};

enum class PlotScale { Linear, Logarithmic };

// The points long curves need to look the same drawn over `columns` pixel columns that span [lo, hi] of
// x: of each curve's points in each column the first, the lowest, the highest and the last, in the curve's
// order, so no peak is lost; and beyond each end the nearest point, so the line runs on to the edge. The
// columns are even in x, or in log10 x on a logarithmic axis. The curves share x(i), which ascends with i;
// each y(i) is an optional<double>, and a point without a finite value is left out of its curve. One
// pass over the points for all the curves; at most 4 columns + 2 points a curve.
template <typename X, typename Y>
[[nodiscard]] std::vector<std::vector<PlotPoint>> DecimateColumns(std::size_t count, X x, const std::vector<Y>& ys,
                                                                  double lo, double hi, int columns, PlotScale scale) {
    const bool logarithmic = scale == PlotScale::Logarithmic;
    const auto along = [logarithmic](double v) { return logarithmic ? std::log10(v) : v; };
    std::vector<std::vector<PlotPoint>> out(ys.size());
    const double from = along(lo);
    const double to = along(hi);
    if (count == 0 || !std::isfinite(from) || !std::isfinite(to) || !(to > from)) {
        return out;
    }
    columns = std::max(columns, 1);
    const double perColumn = columns / (to - from);
    const auto value = [&ys](std::size_t curve, std::size_t i) -> std::optional<double> {
        const std::optional<double> v = ys[curve](i);
        return v && std::isfinite(*v) ? v : std::nullopt;
    };

    // The points inside [lo, hi].
    std::size_t begin = 0;
    for (std::size_t n = count; n > 0;) {  // the first with x >= lo
        const std::size_t half = n / 2;
        if (x(begin + half) < lo) {
            begin += half + 1;
            n -= half + 1;
        } else {
            n = half;
        }
    }
    std::size_t end = begin;
    for (std::size_t n = count - begin; n > 0;) {  // the first with x > hi
        const std::size_t half = n / 2;
        if (x(end + half) <= hi) {
            end += half + 1;
            n -= half + 1;
        } else {
            n = half;
        }
    }

    // One curve's column so far, by index: first, lowest, highest, last.
    struct Kept {
        std::size_t index;
        PlotPoint p;
    };
    struct Column {
        int column = -1;
        std::array<Kept, 4> kept{};
    };
    std::vector<Column> open(ys.size());
    const auto flush = [](std::vector<PlotPoint>& curve, Column& c) {
        if (c.column < 0) {
            return;
        }
        std::sort(c.kept.begin(), c.kept.end(), [](const Kept& a, const Kept& b) { return a.index < b.index; });
        for (std::size_t k = 0; k < c.kept.size(); ++k) {
            if (k == 0 || c.kept[k].index != c.kept[k - 1].index) {
                curve.push_back(c.kept[k].p);
            }
        }
    };
    for (std::size_t curve = 0; curve < ys.size(); ++curve) {
        for (std::size_t i = begin; i-- > 0;) {
            if (const std::optional<double> v = value(curve, i)) {
                out[curve].push_back({x(i), *v});
                break;
            }
        }
    }
    for (std::size_t i = begin; i < end; ++i) {
        const double xi = x(i);
        const double t = along(xi);
        if (!std::isfinite(t)) {
            continue;
        }
        const int column = std::clamp(static_cast<int>(std::floor((t - from) * perColumn)), 0, columns - 1);
        for (std::size_t curve = 0; curve < ys.size(); ++curve) {
            const std::optional<double> v = value(curve, i);
            if (!v) {
                continue;
            }
            const Kept here{i, {xi, *v}};
            Column& c = open[curve];
            if (column != c.column) {
                flush(out[curve], c);
                c.column = column;
                c.kept.fill(here);
                continue;
            }
            if (*v < c.kept[1].p.y) {
                c.kept[1] = here;
            }
            if (*v > c.kept[2].p.y) {
                c.kept[2] = here;
            }
            c.kept[3] = here;
        }
    }
    for (std::size_t curve = 0; curve < ys.size(); ++curve) {
        flush(out[curve], open[curve]);
        for (std::size_t i = end; i < count; ++i) {
            if (const std::optional<double> v = value(curve, i)) {
                out[curve].push_back({x(i), *v});
                break;
            }
        }
    }
    return out;
}

// The same for one curve.
template <typename X, typename Y>
[[nodiscard]] std::vector<PlotPoint> DecimateColumns(std::size_t count, X x, Y y, double lo, double hi, int columns,
                                                     PlotScale scale) {
    return std::move(DecimateColumns(count, x, std::vector<Y>{y}, lo, hi, columns, scale).front());
}

}  // namespace adatta
