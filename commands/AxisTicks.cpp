/*
 * Computes the positions and labels of axis ticks. LinearTicks picks a 1-2-5 step with RoundStep
 * and lets TicksEvery list its multiples; every tick is labelled by TickLabel, with the step or
 * decade as the resolution. LogTicks builds several candidate sets: powers of ten at a stride,
 * 1-2-5 and 1-to-9 within each decade, and round linear steps for each part count up to `parts`.
 * It keeps the largest set that Fits allows. kSlack keeps rounding from dropping end ticks, and
 * kMostTicks bounds every loop.
 */
#include "commands/AxisTicks.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <initializer_list>

namespace adatta {
namespace {

// A tick a hair outside the range, from rounding, still belongs to it.
constexpr double kSlack = 1e-9;
// More ticks than this is a range no axis shows.
constexpr double kMostTicks = 10000.0;

// NaN fails `lo < hi` as well, so a NaN end, an empty or reversed range, or fewer than one part
// all count as unusable.
bool Usable(double lo, double hi, int parts) { return std::isfinite(lo) && std::isfinite(hi) && lo < hi && parts >= 1; }

// Ticks of a log axis are fit to show when there are few enough and none crowds the next.
bool Fits(const std::vector<Tick>& ticks, double logSpan, int parts) {
    // An empty or one-tick set passes both tests, so it counts as fitting.
    if (ticks.size() > static_cast<std::size_t>(parts) + 1) {
        return false;
    }
    for (std::size_t i = 1; i < ticks.size(); ++i) {
        // Neighbours must be at least 0.8 / parts of the log span apart. For example, over 3
        // decades with 5 parts the least gap is 0.48 decade, so 1-2-5 steps, whose gaps are at
        // most log10(2.5) ≈ 0.4, fail. Both values must be positive; LogTicks strips non-positive
        // linear ticks before they reach this test.
        if (std::log10(ticks[i].value / ticks[i - 1].value) < 0.8 / parts * logSpan) {
            return false;
        }
    }
    return true;
}

// Each mantissa times each power of ten inside [lo, hi].
std::vector<Tick> DecadeMultiples(double lo, double hi, std::initializer_list<int> mantissas, TickNumbers numbers) {
    std::vector<Tick> ticks;
    // Flooring the low end and ceiling the high end take in the partial decades at both ends, and
    // the range test below then drops the mantissas that fall outside. For example, with lo = 3,
    // hi = 700 and 1-2-5, the decades run from 1 to 1000 and the kept ticks are 5, 10, 20, 50,
    // 100, 200 and 500.
    const double first = std::floor(std::log10(lo));
    const double last = std::ceil(std::log10(hi));
    if (last - first > kMostTicks) {
        return ticks;
    }
    for (double e = first; e <= last; e += 1.0) {
        const double decade = std::pow(10.0, e);
        for (const int m : mantissas) {
            const double value = m * decade;
            // The slack is relative because the axis is multiplicative.
            if (value >= lo * (1 - kSlack) && value <= hi * (1 + kSlack)) {
                // The resolution is the decade and not the value, so 0.2 in the decade 0.1 gets
                // one decimal, "0.2", and 20 in the decade 10 gets none.
                ticks.push_back({value, TickLabel(value, decade, numbers)});
            }
        }
    }
    return ticks;
}

// Every `stride`-th power of ten inside [lo, hi].
std::vector<Tick> Decades(double lo, double hi, double stride, TickNumbers numbers) {
    std::vector<Tick> ticks;
    // The exponents kept are the multiples of `stride` within the range. The slack keeps an exact
    // power such as 1000, whose log10 may come out just below 3, in the set. For example, lo = 1,
    // hi = 1e6 and stride 2 give exponents 0 to 3, that is 1, 100, 1e4 and 1e6.
    const double first = std::ceil(std::log10(lo) / stride - kSlack);
    const double last = std::floor(std::log10(hi) / stride + kSlack);
    if (last - first > kMostTicks) {
        return ticks;
    }
    for (double k = first; k <= last; k += 1.0) {
        const double value = std::pow(10.0, k * stride);
        // A power of ten is its own resolution: 0.01 gets two decimals and 1000 gets none.
        ticks.push_back({value, TickLabel(value, value, numbers)});
    }
    return ticks;
}

}  // namespace

// Takes raw = span / parts and its decade, then returns the first of 1, 2 and 5 times the decade
// that is at least raw, or else 10 times the decade. For example, span 7 with 5 parts gives raw
// 1.4 and step 2, and raw 6 gives 10. The span must be positive and finite for log10 to mean
// anything; the callers here check it first.
double RoundStep(double span, double parts) {
    const double raw = span / parts;
    const double decade = std::pow(10.0, std::floor(std::log10(raw)));
    for (const double step : {1.0, 2.0, 5.0}) {
        if (step * decade >= raw) {
            return step * decade;
        }
    }
    return 10.0 * decade;
}

// With Prefixed, value and resolution are divided by 1000 together, at most four times, so the
// number of decimals follows the scaled number. For example, 1500 at resolution 100 becomes 1.5 at
// 0.1, written "1.5 k", while Plain writes "1500".
std::string TickLabel(double value, double resolution, TickNumbers numbers) {
    static constexpr std::array<const char*, 5> kPrefixes{"", " k", " M", " G", " T"};
    std::size_t group = 0;
    if (numbers == TickNumbers::Prefixed) {
        while (group + 1 < kPrefixes.size() && std::fabs(value) >= 1000.0) {
            value /= 1000.0;
            resolution /= 1000.0;
            ++group;
        }
    }
    int decimals = 0;
    // A resolution that is zero, negative or not finite leaves the label with no decimals.
    if (resolution > 0.0 && std::isfinite(resolution)) {
        // The decimals are minus the floor of log10(resolution), kept within 0 to 15: a resolution
        // of 0.1 gives 1 and 100 gives 0. The slack stops 0.1, whose log10 may land a hair below
        // -1, from getting a second decimal.
        decimals = std::clamp(static_cast<int>(-std::floor(std::log10(resolution) + kSlack)), 0, 15);
    }
    std::array<char, 64> text{};
    const auto [end, error] =
        std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed, decimals);
    // A number too long for the 64-character buffer, such as a huge Plain value written in fixed
    // notation, makes the label empty.
    if (error != std::errc()) {
        return {};
    }
    std::string label(text.data(), end);
    // A value that rounds to zero has no sign.
    if (label.starts_with('-') && label.find_first_not_of("0.", 1) == std::string::npos) {
        label.erase(0, 1);
    }
    return label + kPrefixes[group];
}

