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

namespace decimation {

// One curve's points so far in the column being filled: its first, lowest, highest and last, by index.
class Column {
public:
    // Takes point i of the curve, in column `column`; a point of the next column closes this one first.
    void Add(int column, std::size_t i, PlotPoint p, std::vector<PlotPoint>& curve) {
        const Kept here{i, p};
        if (column != m_column) {
            Close(curve);
            m_column = column;
            m_kept.fill(here);
            return;
        }
        if (p.y < m_kept[1].p.y) {
            m_kept[1] = here;
        }
        if (p.y > m_kept[2].p.y) {
            m_kept[2] = here;
        }
        m_kept[3] = here;
    }

    // Appends the column's points to the curve in their order, each once.
    void Close(std::vector<PlotPoint>& curve) {
        if (m_column < 0) {
            return;
        }
        std::sort(m_kept.begin(), m_kept.end(), [](const Kept& a, const Kept& b) { return a.index < b.index; });
        for (std::size_t k = 0; k < m_kept.size(); ++k) {
            if (k == 0 || m_kept[k].index != m_kept[k - 1].index) {
                curve.push_back(m_kept[k].p);
            }
        }
        m_column = -1;
    }

private:
    struct Kept {
        std::size_t index = 0;
        PlotPoint p;
    };
    int m_column = -1;
    std::array<Kept, 4> m_kept{};
};

// The value of point i of a curve, if it has a finite one.
template <typename Y>
std::optional<double> FiniteAt(const Y& y, std::size_t i) {
    const std::optional<double> v = y(i);
    return v && std::isfinite(*v) ? v : std::nullopt;
}

// Of the `n` points index(0), index(1), ..., the first with a finite value, as a point.
template <typename X, typename Y, typename Index>
std::optional<PlotPoint> FirstWithValue(const X& x, const Y& y, std::size_t n, Index index) {
    for (std::size_t k = 0; k < n; ++k) {
        if (const std::optional<double> v = FiniteAt(y, index(k))) {
            return PlotPoint{x(index(k)), *v};
        }
    }
    return std::nullopt;
}

// The first of the indices 0 to count - 1 where `before` stops holding, which holds up to some index and
// not after it; count if it always holds.
template <typename Before>
std::size_t PartitionPoint(std::size_t count, Before before) {
    std::size_t first = 0;
    for (std::size_t n = count; n > 0;) {
        const std::size_t half = n / 2;
        if (before(first + half)) {
            first += half + 1;
            n -= half + 1;
        } else {
            n = half;
        }
    }
    return first;
}

}  // namespace decimation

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

    // The points inside [lo, hi], and those before and after.
    const std::size_t begin = decimation::PartitionPoint(count, [&x, lo](std::size_t i) { return x(i) < lo; });
    const std::size_t end = decimation::PartitionPoint(count, [&x, hi](std::size_t i) { return x(i) <= hi; });
    const auto before = [begin](std::size_t k) { return begin - 1 - k; };
    const auto after = [end](std::size_t k) { return end + k; };

    std::vector<decimation::Column> open(ys.size());
    for (std::size_t curve = 0; curve < ys.size(); ++curve) {
        if (const std::optional<PlotPoint> p = decimation::FirstWithValue(x, ys[curve], begin, before)) {
            out[curve].push_back(*p);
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
            if (const std::optional<double> v = decimation::FiniteAt(ys[curve], i)) {
                open[curve].Add(column, i, {xi, *v}, out[curve]);
            }
        }
    }
    for (std::size_t curve = 0; curve < ys.size(); ++curve) {
        open[curve].Close(out[curve]);
        if (const std::optional<PlotPoint> p = decimation::FirstWithValue(x, ys[curve], count - end, after)) {
            out[curve].push_back(*p);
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
