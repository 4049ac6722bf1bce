// Parts as they are bought: the series of IEC 60063, snapping to them and to the small parts' steps, and
// the smallest E12 part for a job.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <span>
#include <vector>

#include "engine/ArithmeticFault.h"
#include "engine/Constants.h"
#include "engine/PartValues.h"

namespace adatta {
namespace {

using rf::PartKind;
using rf::PartSeries;

// E12 and E24 as IEC 60063 lists them. Eight E24 values are not 10^(i/24) rounded (2.7 to 4.7 and 8.2,
// where the rounding gives 2.6, 2.9, 3.2, 3.5, 3.8, 4.2, 4.6, 8.3), so these two are written out; E48 and
// E96 are exactly 10^(i/N) to three figures, and E12 is every other E24 value, E48 every other E96.
TEST(PartSeries, TheStandardsTables) {
    const std::vector<int> e12{10, 12, 15, 18, 22, 27, 33, 39, 47, 56, 68, 82};
    const std::vector<int> e24{10, 11, 12, 13, 15, 16, 18, 20, 22, 24, 27, 30,
                               33, 36, 39, 43, 47, 51, 56, 62, 68, 75, 82, 91};
    const auto same = [](std::span<const int> got, const std::vector<int>& want) {
        return std::vector<int>(got.begin(), got.end()) == want;
    };
    EXPECT_TRUE(same(rf::SeriesDecade(PartSeries::E12), e12));
    EXPECT_TRUE(same(rf::SeriesDecade(PartSeries::E24), e24));
    for (const auto& [series, n] : {std::pair{PartSeries::E48, 48}, std::pair{PartSeries::E96, 96}}) {
        std::vector<int> rounded;
        rounded.reserve(n);
        for (int i = 0; i < n; ++i) {
            rounded.push_back(static_cast<int>(std::lround(100 * std::pow(10.0, static_cast<double>(i) / n))));
        }
        EXPECT_TRUE(same(rf::SeriesDecade(series), rounded)) << rf::SeriesName(series);
    }
    const std::span<const int> e96 = rf::SeriesDecade(PartSeries::E96);
    const std::span<const int> e48 = rf::SeriesDecade(PartSeries::E48);
    for (std::size_t i = 0; i < e48.size(); ++i) {
        EXPECT_EQ(e48[i], e96[2 * i]);
    }
    EXPECT_TRUE(rf::SeriesDecade(PartSeries::Exact).empty());
}

TEST(PartSeries, NamesBothWays) {
    for (const PartSeries s : {PartSeries::Exact, PartSeries::E12, PartSeries::E24, PartSeries::E48, PartSeries::E96}) {
        EXPECT_EQ(rf::SeriesNamed(rf::SeriesName(s)), s);
    }
    EXPECT_FALSE(rf::SeriesNamed("e12"));
    EXPECT_FALSE(rf::SeriesNamed("E6"));
    EXPECT_FALSE(rf::SeriesNamed(""));
}

// The nearest value by ratio; below 10 pF and 10 nH the 0.1 steps count too. The boundary between two
// neighbours is their geometric mean: between 1.0 and 1.2 kohm, 1.095445 kohm.
TEST(PartSeries, BuysTheNearestValue) {
    struct Row {
        const char* name;
        PartKind kind;
        double value;
        PartSeries series;
        double bought;
        bool step;
    };
    const double mean = std::sqrt(1.0 * 1.2) * 1e3;
    const Row rows[] = {
        // Pozar's Example 5.1 parts
        {"PozarC_E12", PartKind::Capacitor, 0.923e-12, PartSeries::E12, 0.9e-12, true},
        {"PozarC_E96", PartKind::Capacitor, 0.923e-12, PartSeries::E96, 0.931e-12, false},
        {"PozarL_E12", PartKind::Inductor, 38.98e-9, PartSeries::E12, 39e-9, false},
        {"PozarL_E96", PartKind::Inductor, 38.98e-9, PartSeries::E96, 39.2e-9, false},
        {"PozarShuntL_E24", PartKind::Inductor, 46.14e-9, PartSeries::E24, 47e-9, false},
        {"PozarSeriesC_E48", PartKind::Capacitor, 2.599e-12, PartSeries::E48, 2.6e-12, true},
        // a value in both the series and the steps is the series'
        {"InBoth", PartKind::Capacitor, 4.71e-12, PartSeries::E12, 4.7e-12, false},
        {"StepBelow10nH", PartKind::Inductor, 9.87e-9, PartSeries::E12, 9.9e-9, true},
        {"NoStepAbove10pF", PartKind::Capacitor, 10.9e-12, PartSeries::E12, 10e-12, false},
        {"NoStepAbove10pFUp", PartKind::Capacitor, 11.1e-12, PartSeries::E12, 12e-12, false},
        {"ResistorsHaveNoSteps", PartKind::Resistor, 4.75, PartSeries::E12, 4.7, false},
        {"JustBelowTheMean", PartKind::Resistor, mean * (1 - 1e-9), PartSeries::E12, 1000, false},
        {"JustAboveTheMean", PartKind::Resistor, mean * (1 + 1e-9), PartSeries::E12, 1200, false},
        {"IntoTheNextDecade", PartKind::Capacitor, 95e-9, PartSeries::E12, 100e-9, false},
        {"ExactDecade", PartKind::Capacitor, 1e-9, PartSeries::E96, 1e-9, false},
        {"LargeE96", PartKind::Capacitor, 4.42e-6, PartSeries::E96, 4.42e-6, false},
        {"Exact", PartKind::Inductor, 38.98e-9, PartSeries::Exact, 38.98e-9, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const rf::BoughtValue b = rf::Buy(row.kind, row.value, row.series);
        EXPECT_DOUBLE_EQ(b.value, row.bought);
        EXPECT_EQ(b.step, row.step);
        EXPECT_EQ(b.series, row.series);
    }
    // The bought value is the decimal's own double, as files write it back.
    EXPECT_EQ(rf::Buy(PartKind::Capacitor, 4.71e-12, PartSeries::E12).value, 4.7e-12);
    EXPECT_EQ(rf::Buy(PartKind::Inductor, 38.98e-9, PartSeries::E96).value, 39.2e-9);
    EXPECT_EQ(rf::Buy(PartKind::Capacitor, 0.923e-12, PartSeries::E12).value, 0.9e-12);
    EXPECT_EQ(rf::Buy(PartKind::Capacitor, 0.923e-12, PartSeries::E24).value, 0.91e-12);
}

TEST(PartSeries, NothingToBuy) {
    for (const double value :
         {0.0, -1e-12, std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
        EXPECT_THROW((void)rf::Buy(PartKind::Capacitor, value, PartSeries::E12), ArithmeticFault) << value;
    }
}

TEST(PartSeries, Tolerances) {
    EXPECT_EQ(rf::ToleranceOf({1e-9, PartSeries::E12, false}).percent, 10.0);
    EXPECT_EQ(rf::ToleranceOf({1e-9, PartSeries::E24, false}).percent, 5.0);
    EXPECT_EQ(rf::ToleranceOf({1e-9, PartSeries::E48, false}).percent, 2.0);
    EXPECT_EQ(rf::ToleranceOf({1e-9, PartSeries::E96, false}).percent, 1.0);
    const rf::Tolerance step = rf::ToleranceOf({4.8e-12, PartSeries::E96, true});
    EXPECT_FALSE(step.percent);
    EXPECT_EQ(step.absolute, 0.1);
    const rf::Tolerance exact = rf::ToleranceOf({4.8e-12, PartSeries::Exact, false});
    EXPECT_FALSE(exact.percent || exact.absolute);
}

// By hand, w = 2 pi f:
//   500 MHz, at most 1 ohm (2 % of 50): C >= 318.3 pF -> 330 pF
//   1000 MHz, at most 1.2 ohm (2 % of 60): C >= 132.6 pF -> 150 pF
//   100 MHz, at most 0.02 * 470 ohm (a feedback resistor's block): C >= 169.3 pF -> 180 pF
//   at 1 / (w 100 pF) exactly: 100 pF itself, its reactance is at most that
//   500 MHz, at least 500 ohm (a choke): L >= 159.2 nH -> 180 nH
//   2000 MHz, at least 10 * 12.19 ohm: L >= 9.70 nH -> 10 nH
TEST(PartSeries, SmallestE12PartForAJob) {
    const double w500 = 2 * kPi * 500e6;
    EXPECT_DOUBLE_EQ(rf::SmallestE12Capacitance(500, 1.0), 330e-12);
    EXPECT_DOUBLE_EQ(rf::SmallestE12Capacitance(1000, 1.2), 150e-12);
    EXPECT_DOUBLE_EQ(rf::SmallestE12Capacitance(100, 0.02 * 470), 180e-12);
    EXPECT_DOUBLE_EQ(rf::SmallestE12Capacitance(500, 1.0 / (w500 * 100e-12)), 100e-12);
    EXPECT_DOUBLE_EQ(rf::SmallestE12Inductance(500, 500), 180e-9);
    EXPECT_DOUBLE_EQ(rf::SmallestE12Inductance(2000, 121.9), 10e-9);
    EXPECT_THROW((void)rf::SmallestE12Capacitance(500, 0.0), ArithmeticFault);
    EXPECT_THROW((void)rf::SmallestE12Inductance(500, -1.0), ArithmeticFault);
}

}  // namespace
}  // namespace adatta
