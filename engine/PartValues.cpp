/*
 * Rounds a component value to the nearest member of a preferred-number series, and picks the
 * smallest E12 capacitor or inductor meeting a reactance bound. Series tables hold one decade as
 * two- or three-figure integers. Scaled turns a figure and an exponent into a double with a single
 * rounding, and Decade finds the exponent by exact comparisons instead of trusting log10 alone.
 * Buy picks the candidate closest by log ratio, adding fixed 0.1 pF or 0.1 nH steps for small
 * reactive parts, and ToleranceOf reports the tolerance of what was bought. Failures throw
 * ArithmeticFault under the BuyPart scope.
 */
#include "engine/PartValues.h"

#include <array>
#include <cmath>
#include <vector>

#include "engine/ArithmeticFault.h"
#include "engine/Checked.h"
#include "engine/Constants.h"

namespace adatta::rf {
namespace {

constexpr const char* kProcedure = "BuyPart";

constexpr std::array<int, 12> kE12{10, 12, 15, 18, 22, 27, 33, 39, 47, 56, 68, 82};
constexpr std::array<int, 24> kE24{10, 11, 12, 13, 15, 16, 18, 20, 22, 24, 27, 30,
                                   33, 36, 39, 43, 47, 51, 56, 62, 68, 75, 82, 91};
constexpr std::array<int, 48> kE48{100, 105, 110, 115, 121, 127, 133, 140, 147, 154, 162, 169, 178, 187, 196, 205,
                                   215, 226, 237, 249, 261, 274, 287, 301, 316, 332, 348, 365, 383, 402, 422, 442,
                                   464, 487, 511, 536, 562, 590, 619, 649, 681, 715, 750, 787, 825, 866, 909, 953};
constexpr std::array<int, 96> kE96{100, 102, 105, 107, 110, 113, 115, 118, 121, 124, 127, 130, 133, 137, 140, 143,
                                   147, 150, 154, 158, 162, 165, 169, 174, 178, 182, 187, 191, 196, 200, 205, 210,
                                   215, 221, 226, 232, 237, 243, 249, 255, 261, 267, 274, 280, 287, 294, 301, 309,
                                   316, 324, 332, 340, 348, 357, 365, 374, 383, 392, 402, 412, 422, 432, 442, 453,
                                   464, 475, 487, 499, 511, 523, 536, 549, 562, 576, 590, 604, 619, 634, 649, 665,
                                   681, 698, 715, 732, 750, 768, 787, 806, 825, 845, 866, 887, 909, 931, 953, 976};

// 10^n, exact up to 10^22.
double PowerOfTen(int n) {
    double p = 1.0;
    for (int i = 0; i < std::abs(n) && i < 22; ++i) {
        p *= 10.0;
    }
    // 10^22 is the largest power of ten a double holds exactly, so beyond it the loop stops and
    // pow is used.
    return std::abs(n) > 22 ? std::pow(10.0, std::abs(n)) : p;
}

// m 10^e with one rounding, so that 47 10^-13 is the double nearest 4.7e-12.
double Scaled(long long m, int e) {
    const auto mantissa = static_cast<double>(m);
    // A negative exponent divides by an exact power instead of multiplying by an inexact 10^-n: 47
    // / 1e13, not 47 * 1e-13.
    return e >= 0 ? mantissa * PowerOfTen(e) : mantissa / PowerOfTen(-e);
}

// The k with 10^k <= value < 10^(k+1).
int Decade(double value) {
    // log10 can land one off near exact powers, for example just under 3 for 1000. The loops then
    // correct k to 3 by comparing with exact powers.
    auto k = static_cast<int>(std::floor(std::log10(value)));
    while (Scaled(1, k) > value) {
        --k;
    }
    while (Scaled(1, k + 1) <= value) {
        ++k;
    }
    return k;
}

// The first digit of a decade's values: 10 for two figures, 100 for three.
int Figures(PartSeries series) { return series == PartSeries::E12 || series == PartSeries::E24 ? 2 : 3; }

}  // namespace

std::string_view SeriesName(PartSeries series) {
    switch (series) {
    case PartSeries::Exact: return "exact";
    case PartSeries::E12: return "E12";
    case PartSeries::E24: return "E24";
    case PartSeries::E48: return "E48";
    case PartSeries::E96: return "E96";
    }
    return "";
}

std::optional<PartSeries> SeriesNamed(std::string_view name) {
    for (const PartSeries s : {PartSeries::Exact, PartSeries::E12, PartSeries::E24, PartSeries::E48, PartSeries::E96}) {
        if (SeriesName(s) == name) {
            return s;
        }
    }
    return std::nullopt;
}

std::span<const int> SeriesDecade(PartSeries series) {
    switch (series) {
    case PartSeries::Exact: return {};
    case PartSeries::E12: return kE12;
    case PartSeries::E24: return kE24;
    case PartSeries::E48: return kE48;
    case PartSeries::E96: return kE96;
    }
    return {};
}

BoughtValue Buy(PartKind kind, double value, PartSeries series) {
    if (!(value > 0.0) || !checked::IsFinite(value)) {
        throw ArithmeticFault(ArithmeticFault::Kind::InvalidOperation, kProcedure);
    }
    if (series == PartSeries::Exact) {
        return {value, series, false};
    }
    std::vector<BoughtValue> candidates;
    const int k = Decade(value);
    // For 4.5e-12 in E12: k = -12, shift = -13, giving candidates 10e-13 to 82e-13, that is 1 pF
    // to 8.2 pF. With three figures the shift is k - 2, so 100 still maps to 10^k.
    const int shift = k - Figures(series) + 1;
    for (const int m : SeriesDecade(series)) {
        candidates.push_back({Scaled(m, shift), series, false});
    }
    // The next decade's first value lets a value above the last table entry round up.
    candidates.push_back({Scaled(1, k + 1), series, false});

    // 0.1 pF = 10^-13 F, 0.1 nH = 10^-10 H, below a hundred of them.
    const int stepExponent = kind == PartKind::Capacitor ? -13 : -10;
    // Resistors never get step candidates; capacitors get them below 10 pF and inductors below 10
    // nH.
    if (kind != PartKind::Resistor && value < Scaled(100, stepExponent)) {
        // n and n + 1 bracket the value in steps. m >= 1 drops zero, so 0.05 pF is offered only
        // 0.1 pF.
        const auto n = static_cast<long long>(std::floor(value / Scaled(1, stepExponent)));
        for (const long long m : {n, n + 1}) {
            if (m >= 1) {
                candidates.push_back({Scaled(m, stepExponent), series, true});
            }
        }
    }

    // The comparison is strict, so a tie keeps the earlier candidate, and series values come
    // before steps.
    BoughtValue best = candidates.front();
    // For 4.5 pF: |ln(4.7/4.5)| ≈ 0.044 beats |ln(3.9/4.5)| ≈ 0.143, so 4.7 pF is chosen.
    double bestDistance = std::fabs(std::log(best.value / value));
    for (const BoughtValue& c : candidates) {
        const double distance = std::fabs(std::log(c.value / value));
        if (distance < bestDistance) {
            best = c;
            bestDistance = distance;
        }
    }
    return best;
}

Tolerance ToleranceOf(const BoughtValue& bought) {
    if (bought.step) {
        // A step value takes the step's tolerance, whatever its series.
        return {std::nullopt, 0.1};
    }
    switch (bought.series) {
    case PartSeries::Exact: return {};
    case PartSeries::E12: return {10.0, std::nullopt};
    case PartSeries::E24: return {5.0, std::nullopt};
    case PartSeries::E48: return {2.0, std::nullopt};
    case PartSeries::E96: return {1.0, std::nullopt};
    }
    return {};
}

namespace {

// The smallest E12 value from 10^(k-1) up that meets the condition, k the decade of the estimate.
template <typename Meets>
double SmallestE12(double estimate, const Meets& meets) {
    // A non-positive or non-finite estimate comes from a division that left range, hence Overflow.
    if (!(estimate > 0.0) || !checked::IsFinite(estimate)) {
        throw ArithmeticFault(ArithmeticFault::Kind::Overflow, kProcedure);
    }
    const int k = Decade(estimate);
    // Values rise through the loop, so the first match is the smallest from 10^(k-1) to 82 10^k.
    // If none matches, it throws.
    for (int decade = k - 1; decade <= k + 1; ++decade) {
        for (const int m : kE12) {
            const double value = Scaled(m, decade - 1);
            if (meets(value)) {
                return value;
            }
        }
    }
    throw ArithmeticFault(ArithmeticFault::Kind::InvalidOperation, kProcedure);
}

double Omega(double fMHz) { return checked::Mul(checked::Mul(checked::Mul(2.0, kPi), fMHz), 1e6); }

}  // namespace

double SmallestE12Capacitance(double fMHz, double maxOhm) {
    const checked::Ops ops(kProcedure);
    const double w = Omega(fMHz);
    const double estimate = ops.Div(1.0, ops.Mul(w, maxOhm));
    // 1/(wC) falls as C rises. At 100 MHz and 50 ohm the estimate is 31.8 pF; 27 pF gives 58.9 ohm
    // and fails, while 33 pF gives 48.2 ohm and is returned.
    return SmallestE12(estimate, [w, maxOhm](double c) { return 1.0 / (w * c) <= maxOhm; });
}

double SmallestE12Inductance(double fMHz, double minOhm) {
    const checked::Ops ops(kProcedure);
    const double w = Omega(fMHz);
    const double estimate = ops.Div(minOhm, w);
    // wL rises with L. At 100 MHz and 50 ohm the estimate is 79.6 nH; 68 nH fails and 82 nH is
    // returned.
    return SmallestE12(estimate, [w, minOhm](double l) { return w * l >= minOhm; });
}

}  // namespace adatta::rf
