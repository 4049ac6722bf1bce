#include "engine/Response.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <span>
#include <variant>
#include <vector>

#include "engine/Stability.h"

namespace adatta::response {
namespace {

std::optional<double> Finite(double x) {
    if (std::isfinite(x)) {
        return x;
    }
    return std::nullopt;
}

std::optional<double> ReturnLoss(double magnitude) {
    if (magnitude == 0.0) {
        return std::nullopt;
    }
    return Finite(-20.0 * std::log10(magnitude));
}

std::optional<double> Vswr(double magnitude) {
    if (!(magnitude < 1.0)) {
        return std::nullopt;
    }
    return Finite((1.0 + magnitude) / (1.0 - magnitude));
}

// The board of the networks' first strip; none when their lines are not microstrip.
std::optional<microstrip::Board> BoardOf(const rf::Amplifier& amp) {
    for (const rf::Network* network : {&amp.input, &amp.output}) {
        for (const rf::Element& element : network->elements) {
            const rf::LineSection* line = rf::LineOf(element);
            if (line == nullptr) {
                continue;
            }
            if (const auto* strip = std::get_if<rf::MicrostripMedium>(&line->medium)) {
                return strip->board;
            }
        }
    }
    return std::nullopt;
}

}  // namespace

ResponsePoint PointOf(double fMHz, const std::optional<rf::TwoPort>& s) {
    ResponsePoint p;
    p.fMHz = fMHz;
    // rf::Evaluate gives S only where every value is finite.
    if (!s) {
        return p;
    }
    p.valid = true;
    p.s = *s;
    const double m11 = std::abs(p.s.s11);
    const double m21 = std::abs(p.s.s21);
    const double m22 = std::abs(p.s.s22);
    if (m21 > 0.0) {
        p.gainDb = Finite(10.0 * std::log10(std::pow(m21, 2)));
    }
    p.inputReturnLossDb = ReturnLoss(m11);
    p.outputReturnLossDb = ReturnLoss(m22);
    p.inputVswr = Vswr(m11);
    p.outputVswr = Vswr(m22);
    const stability::KMu stab = stability::KAndMu(p.s);
    p.k = stab.K;
    p.mu = stab.mu;
    return p;
}

void ResponsePoint::SetReflections(const rf::PortReflections& r) {
    hasGammaIn = r.gammaInMag.has_value();
    hasGammaOut = r.gammaOutMag.has_value();
    gammaIn = r.gammaInMag.value_or(0.0);
    gammaOut = r.gammaOutMag.value_or(0.0);
}

ResponsePoint Evaluate(const rf::Amplifier& amp, double fMHz) {
    ResponsePoint p = PointOf(fMHz, rf::Evaluate(amp, fMHz));
    p.SetReflections(rf::ReflectionsAt(amp, fMHz));
    return p;
}

bool IsValidPlan(const SweepPlan& plan) {
    return std::isfinite(plan.startMHz) && std::isfinite(plan.stopMHz) && plan.startMHz > 0.0 &&
           plan.startMHz < plan.stopMHz && plan.points >= 2;
}

std::vector<double> Frequencies(const SweepPlan& plan) {
    std::vector<double> f;
    if (!IsValidPlan(plan)) {
        return f;
    }
    f.reserve(plan.points);
    const auto last = static_cast<double>(plan.points - 1);
    const double ratio = plan.stopMHz / plan.startMHz;
    for (std::size_t i = 0; i < plan.points; ++i) {
        const double t = static_cast<double>(i) / last;
        f.push_back(plan.scale == SweepScale::Linear ? plan.startMHz + (plan.stopMHz - plan.startMHz) * t
                                                     : plan.startMHz * std::pow(ratio, t));
    }
    f.back() = plan.stopMHz;
    return f;
}

namespace {

// A quantity along the sweep, and whether each point meets the band's criterion. It reads the points
// where they are: a band walks out from f0 only as far as its edges.
struct Criterion {
    std::span<const ResponsePoint> points;
    std::optional<double> ResponsePoint::*quantity;  // empty where the point has no value
    double threshold = 0.0;
    bool emptyMeetsIt = false;  // a return loss is empty where |S| = 0, the best case

