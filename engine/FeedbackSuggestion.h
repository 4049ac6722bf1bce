#pragma once

// Which feedback resistor Rf, put between input and output of the bare transistor, makes it
// unconditionally stable. Rf runs over [kRfMinOhm, kRfMaxOhm]: a scan of kScanPoints values equally
// spaced in log(Rf) finds where μ > 1 changes, and bisection in log(Rf) brings each edge to
// kEdgeTolerance relative. The suggestion is the E24 value in that span with the highest MAG among
// those with min(μ, μ′) >= kMargin.

#include <optional>
#include <utility>
#include <vector>

#include "engine/Stability.h"

namespace adatta::stability {

inline constexpr double kRfMinOhm = 10.0;
inline constexpr double kRfMaxOhm = 1.0e6;
inline constexpr int kScanPoints = 1201;
// Well inside 1e-4, so that an edge shown to four digits is rounded from the right value.
inline constexpr double kEdgeTolerance = 1.0e-7;
inline constexpr double kMargin = 1.05;

enum class FeedbackVerdict {
    kNotNeeded,             // the bare device is stable with μ >= kMargin
    kNotNeededSmallMargin,  // the bare device is stable, but μ < kMargin
    kSuggested,             // a standard value is suggested
    kNoMargin,              // some Rf makes it stable, but no standard value with the margin
    kNoneWorks,             // no Rf in the span makes it stable
};

// Figures of the device with one Rf (all empty when a conversion fails).
struct FeedbackPoint {
    double rfOhm = 0;
    std::optional<double> mu;
    std::optional<double> muPrime;
    std::optional<double> MAG;  // linear
    bool stable = false;
};

struct FeedbackSuggestion {
    bool stableWithoutFeedback = false;
    std::optional<double> bareMu;
    std::vector<std::pair<double, double>> stableRangesOhm;  // [lo, hi], ascending
    FeedbackVerdict verdict = FeedbackVerdict::kNoneWorks;
    std::optional<FeedbackPoint> suggested;  // only with kSuggested
};

// The device with Rf (ohm) between its ports, at the reference z0 on both ports.
[[nodiscard]] FeedbackPoint EvaluateFeedback(const rf::TwoPort& bare, double rfOhm, double z0);

// The whole scan, the bisection and the choice; the speed goal (2 ms) is checked on this function.
[[nodiscard]] FeedbackSuggestion SuggestFeedback(const rf::TwoPort& bare, double z0);

// `count` points equally spaced in log(Rf) over the span, for a chart.
[[nodiscard]] std::vector<FeedbackPoint> FeedbackSweep(const rf::TwoPort& bare, double z0, int count);

// The E24 values from kRfMinOhm to kRfMaxOhm, ascending.
[[nodiscard]] const std::vector<double>& E24Values();

}  // namespace adatta::stability