std::vector<Tick> TicksEvery(double lo, double hi, double step, TickNumbers numbers) {
    std::vector<Tick> ticks;
    // Refuses non-finite input, a step that is not positive (including NaN), a reversed range, and
    // more than kMostTicks steps. A range with lo equal to hi is allowed, and gives one tick when
    // lo is a multiple of the step.
    if (!std::isfinite(lo) || !std::isfinite(hi) || !(step > 0.0) || !std::isfinite(step) || lo > hi ||
        (hi - lo) / step > kMostTicks) {
        return ticks;
    }
    // The slack keeps lo itself when lo / step is a hair above a whole number. For example, lo =
    // 0.3, hi = 1.1 and step 0.2 give first = 2 and the ticks 0.4, 0.6, 0.8 and 1.0.
    const double first = std::ceil(lo / step - kSlack);
    for (double k = first; k * step <= hi + step * kSlack; k += 1.0) {
        // ceil of a tiny negative number is -0.0, and -0.0 == 0.0, so this writes a plain zero in
        // its place.
        const double value = k == 0.0 ? 0.0 : k * step;
        ticks.push_back({value, TickLabel(value, step, numbers)});
    }
    return ticks;
}

// Usable guarantees hi - lo > 0 for RoundStep.
std::vector<Tick> LinearTicks(double lo, double hi, int parts, TickNumbers numbers) {
    if (!Usable(lo, hi, parts)) {
        return {};
    }
    return TicksEvery(lo, hi, RoundStep(hi - lo, parts), numbers);
}

std::vector<Tick> LogTicks(double lo, double hi, int parts, TickNumbers numbers) {
    // A log axis needs a strictly positive low end; NaN is refused by the negated test.
    if (!Usable(lo, hi, parts) || !(lo > 0.0)) {
        return {};
    }
    const double logSpan = std::log10(hi / lo);
    // hi / lo can round to 1 for ends that are extremely close, and this test rejects that case.
    if (!(logSpan > 0.0)) {
        return {};
    }
    std::vector<std::vector<Tick>> candidates;
    // The decade stride is a round number of decades and at least 1, so this candidate never has
    // ticks between powers of ten.
    candidates.push_back(Decades(lo, hi, std::max(1.0, RoundStep(logSpan, parts)), numbers));
    candidates.push_back(DecadeMultiples(lo, hi, {1, 2, 5}, numbers));
    candidates.push_back(DecadeMultiples(lo, hi, {1, 2, 3, 4, 5, 6, 7, 8, 9}, numbers));
    // A span of less than a decade or two reads best in round steps of the value.
    double lastStep = 0.0;
    // RoundStep does not grow as p grows, so equal steps come one after another, and comparing
    // each step with the last one is enough to skip repeated candidates.
    for (int p = 1; p <= parts; ++p) {
        const double step = RoundStep(hi - lo, p);
        if (step != lastStep) {
            std::vector<Tick> ticks = TicksEvery(lo, hi, step, numbers);
            // Linear multiples can include zero or negative values, which a log axis cannot place
            // and which Fits would divide by.
            std::erase_if(ticks, [](const Tick& t) { return !(t.value > 0.0); });
            candidates.push_back(std::move(ticks));
            lastStep = step;
        }
    }
    const std::vector<Tick>* best = nullptr;
    for (const std::vector<Tick>& ticks : candidates) {
        // Because the size comparison is strict, a tie keeps the earlier candidate, so the decades
        // win over an equally large set that comes later.
        if (Fits(ticks, logSpan, parts) && (best == nullptr || ticks.size() > best->size())) {
            best = &ticks;
        }
    }
    // No fitting candidate gives no ticks; the winner is returned as a copy of the candidate
    // vector.
    return best != nullptr ? *best : std::vector<Tick>{};
}

}  // namespace adatta