    [[nodiscard]] const std::optional<double>& Value(std::size_t i) const { return points[i].*quantity; }
    [[nodiscard]] bool Valid(std::size_t i) const { return points[i].valid; }  // the point has finite S
};

bool Meets(const Criterion& c, std::size_t i) {
    if (!c.Valid(i)) {
        return false;
    }
    if (!c.Value(i)) {
        return c.emptyMeetsIt;
    }
    return *c.Value(i) >= c.threshold;
}

// Edge between the point in (inside) and the point out (outside), linear in dB.
std::optional<double> Edge(std::span<const ResponsePoint> points, const Criterion& c, std::size_t inside,
                           std::size_t outside) {
    if (!c.Valid(outside) || !c.Value(outside)) {
        return std::nullopt;  // out because it has no value: nothing to interpolate
    }
    if (!c.Value(inside)) {
        return points[inside].fMHz;  // in only because |S| = 0 exactly: the edge sits beside it
    }
    const double vIn = *c.Value(inside);
    const double vOut = *c.Value(outside);
    const double fIn = points[inside].fMHz;
    const double fOut = points[outside].fMHz;
    return Finite(fOut + (c.threshold - vOut) * (fIn - fOut) / (vIn - vOut));
}

std::optional<Band> FindBand(std::span<const ResponsePoint> points, const Criterion& c, double f0MHz) {
    const std::size_t n = points.size();
    if (n < 2 || !(f0MHz >= points.front().fMHz) || !(f0MHz <= points.back().fMHz)) {
        return std::nullopt;
    }
    // The sweep points on either side of f0 (one point when f0 is on the grid) must both be in.
    const auto upper = std::lower_bound(points.begin(), points.end(), f0MHz,
                                        [](const ResponsePoint& p, double f) { return p.fMHz < f; });
    std::size_t right = static_cast<std::size_t>(upper - points.begin());
    std::size_t left = points[right].fMHz == f0MHz ? right : right - 1;
    if (!Meets(c, left) || !Meets(c, right)) {
        return std::nullopt;
    }
    while (left > 0 && Meets(c, left - 1)) {
        --left;
    }
    while (right + 1 < n && Meets(c, right + 1)) {
        ++right;
    }
    if (left == 0 || right + 1 == n) {
        return std::nullopt;
    }
    const std::optional<double> lo = Edge(points, c, left, left - 1);
    const std::optional<double> hi = Edge(points, c, right, right + 1);
    if (!lo || !hi) {
        return std::nullopt;
    }
    return Band{*lo, *hi};
}

enum class Quantity { Gain, InputReturnLoss, OutputReturnLoss };

Criterion MakeCriterion(std::span<const ResponsePoint> points, Quantity q, double threshold) {
    return {points,
            q == Quantity::Gain              ? &ResponsePoint::gainDb
            : q == Quantity::InputReturnLoss ? &ResponsePoint::inputReturnLossDb
                                             : &ResponsePoint::outputReturnLossDb,
            threshold, q != Quantity::Gain};
}

// Highest minus lowest GT of the points `keep` keeps that have one; empty when none has.
template <typename Keep>
std::optional<double> GainSpread(std::span<const ResponsePoint> points, Keep keep) {
    std::optional<double> lowest;
    std::optional<double> highest;
    for (const ResponsePoint& p : points) {
        if (keep(p) && p.gainDb) {
            lowest = lowest ? std::min(*lowest, *p.gainDb) : *p.gainDb;
            highest = highest ? std::max(*highest, *p.gainDb) : *p.gainDb;
        }
    }
    if (lowest && highest) {
        return *highest - *lowest;
    }
    return std::nullopt;
}

}  // namespace

Figures ComputeFigures(std::span<const ResponsePoint> points, double f0MHz, std::optional<double> gainAtF0Db) {
    Figures fig;
    fig.gainAtF0Db = gainAtF0Db;
    if (gainAtF0Db) {
        fig.gain1Db = FindBand(points, MakeCriterion(points, Quantity::Gain, *gainAtF0Db - 1.0), f0MHz);
        fig.gain3Db = FindBand(points, MakeCriterion(points, Quantity::Gain, *gainAtF0Db - 3.0), f0MHz);
    }
    fig.inputRl10Db = FindBand(points, MakeCriterion(points, Quantity::InputReturnLoss, 10.0), f0MHz);
    fig.outputRl10Db = FindBand(points, MakeCriterion(points, Quantity::OutputReturnLoss, 10.0), f0MHz);
    if (fig.gain3Db) {
        fig.rippleDb = GainSpread(points, [band = *fig.gain3Db](const ResponsePoint& p) {
            return p.fMHz >= band.loMHz && p.fMHz <= band.hiMHz;
        });
    }
    if (const std::optional<double> spread = GainSpread(points, [](const ResponsePoint&) { return true; })) {
        fig.gainFlatnessDb = Finite(*spread);
    }
    for (const Side side : {Side::Input, Side::Output}) {
        bool inRun = false;
        for (const ResponsePoint& p : points) {
            const bool reaches = side == Side::Input ? p.InputReachesOne() : p.OutputReachesOne();
            if (reaches && inRun) {
                fig.oscillationRisk.back().toMHz = p.fMHz;
            } else if (reaches) {
                fig.oscillationRisk.push_back({side, p.fMHz, p.fMHz});
            }
            inRun = reaches;
        }
    }
    return fig;
}

namespace {

// Below this many points a thread costs more than it saves.
constexpr std::size_t kPointsPerThread = 50000;

// The amplifier's S is held a block at a time beside the points, not for the whole band at once.
constexpr std::size_t kPointsPerBlock = 4096;

// The points of fMHz: each stands alone, so any split gives the same figures bit for bit.
void SweepPart(const rf::Amplifier& amp, std::span<const double> fMHz, std::span<ResponsePoint> points) {
    for (std::size_t begin = 0; begin < fMHz.size(); begin += kPointsPerBlock) {
        const std::span<const double> block = fMHz.subspan(begin, std::min(kPointsPerBlock, fMHz.size() - begin));
        const std::vector<std::optional<rf::TwoPort>> s = rf::Sweep(amp, block);
        const std::vector<rf::PortReflections> r = rf::SweepReflections(amp, block);
        for (std::size_t i = 0; i < block.size(); ++i) {
            points[begin + i] = PointOf(block[i], s[i]);
            points[begin + i].SetReflections(r[i]);
        }
    }
}

void SweepShared(const rf::Amplifier& amp, std::span<const double> fMHz, std::span<ResponsePoint> points) {
    ShareAmongCores(fMHz.size(), kPointsPerThread, [&](std::size_t begin, std::size_t count) {
        SweepPart(amp, fMHz.subspan(begin, count), points.subspan(begin, count));
    });
}

}  // namespace

Sweep RunSweep(const rf::Amplifier& amp, const std::vector<double>& frequenciesMHz) {
    Sweep sweep;
    sweep.f0MHz = amp.input.f0MHz;
    sweep.RE = amp.input.terminationOhm;
    sweep.RL = amp.output.terminationOhm;
    sweep.transistorHeldConstant = amp.transistor.HeldConstant();
    sweep.board = BoardOf(amp);
    sweep.points.resize(frequenciesMHz.size());  // unwritten: every point is written by SweepShared
    SweepShared(amp, frequenciesMHz, sweep.points);
    sweep.figures = ComputeFigures(sweep.points, sweep.f0MHz, response::Evaluate(amp, sweep.f0MHz).gainDb);
    return sweep;
}

}  // namespace adatta::response
