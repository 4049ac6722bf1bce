// Frequency response of the designed amplifier, as one cascade of ABCD matrices:
//
//   RE -> line (Zoin, lambdaQuarter, kva) -> shunt shorted stub (Zos, LsIn, kvs)
//      -> transistor + Yf in parallel -> shunt shorted stub (Zos, LsOut, kvs) -> line (Zoout) -> RL
//
//   line:           [[cos t, j Zc sin t], [j sin t / Zc, cos t]],   t = 2 pi f L / (kv c)
//   shorted stub:   shunt Y = -j cos t / (Zc sin t)
//   on a board:     g = gamma l = (ac + ad) l + j 2 pi f sqrt(ee(f)) l / c0, each line with its own ee(f),
//                   line [[cosh g, Zc sinh g], [sinh g / Zc, cosh g]], stub Y = cosh g / (Zc sinh g)
//   transistor:     Y = (I - S)(I + S)^-1 / Ro, then Y + Yf(f) [[1, -1], [-1, 1]], then
//                   A = -Y22/Y21, B = -1/Y21, C = -det Y / Y21, D = -Y11/Y21
//   ABCD -> S:      Dn = A R2 + B + C R1 R2 + D R1
//                   S11 = (A R2 + B - C R1 R2 - D R1) / Dn     S12 = 2 (AD - BC) sqrt(R1 R2) / Dn
//                   S21 = 2 sqrt(R1 R2) / Dn                    S22 = (-A R2 + B - C R1 R2 + D R1) / Dn
//
// Faults are not trapped one by one: a point whose S is not finite is marked invalid, and each figure
// is kept only when it is finite.
#include "engine/Response.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

#include "engine/ArithmeticFault.h"
#include "engine/Constants.h"
#include "engine/Stability.h"

