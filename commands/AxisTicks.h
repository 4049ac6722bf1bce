#pragma once

#include <string>
#include <vector>

namespace adatta {

// The smallest of 1, 2 and 5 times a power of ten that divides `span` into at most `parts` steps:
// scale bars and axis ticks a reader can count on.
[[nodiscard]] double RoundStep(double span, double parts);

// How a tick's number is written: plain decimals, or from 1000 up with an engineering prefix
// ("100 k", "1 M"). Never with an exponent.
enum class TickNumbers { Plain, Prefixed };

struct Tick {
    double value = 0.0;
    std::string label;
};

// `value` written with as many decimals as `resolution` needs, "." as the separator whatever the locale;
// a value that rounds to zero is written without a sign.
[[nodiscard]] std::string TickLabel(double value, double resolution, TickNumbers numbers = TickNumbers::Plain);

// The multiples of `step` inside [lo, hi] (a hair beyond either end still counts), each labelled.
[[nodiscard]] std::vector<Tick> TicksEvery(double lo, double hi, double step, TickNumbers numbers = TickNumbers::Plain);

// Round ticks of a linear axis over [lo, hi]: the multiples of RoundStep(hi - lo, parts). Empty unless
// lo < hi, both finite.
[[nodiscard]] std::vector<Tick> LinearTicks(double lo, double hi, int parts, TickNumbers numbers = TickNumbers::Plain);

// Ticks of a logarithmic axis over [lo, hi], 0 < lo < hi: every decade (or every few), 1-2-5 in each
// decade, 1 to 9 in each decade, or round 1-2-5 steps of the value for a narrow span; of those with at
// most parts + 1 ticks, none nearer the next than 0.8 / parts of the axis, the one with the most.
[[nodiscard]] std::vector<Tick> LogTicks(double lo, double hi, int parts, TickNumbers numbers = TickNumbers::Plain);

}  // namespace adatta
