#pragma once

// Parts as they are bought: the series of preferred values of IEC 60063, the 0.1 pF and 0.1 nH steps in
// which small capacitors and inductors are sold, and the smallest E12 part that does a job.
//
//   series     one decade of values, times every power of ten: E12 and E24 with two figures, E48 and
//              E96 with three
//   steps      a capacitor below 10 pF or an inductor below 10 nH may also be any multiple of 0.1 pF or
//              0.1 nH
//   nearest    by ratio: of the values around it, the one with the least |ln(bought / value)|; the
//              series' value where a step is as near
//   tolerance  E12 10 %, E24 5 %, E48 2 %, E96 1 %; a step 0.1 pF or 0.1 nH
//
// A bought value is the decimal it is sold as, m 10^e with an integer m, rounded once to the double.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "engine/Elements.h"

namespace adatta::rf {

enum class PartSeries : std::uint8_t { Exact, E12, E24, E48, E96 };

// "exact", "E12", "E24", "E48", "E96", and back; none for another name.
[[nodiscard]] std::string_view SeriesName(PartSeries series);
[[nodiscard]] std::optional<PartSeries> SeriesNamed(std::string_view name);

// One decade of the series as the standard writes it: E12 and E24 from 10 to 91, E48 and E96 from 100
// to 976. Empty for Exact.
[[nodiscard]] std::span<const int> SeriesDecade(PartSeries series);

struct BoughtValue {
    double value = 0.0;                     // ohm, henry or farad
    PartSeries series = PartSeries::Exact;  // Exact: the value as designed
    bool step = false;                      // a 0.1 pF or 0.1 nH step that is not in the series
};

// The value a part of that kind is bought with in the series: itself for Exact; steps for capacitors
// and inductors only. Throws ArithmeticFault for a value that is not positive and finite.
[[nodiscard]] BoughtValue Buy(PartKind kind, double value, PartSeries series);

// How far a bought part may be from its value: percent of it, or pF and nH for a step; neither for an
// exact value.
struct Tolerance {
    std::optional<double> percent;
    std::optional<double> absolute;
};
[[nodiscard]] Tolerance ToleranceOf(const BoughtValue& bought);

// The smallest E12 capacitance whose reactance at fMHz is at most maxOhm, and the smallest E12
// inductance whose reactance is at least minOhm. Throws ArithmeticFault where none exists in the doubles.
[[nodiscard]] double SmallestE12Capacitance(double fMHz, double maxOhm);
[[nodiscard]] double SmallestE12Inductance(double fMHz, double minOhm);

}  // namespace adatta::rf
