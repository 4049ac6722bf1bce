/*
 * Tests the tick helpers. LinearTicks is checked on hand-worked ranges, TickLabel on prefixed and
 * plain notation and on ignoring the numeric locale, and LogTicks on spans from inside one decade
 * up to eight decades. Labels pulls out the label texts so that whole lists are compared at once.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <string>
#include <vector>

#include "commands/AxisTicks.h"

namespace adatta {
namespace {

std::vector<std::string> Labels(const std::vector<Tick>& ticks) {
    std::vector<std::string> labels;
    labels.reserve(ticks.size());
    for (const Tick& t : ticks) {
        labels.push_back(t.label);
    }
    return labels;
}

using Strings = std::vector<std::string>;

// Each range worked by hand: (hi - lo) / parts rounded up to 1, 2 or 5 times a power of ten.
TEST(AxisTicks, LinearTicksAreRoundMultiples) {
    // Examples of the rule: 0.24 / 5 = 0.048 rounds up to 0.05, so two decimals show and the first
    // tick is 0.90, above 0.86. 70 / 6 ≈ 11.7 rounds up to 20, giving ticks from -40 to 20. Empty,
    // reversed and NaN ranges give no ticks.
    const struct {
        const char* name;
        double lo, hi;
        int parts;
        Strings labels;
    } cases[] = {
        {"dB axis: 70 / 6 -> 20", -40, 30, 6, {"-40", "-20", "0", "20"}},
        {"mu axis: 0.24 / 5 -> 0.05", 0.86, 1.1, 5, {"0.90", "0.95", "1.00", "1.05", "1.10"}},
        {"band: 500 / 8 -> 100", 250, 750, 8, {"300", "400", "500", "600", "700"}},
        {"tenths: no 0.30000000000000004, no -0", -0.3, 0.3, 6, {"-0.3", "-0.2", "-0.1", "0.0", "0.1", "0.2", "0.3"}},
        {"ends a hair off a tick", 1e-10, 2 - 1e-10, 2, {"0", "1", "2"}},
        {"empty range", 5, 5, 4, {}},
        {"reversed", 6, 5, 4, {}},
        {"not a number", NAN, 5, 4, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Labels(LinearTicks(c.lo, c.hi, c.parts)), c.labels) << c.name;
    }
    // Indexing relies on the seven ticks checked above. The middle tick must be exactly +0, with
    // no rounding residue and no negative zero, and the last tick must equal 0.3 within double
    // precision.
    const std::vector<Tick> tenths = LinearTicks(-0.3, 0.3, 6);
    EXPECT_EQ(tenths[3].value, 0.0);
    EXPECT_FALSE(std::signbit(tenths[3].value));
    EXPECT_DOUBLE_EQ(tenths[6].value, 0.3);
}

TEST(AxisTicks, LabelsUsePrefixesNotExponents) {
    // The resolution sets the decimals: 1000 at a resolution of 500 shows "1.0 k", because the
    // step is 0.5 k. -1e-17 at a resolution of 0.1 rounds to "0.0" with no minus sign.
    const struct {
        double value, resolution;
        TickNumbers numbers;
        const char* label;
    } cases[] = {
        {1e5, 1e5, TickNumbers::Prefixed, "100 k"},   {1e6, 1e6, TickNumbers::Prefixed, "1 M"},
        {1500, 500, TickNumbers::Prefixed, "1.5 k"},  {1000, 500, TickNumbers::Prefixed, "1.0 k"},
        {2.2e9, 1e8, TickNumbers::Prefixed, "2.2 G"}, {-2000, 1000, TickNumbers::Prefixed, "-2 k"},
        {999, 1, TickNumbers::Prefixed, "999"},       {1e6, 1e6, TickNumbers::Plain, "1000000"},
        {0.002, 0.001, TickNumbers::Plain, "0.002"},  {5e-5, 5e-5, TickNumbers::Plain, "0.00005"},
        {-1e-17, 0.1, TickNumbers::Plain, "0.0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TickLabel(c.value, c.resolution, c.numbers), c.label) << c.value;
    }
}

TEST(AxisTicks, LabelsIgnoreTheLocale) {
    // setlocale returns null when the locale is not installed, and the check still runs in the
    // current locale. "C" is restored only when the locale was actually changed.
    const char* italian = std::setlocale(LC_NUMERIC, "it_IT.UTF-8");
    EXPECT_EQ(TickLabel(0.25, 0.05), "0.25");
    if (italian != nullptr) {
        std::setlocale(LC_NUMERIC, "C");
    }
}

TEST(AxisTicks, LogTicksLabelTheAxisWhateverItsSpan) {
    // A span inside one decade, or a narrow span, falls back to round linear steps. Eight decades
    // in four parts label every other decade. A lower end of 0 has no logarithm, so it yields no
    // ticks.
    const struct {
        const char* name;
        double lo, hi;
        int parts;
        TickNumbers numbers;
        Strings labels;
    } cases[] = {
        {"feedback resistor, five decades",
         10,
         1e6,
         8,
         TickNumbers::Prefixed,
         {"10", "100", "1 k", "10 k", "100 k", "1 M"}},
        {"three decades: 1-2-5",
         1,
         1000,
         10,
         TickNumbers::Plain,
         {"1", "2", "5", "10", "20", "50", "100", "200", "500", "1000"}},
        {"inside one decade: no power of ten at all",
         250,
         750,
         8,
         TickNumbers::Plain,
         {"300", "400", "500", "600", "700"}},
        {"eight decades, every other one", 1e-3, 1e5, 4, TickNumbers::Prefixed, {"0.01", "1", "100", "10 k"}},
        {"a narrow span in round steps",
         500,
         501,
         5,
         TickNumbers::Plain,
         {"500.0", "500.2", "500.4", "500.6", "500.8", "501.0"}},
        {"no logarithm of zero", 0, 10, 4, TickNumbers::Plain, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Labels(LogTicks(c.lo, c.hi, c.parts, c.numbers)), c.labels) << c.name;
    }
}

}  // namespace
}  // namespace adatta