namespace adatta::response {
namespace {

constexpr Cplx kJ{0.0, 1.0};
// c = 3e8 m/s with f in MHz and L in mm.
constexpr double kLightMmMHz = 300000.0;

bool IsFinite(Cplx z) { return std::isfinite(z.real()) && std::isfinite(z.imag()); }

bool IsFinite(const SMatrix& s) { return IsFinite(s.s11) && IsFinite(s.s12) && IsFinite(s.s21) && IsFinite(s.s22); }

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

}  // namespace

SMatrix Interpolate(const TransistorTable& table, double fMHz) {
    const std::vector<double>& f = table.fMHz;
    if (f.empty() || table.s.size() != f.size()) {
        return {};
    }
    if (!(fMHz > f.front())) {
        return table.s.front();
    }
    if (!(fMHz < f.back())) {
        return table.s.back();
    }
    const auto upper = std::upper_bound(f.begin(), f.end(), fMHz);
    const auto hi = static_cast<std::size_t>(upper - f.begin());
    const std::size_t lo = hi - 1;
    const double t = (fMHz - f[lo]) / (f[hi] - f[lo]);
    const auto mix = [t](Cplx a, Cplx b) { return a + (b - a) * t; };
    const SMatrix& a = table.s[lo];
    const SMatrix& b = table.s[hi];
    return {mix(a.s11, b.s11), mix(a.s12, b.s12), mix(a.s21, b.s21), mix(a.s22, b.s22)};
}

DesignLines LinesOf(const DesignState& record) {
    return {record.RE,  record.RL,   record.Zoin,  record.Zoout, record.lambdaQuarter, record.kva,
            record.Zos, record.LsIn, record.LsOut, record.kvs,   record.fMHz};
}

FeedbackY FeedbackOverFrequency(const FeedbackElement& element, double f0MHz, Cplx yfAtF0) {
    if (element.kind != Feedback::RfLf && element.kind != Feedback::RfCf) {
        return [yfAtF0](double) { return yfAtF0; };
    }
    return [element, f0MHz, yfAtF0](double fMHz) {
        if (fMHz == f0MHz) {
            return yfAtF0;
        }
        try {
            const Complex yf = FeedbackAdmittanceAt(element, fMHz);
            return Cplx{yf.re, yf.im};
        } catch (const ArithmeticFault&) {
            return Cplx{std::numeric_limits<double>::quiet_NaN(), 0.0};
        }
    };
}

Amplifier HeldAmplifier(const DesignState& record) {
    const SMatrix s{{record.S11.re, record.S11.im},
                    {record.S12.re, record.S12.im},
                    {record.S21.re, record.S21.im},
                    {record.S22.re, record.S22.im}};
    return {LinesOf(record),
            record.Ro,
            [s](double) { return s; },
            FeedbackOverFrequency(FeedbackElementOf(record), record.fMHz, {record.Yf.re, record.Yf.im}),
            true,
            std::nullopt};
}

std::optional<BoardLines> OnBoard(const std::array<microstrip::Line, 4>& lines, const microstrip::Board& board) {
    BoardLines out{.board = board, .transformerIn = {}, .stubIn = {}, .stubOut = {}, .transformerOut = {}};
    for (const microstrip::Line& line : lines) {
        if (!line.realisable) {
            return std::nullopt;
        }
        const StripLine strip{line.wMm, line.lengthMm, microstrip::AnalyzeStatic(board, line.wMm)};
        switch (line.name) {
        case microstrip::LineName::StubIn: out.stubIn = strip; break;
        case microstrip::LineName::StubOut: out.stubOut = strip; break;
        case microstrip::LineName::TransformerIn: out.transformerIn = strip; break;
        case microstrip::LineName::TransformerOut: out.transformerOut = strip; break;
        }
    }
    return out;
}

double ElectricalLength(double fMHz, double lengthMm, double kv) {
    return 2.0 * kPi * fMHz * lengthMm / (kv * kLightMmMHz);
}

Abcd Line(double zc, double theta) {
    const double c = std::cos(theta);
    const double s = std::sin(theta);
    return {c, kJ * (zc * s), kJ * (s / zc), c};
}

Abcd ShuntAdmittance(Cplx y) { return {1.0, 0.0, y, 1.0}; }

Abcd ShortedStub(double zc, double theta) { return ShuntAdmittance(-kJ * (std::cos(theta) / (zc * std::sin(theta)))); }

Abcd LossyLine(double zc, Cplx gammaL) {
    const Cplx ch = std::cosh(gammaL);
    const Cplx sh = std::sinh(gammaL);
    return {ch, zc * sh, sh / zc, ch};
}

Abcd LossyShortedStub(double zc, Cplx gammaL) { return ShuntAdmittance(std::cosh(gammaL) / (zc * std::sinh(gammaL))); }

StripAt Strip(const microstrip::Board& board, const StripLine& line, double fMHz) {
    const double fHz = fMHz * 1e6;
    const microstrip::Analysis a = microstrip::Analyze(board, line.wMm, line.quasiStatic, fHz);
    const double lengthM = line.lengthMm / 1000.0;
    const double beta = 2.0 * kPi * fHz * std::sqrt(a.epsEff) / microstrip::kC0;
    return {a.z0, Cplx{(a.alphaC + a.alphaD) * lengthM, beta * lengthM}};
}

Abcd Cascade(const Abcd& first, const Abcd& second) {
    return {first.a * second.a + first.b * second.c, first.a * second.b + first.b * second.d,
            first.c * second.a + first.d * second.c, first.c * second.b + first.d * second.d};
}

Abcd TransistorWithFeedback(const SMatrix& s, double ro, Cplx yf) {
    const Cplx loop = s.s12 * s.s21;
    const Cplx den = ((1.0 + s.s11) * (1.0 + s.s22) - loop) * ro;
    const Cplx y11 = ((1.0 - s.s11) * (1.0 + s.s22) + loop) / den + yf;
    const Cplx y12 = -2.0 * s.s12 / den - yf;
    const Cplx y21 = -2.0 * s.s21 / den - yf;
    const Cplx y22 = ((1.0 + s.s11) * (1.0 - s.s22) + loop) / den + yf;
    const Cplx detY = y11 * y22 - y12 * y21;
    return {-y22 / y21, -1.0 / y21, -detY / y21, -y11 / y21};
}

SMatrix AbcdToS(const Abcd& m, double r1, double r2) {
    const Cplx dn = m.a * r2 + m.b + m.c * (r1 * r2) + m.d * r1;
    const double root = std::sqrt(r1 * r2);
    return {(m.a * r2 + m.b - m.c * (r1 * r2) - m.d * r1) / dn, 2.0 * (m.a * m.d - m.b * m.c) * root / dn,
            2.0 * root / dn, (-m.a * r2 + m.b - m.c * (r1 * r2) + m.d * r1) / dn};
}

Abcd SToAbcd(const SMatrix& s, double r1, double r2) {
    const Cplx loop = s.s12 * s.s21;
    const Cplx n = 2.0 * s.s21 * std::sqrt(r1 * r2);
    return {((r1 + s.s11 * r1) * (1.0 - s.s22) + loop * r1) / n,
            ((r1 + s.s11 * r1) * (r2 + s.s22 * r2) - loop * (r1 * r2)) / n, ((1.0 - s.s11) * (1.0 - s.s22) - loop) / n,
            ((1.0 - s.s11) * (r2 + s.s22 * r2) + loop * r2) / n};
}

namespace {

Abcd IdealCascade(const Amplifier& amp, double fMHz) {
    const DesignLines& l = amp.lines;
    const double tQuarter = ElectricalLength(fMHz, l.lambdaQuarter, l.kva);
    Abcd m = Line(l.Zoin, tQuarter);
    m = Cascade(m, ShortedStub(l.Zos, ElectricalLength(fMHz, l.LsIn, l.kvs)));
    m = Cascade(m, TransistorWithFeedback(amp.transistor(fMHz), amp.Ro, amp.feedback(fMHz)));
    m = Cascade(m, ShortedStub(l.Zos, ElectricalLength(fMHz, l.LsOut, l.kvs)));
    m = Cascade(m, Line(l.Zoout, tQuarter));
    return m;
}

Abcd BoardCascade(const Amplifier& amp, const BoardLines& b, double fMHz) {
    const StripAt tIn = Strip(b.board, b.transformerIn, fMHz);
    const StripAt sIn = Strip(b.board, b.stubIn, fMHz);
    const StripAt sOut = Strip(b.board, b.stubOut, fMHz);
    const StripAt tOut = Strip(b.board, b.transformerOut, fMHz);
    Abcd m = LossyLine(tIn.z0, tIn.gammaL);
    m = Cascade(m, LossyShortedStub(sIn.z0, sIn.gammaL));
    m = Cascade(m, TransistorWithFeedback(amp.transistor(fMHz), amp.Ro, amp.feedback(fMHz)));
    m = Cascade(m, LossyShortedStub(sOut.z0, sOut.gammaL));
    m = Cascade(m, LossyLine(tOut.z0, tOut.gammaL));
    return m;
}

}  // namespace

ResponsePoint Evaluate(const Amplifier& amp, double fMHz) {
    const DesignLines& l = amp.lines;
    ResponsePoint p;
    p.fMHz = fMHz;
    if (amp.board) {
        // A fault in a strip's formulas at this frequency leaves the point without values, like any other.
        try {
            p.s = AbcdToS(BoardCascade(amp, *amp.board, fMHz), l.RE, l.RL);
        } catch (const ArithmeticFault&) {
            return p;
        }
    } else {
        p.s = AbcdToS(IdealCascade(amp, fMHz), l.RE, l.RL);
    }
    p.valid = IsFinite(p.s);
    if (!p.valid) {
        p.s = {};
        return p;
    }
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
    const stability::Figures stab = stability::Analyze({p.s.s11, p.s.s12, p.s.s21, p.s.s22});
    p.k = stab.K;
    p.mu = stab.mu;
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

// A quantity along the sweep, and whether each point meets the band's criterion.
struct Criterion {
    std::vector<std::optional<double>> value;  // empty where the point has no value
    std::vector<bool> valid;                   // the point has finite S
    double threshold = 0.0;
    bool emptyMeetsIt = false;  // a return loss is empty where |S| = 0, the best case
};

bool Meets(const Criterion& c, std::size_t i) {
    if (!c.valid[i]) {
        return false;
    }
    if (!c.value[i]) {
        return c.emptyMeetsIt;
    }
    return *c.value[i] >= c.threshold;
}

// Edge between the point in (inside) and the point out (outside), linear in dB.
std::optional<double> Edge(const std::vector<ResponsePoint>& points, const Criterion& c, std::size_t inside,
                           std::size_t outside) {
    if (!c.valid[outside] || !c.value[outside]) {
        return std::nullopt;  // out because it has no value: nothing to interpolate
    }
    if (!c.value[inside]) {
        return points[inside].fMHz;  // in only because |S| = 0 exactly: the edge sits beside it
    }
    const double vIn = *c.value[inside];
    const double vOut = *c.value[outside];
    const double fIn = points[inside].fMHz;
    const double fOut = points[outside].fMHz;
    return Finite(fOut + (c.threshold - vOut) * (fIn - fOut) / (vIn - vOut));
}

std::optional<Band> FindBand(const std::vector<ResponsePoint>& points, const Criterion& c, double f0MHz) {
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

Criterion MakeCriterion(const std::vector<ResponsePoint>& points, Quantity q, double threshold) {
    Criterion c{{}, {}, threshold, q != Quantity::Gain};
    c.value.reserve(points.size());
    c.valid.reserve(points.size());
    for (const ResponsePoint& p : points) {
        c.value.push_back(q == Quantity::Gain              ? p.gainDb
                          : q == Quantity::InputReturnLoss ? p.inputReturnLossDb
                                                           : p.outputReturnLossDb);
        c.valid.push_back(p.valid);
    }
    return c;
}

// Highest minus lowest GT of the points `keep` keeps that have one; empty when none has.
template <typename Keep>
std::optional<double> GainSpread(const std::vector<ResponsePoint>& points, Keep keep) {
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

Figures ComputeFigures(const std::vector<ResponsePoint>& points, double f0MHz, std::optional<double> gainAtF0Db) {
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
    return fig;
}

Sweep RunSweep(const Amplifier& amp, const std::vector<double>& frequenciesMHz) {
    Sweep sweep;
    sweep.f0MHz = amp.lines.f0MHz;
    sweep.RE = amp.lines.RE;
    sweep.RL = amp.lines.RL;
    sweep.transistorHeldConstant = amp.transistorHeldConstant;
    if (amp.board) {
        sweep.board = amp.board->board;
    }
    sweep.points.reserve(frequenciesMHz.size());
    for (const double f : frequenciesMHz) {
        sweep.points.push_back(Evaluate(amp, f));
    }
    sweep.figures = ComputeFigures(sweep.points, sweep.f0MHz, Evaluate(amp, sweep.f0MHz).gainDb);
    return sweep;
}

}  // namespace adatta::response
