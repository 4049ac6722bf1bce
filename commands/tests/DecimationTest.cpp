#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "commands/Decimation.h"

namespace adatta {
namespace {

std::vector<double> Xs(const std::vector<PlotPoint>& points) {
    std::vector<double> xs;
    xs.reserve(points.size());
    for (const PlotPoint& p : points) {
        xs.push_back(p.x);
    }
    return xs;
}

// y = x, so each column keeps its first and last point: the columns' edges show which points fell in
// which column. 1000 points between the edges of four even columns of 250, or three decades.
TEST(Decimation, ColumnsAreEvenInTheAxisScale) {
    const auto linearX = [](std::size_t i) { return static_cast<double>(i) + 0.5; };
    const auto logX = [](std::size_t i) { return std::pow(10.0, (static_cast<double>(i) + 0.5) / 100.0); };
    const auto same = [](const auto& x) { return [x](std::size_t i) { return std::optional<double>(x(i)); }; };

    const std::vector<PlotPoint> linear = DecimateColumns(1000, linearX, same(linearX), 0, 1000, 4, PlotScale::Linear);
    EXPECT_EQ(Xs(linear), (std::vector<double>{0.5, 249.5, 250.5, 499.5, 500.5, 749.5, 750.5, 999.5}));

    const std::vector<PlotPoint> log = DecimateColumns(300, logX, same(logX), 1, 1000, 3, PlotScale::Logarithmic);
    EXPECT_EQ(Xs(log), (std::vector<double>{logX(0), logX(99), logX(100), logX(199), logX(200), logX(299)}));
}

// A curve of 100,000 points with one-point peaks either way: every column's lowest and highest point
// stays, so the drawn curve reaches every peak; the points keep their order.
TEST(Decimation, NoPeakIsLost) {
    constexpr std::size_t kCount = 100000;
    constexpr int kColumns = 50;
    std::vector<double> y(kCount);
    for (std::size_t i = 0; i < kCount; ++i) {
        y[i] = std::sin(static_cast<double>(i) * 0.001);
    }
    y[12345] = 5;
    y[77777] = -3;
    y[kCount - 1] = 4;
    const auto x = [](std::size_t i) { return static_cast<double>(i); };
    const std::vector<PlotPoint> kept = DecimateColumns(
        kCount, x, [&](std::size_t i) { return std::optional<double>(y[i]); }, 0, kCount - 1, kColumns,
        PlotScale::Linear);
    ASSERT_LE(kept.size(), 4U * kColumns + 2);
    EXPECT_TRUE(std::is_sorted(kept.begin(), kept.end(), [](auto& a, auto& b) { return a.x < b.x; }));
    const double width = (kCount - 1.0) / kColumns;
    for (int c = 0; c < kColumns; ++c) {
        const auto in = [&](double at) { return std::min(static_cast<int>(at / width), kColumns - 1) == c; };
        double lowest = HUGE_VAL;
        double highest = -HUGE_VAL;
        for (std::size_t i = 0; i < kCount; ++i) {
            if (in(x(i))) {
                lowest = std::min(lowest, y[i]);
                highest = std::max(highest, y[i]);
            }
        }
        double keptLowest = HUGE_VAL;
        double keptHighest = -HUGE_VAL;
        for (const PlotPoint& p : kept) {
            if (in(p.x)) {
                keptLowest = std::min(keptLowest, p.y);
                keptHighest = std::max(keptHighest, p.y);
            }
        }
        EXPECT_EQ(keptLowest, lowest) << "column " << c;
        EXPECT_EQ(keptHighest, highest) << "column " << c;
    }
}

// Zoomed in: the points inside, and beyond each edge the nearest point that has a value, so the line
// runs to the frame. Points without a finite value are never drawn.
TEST(Decimation, ZoomedRangeAndMissingValues) {
    const auto x = [](std::size_t i) { return static_cast<double>(i); };
    const auto y = [](std::size_t i) -> std::optional<double> {
        if (i == 2 || i == 8) {
            return std::nullopt;
        }
        if (i == 5) {
            return NAN;
        }
        return static_cast<double>(i);
    };
    EXPECT_EQ(Xs(DecimateColumns(11, x, y, 2.5, 7.5, 100, PlotScale::Linear)), (std::vector<double>{1, 3, 4, 6, 7, 9}));
    EXPECT_EQ(Xs(DecimateColumns(11, x, y, -5, 20, 100, PlotScale::Linear)),
              (std::vector<double>{0, 1, 3, 4, 6, 7, 9, 10}));
    // Curves thinned together keep their own gaps.
    using Y = std::function<std::optional<double>(std::size_t)>;
    const std::vector<std::vector<PlotPoint>> both =
        DecimateColumns(11, x, std::vector<Y>{y, [](std::size_t i) { return std::optional<double>(-double(i)); }}, 2.5,
                        7.5, 100, PlotScale::Linear);
    EXPECT_EQ(Xs(both[0]), (std::vector<double>{1, 3, 4, 6, 7, 9}));
    EXPECT_EQ(Xs(both[1]), (std::vector<double>{2, 3, 4, 5, 6, 7, 8}));
    EXPECT_TRUE(DecimateColumns(11, x, y, 5, 5, 100, PlotScale::Linear).empty()) << "no range";
    EXPECT_TRUE(DecimateColumns(0, x, y, 0, 10, 100, PlotScale::Linear).empty()) << "no points";
}

}  // namespace
}  // namespace adatta
