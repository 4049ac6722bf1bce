/*
 * Finds which feedback resistances make the bare two-port unconditionally stable, and picks a
 * standard value among them. SuggestFeedback analyses the bare device and then scans Rf on a log
 * grid through IsStableWith. IsStableWith converts S to Y at z0, adds the admittance 1/Rf and
 * converts back to S. Each change of stability found by the scan is refined by Edge.
 * BestStandardValue runs EvaluateFeedback on every E24 value, and FeedbackSweep reuses the same
 * grid for a chart.
 */
#include "engine/FeedbackSuggestion.h"

#include <array>
#include <cmath>

namespace adatta::stability {
namespace {

// The two-port is taken by value, so its reference can be set to z0 on both ports before the
// conversion without changing the caller's copy.
std::optional<rf::YMatrix> YAt(rf::TwoPort s, double z0) {
    s.reference = {z0, z0};
    return rf::YByCayley(s);
}

// An empty μ or μ′ counts as 0, which is below kMargin, so such a point always fails the margin
// test in BestStandardValue.
double Min(std::optional<double> a, std::optional<double> b) {
    if (!a || !b) {
        return 0.0;
    }
    return std::fmin(*a, *b);
}

// A failed conversion either way counts as unstable, so such an Rf never opens a stable range.
bool IsStableWith(const std::optional<rf::YMatrix>& y, double rfOhm, double z0) {
    if (!y) {
        return false;
    }
    const std::optional<rf::TwoPort> s = rf::SByCayley(rf::WithFeedback(*y, rf::Cplx(1.0 / rfOhm, 0.0)), z0);
    return s && IsUnconditionallyStable(*s);
}

// Point i of count, evenly spaced in log10 over [10 Ω, 1 MΩ]. With 1201 points there are 1200
// steps over five decades, 240 per decade. count must be at least 2, because the code divides by
// count − 1.
double LogPoint(int i, int count) {
    const double lo = std::log10(kRfMinOhm);
    const double hi = std::log10(kRfMaxOhm);
    return std::pow(10.0, lo + (hi - lo) * i / (count - 1));
}

// Bisection between a stable and an unstable Rf, in log(Rf), to the middle of the last bracket.
double Edge(const std::optional<rf::YMatrix>& y, double z0, double stableRf, double unstableRf) {
    // The geometric mean halves the bracket in log(Rf). This works whether the stable end is the
    // larger or the smaller one: entering a range passes the larger Rf as stableRf, and leaving a
    // range passes the smaller.
    while (std::fabs(unstableRf / stableRf - 1.0) > kEdgeTolerance) {
        const double middle = std::sqrt(stableRf * unstableRf);
        if (IsStableWith(y, middle, z0)) {
            stableRf = middle;
        } else {
            unstableRf = middle;
        }
    }
    return std::sqrt(stableRf * unstableRf);
}

std::vector<std::pair<double, double>> StableRanges(const std::optional<rf::YMatrix>& y, double z0) {
    std::vector<std::pair<double, double>> ranges;
    double previousRf = kRfMinOhm;
    bool previousStable = IsStableWith(y, previousRf, z0);
    double rangeStart = kRfMinOhm;
    for (int i = 1; i < kScanPoints; ++i) {
        // The last point is set to kRfMaxOhm exactly, rather than to a rounded pow result, so a
        // range still open at the end closes at the span's limit.
        const double rf = i == kScanPoints - 1 ? kRfMaxOhm : LogPoint(i, kScanPoints);
        const bool stable = IsStableWith(y, rf, z0);
        if (stable && !previousStable) {
            rangeStart = Edge(y, z0, rf, previousRf);
        } else if (!stable && previousStable) {
            ranges.emplace_back(rangeStart, Edge(y, z0, previousRf, rf));
        }
        previousRf = rf;
        previousStable = stable;
    }
    // A range still open after the last point runs to kRfMaxOhm. If the first point was already
    // stable, that range starts at kRfMinOhm.
    if (previousStable) {
        ranges.emplace_back(rangeStart, kRfMaxOhm);
    }
    return ranges;
}

// The E24 value with the highest MAG among those with the margin on both sides.
std::optional<FeedbackPoint> BestStandardValue(const rf::TwoPort& bare, double z0) {
    std::optional<FeedbackPoint> best;
    for (const double rf : E24Values()) {
        const FeedbackPoint p = EvaluateFeedback(bare, rf, z0);
        // Evaluates every E24 value, not only those in the stable ranges. When two values have
        // equal MAG, the strict comparison below keeps the smaller Rf.
        if (!p.stable || !p.MAG || Min(p.mu, p.muPrime) < kMargin) {
            continue;
        }
        if (!best || *p.MAG > *best->MAG) {
            best = p;
        }
    }
    return best;
}

}  // namespace

FeedbackPoint EvaluateFeedback(const rf::TwoPort& bare, double rfOhm, double z0) {
    FeedbackPoint p;
    p.rfOhm = rfOhm;
    const std::optional<rf::YMatrix> y = YAt(bare, z0);
    // The negated test also rejects a NaN Rf. Such a point returns with only rfOhm set and stable
    // false.
    if (!y || !(rfOhm > 0.0)) {
        return p;
    }
    const std::optional<rf::TwoPort> s = rf::SByCayley(rf::WithFeedback(*y, rf::Cplx(1.0 / rfOhm, 0.0)), z0);
    if (!s) {
        return p;
    }
    const Figures f = Analyze(*s);
    p.mu = f.mu;
    p.muPrime = f.muPrime;
    p.MAG = f.MAG;
    p.stable = f.unconditionallyStable;
    return p;
}

FeedbackSuggestion SuggestFeedback(const rf::TwoPort& bare, double z0) {
    FeedbackSuggestion result;
    const Figures bareFigures = Analyze(bare);
    result.stableWithoutFeedback = bareFigures.unconditionallyStable;
    result.bareMu = bareFigures.mu;
    result.stableRangesOhm = StableRanges(YAt(bare, z0), z0);

    if (result.stableWithoutFeedback) {
        result.verdict = result.bareMu && *result.bareMu >= kMargin ? FeedbackVerdict::kNotNeeded
                                                                    : FeedbackVerdict::kNotNeededSmallMargin;
        return result;
    }
    // No scanned Rf was stable, so no E24 value is tried.
    if (result.stableRangesOhm.empty()) {
        result.verdict = FeedbackVerdict::kNoneWorks;
        return result;
    }
    result.suggested = BestStandardValue(bare, z0);
    result.verdict = result.suggested ? FeedbackVerdict::kSuggested : FeedbackVerdict::kNoMargin;
    return result;
}

std::vector<FeedbackPoint> FeedbackSweep(const rf::TwoPort& bare, double z0, int count) {
    std::vector<FeedbackPoint> points;
    // Fewer than two points would make LogPoint divide by zero.
    if (count < 2) {
        return points;
    }
    points.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        points.push_back(EvaluateFeedback(bare, i == count - 1 ? kRfMaxOhm : LogPoint(i, count), z0));
    }
    return points;
}

const std::vector<double>& E24Values() {
    static const std::vector<double> values = [] {
        // Two-digit mantissas, so that every value is an exact integer number of ohms.
        constexpr std::array<double, 24> kDecade{10, 11, 12, 13, 15, 16, 18, 20, 22, 24, 27, 30,
                                                 33, 36, 39, 43, 47, 51, 56, 62, 68, 75, 82, 91};
        std::vector<double> all;
        // Scales 1 through 1e4 give 10 Ω up to 910 kΩ. At scale 1e5 the first value would be 1e6,
        // which is not below kRfMaxOhm, so the loop stops there. That makes 120 values, plus 1 MΩ
        // added below, for 121.
        for (double scale = 1.0; scale * 10.0 < kRfMaxOhm; scale *= 10.0) {
            for (const double mantissa : kDecade) {
                all.push_back(mantissa * scale);
            }
        }
        all.push_back(kRfMaxOhm);
        return all;
    }();
    return values;
}

}  // namespace adatta::stability
