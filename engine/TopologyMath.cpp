/*
 * Computes the values the matching topologies share: parts from reactance and susceptance, stub
 * and line lengths, the L sections and the stub positions that present a target. Operations that
 * can leave the doubles go through checked and throw ArithmeticFault. SingleStub and LNetwork turn
 * the solutions into networks listed from the termination, check each with ExpectPresents, and
 * keep the first as the design and the rest as alternatives.
 */
#include "engine/TopologyMath.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <utility>

#include "engine/Checked.h"
#include "engine/Constants.h"
#include "engine/Texts.h"

namespace adatta::rf::topology {
namespace {

using checked::Add;
using checked::Div;
using checked::Mul;
using checked::Pow2;
using checked::Sqrt;
using checked::Sub;

constexpr double kToDeg = 180.0 / kPi;

// An angle taken into [0, pi).
double HalfTurn(double t) {
    // fmod keeps the sign of t, so a negative remainder is moved up a half turn: -0.5 gives pi -
    // 0.5, about 2.64.
    double r = std::fmod(t, kPi);
    if (r < 0.0) {
        r += kPi;
    }
    return r;
}

// Signs of the elements: a lowpass section has a series inductor and a shunt capacitor.
bool Wanted(double x, double b, bool lowpass) { return lowpass ? (x > 0.0 && b > 0.0) : (x < 0.0 && b < 0.0); }

}  // namespace

double AngularFrequency(double fMHz) { return Mul(Mul(Mul(2.0, kPi), fMHz), 1e6); }

Part SeriesPart(double x, double fMHz) {
    const double w = AngularFrequency(fMHz);
    // At 100 MHz (w about 6.283e8), x = 50 ohm gives L about 79.6 nH.
    if (x > 0.0) {
        return {PartKind::Inductor, Div(x, w), std::nullopt, 0.0, Role::Match};
    }
    return {PartKind::Capacitor, Div(-1.0, Mul(w, x)), std::nullopt, 0.0, Role::Match};
}

Part ShuntPart(double b, double fMHz) {
    const double w = AngularFrequency(fMHz);
    if (b > 0.0) {
        return {PartKind::Capacitor, Div(b, w), std::nullopt, 0.0, Role::Match};
    }
    return {PartKind::Inductor, Div(-1.0, Mul(w, b)), std::nullopt, 0.0, Role::Match};
}

// The first argument is positive, so atan2 stays in (0, pi); b = 0 gives pi/2, the quarter-wave
// shorted stub.
double ShortStubRadians(double b, double zs) { return std::atan2(1.0, -Mul(b, zs)); }

double OpenStubRadians(double b, double zs) { return HalfTurn(std::atan(Mul(b, zs))); }

LineSection IdealLine(double z0, double kv, double radians, double f0MHz) {
    // The same phase constant as the shorted stub of stub-quarter.
    const double beta = Div(Mul(f0MHz, kPi), Mul(kv, 150000.0));
    // The wavelength kv 300000 / f0 is in mm, so beta is in radians per mm and the length in mm:
    // at 1500 MHz with kv = 1, pi/2 is 50 mm and 90 degrees.
    return {IdealMedium{z0, kv}, Div(radians, beta), Mul(radians, kToDeg), Role::Match};
}

std::vector<LSection> LSections(const PortTarget& target, bool lowpass) {
    const double r = target.terminationOhm;
    const double g = target.admittance.real();
    const double b = target.admittance.imag();
    std::vector<LSection> out;

    // The shunt next to the transistor: what the series part leaves of 1/G over R.
    const double rp = Div(1.0, g);
    // R = 50, G = 0.01 gives rp = 100 and x = 50, with shunt 0.01 S for +50 (lowpass, Q 1) and
    // -0.01 S for -50 (highpass).
    if (rp >= r) {
        const double x = Sqrt(Mul(r, Sub(rp, r)));
        for (const double sx : {x, -x}) {
            const double shunt = Add(b, Div(sx, Add(Pow2(r), Pow2(sx))));
            if (Wanted(sx, shunt, lowpass)) {
                out.push_back({true, sx, shunt, Div(std::fabs(sx), r)});
            }
        }
    }

    // The shunt next to the termination: the target's series resistance, below R.
    const double mag2 = Add(Pow2(g), Pow2(b));
    const double rs = Div(g, mag2);
    const double xs = Div(-b, mag2);
    const double gr = Div(1.0, r);
    // R = 50, Y = 0.04 S gives rs = 25, shunt sqrt(0.02 x 0.02) = 0.02 S and x = 0.02 / 0.0008 =
    // 25 ohm, a lowpass of Q 1; above, rp = 25 < 50 gave nothing.
    if (rs <= r) {
        const double shunt = Sqrt(Mul(gr, Sub(Div(1.0, rs), gr)));
        for (const double sb : {shunt, -shunt}) {
            const double x = Add(xs, Div(sb, Add(Pow2(gr), Pow2(sb))));
            if (Wanted(x, sb, lowpass)) {
                out.push_back({false, x, sb, Mul(std::fabs(sb), r)});
            }
        }
    }
    // stable_sort keeps the push order among equal Q, which puts the shunt next to the transistor
    // first on a tie.
    std::stable_sort(out.begin(), out.end(),
                     [](const LSection& a, const LSection& c) { return a.loadedQ < c.loadedQ; });
    return out;
}

std::vector<Element> Elements(const LSection& section, double f0MHz) {
    const Element series = SeriesParts{{SeriesPart(section.x, f0MHz)}};
    const Element shunt = ShuntParts{{ShuntPart(section.b, f0MHz)}};
    if (section.shuntNextToTransistor) {
        return {series, shunt};
    }
    return {shunt, series};
}

std::vector<StubPosition> StubPositions(const PortTarget& target, double zs) {
    // Below, everything is normalised to zs: g and b make y = Y zs, and gr is the termination's
    // conductance Zs/R.
    const double g = Mul(target.admittance.real(), zs);
    const double b = Mul(target.admittance.imag(), zs);
    const double mag2 = Add(Pow2(g), Pow2(b));
    const double gr = Div(zs, target.terminationOhm);
    const double p = Div(Sub(1.0, mag2), 2.0);
    const double w = Sub(Div(g, gr), Div(Add(1.0, mag2), 2.0));
    const double m = Sqrt(Add(Pow2(p), Pow2(b)));

    std::vector<double> lines;
    // m is zero only when p and b are, so y = 1; the line then changes nothing, and only gr = 1 (w
    // = 0) works.
    if (m == 0.0) {
        // The target is Zs itself: any line will do when R is Zs too, and the shortest is none.
        if (w == 0.0) {
            lines.push_back(0.0);
        }
    } else {
        const double cosine = Div(w, m);
        // Beyond the rounding of its arithmetic the line misses the circle.
        if (std::fabs(cosine) > 1.0 + 1e-12) {
            // The equation is m cos(2t - centre) = w; the 1e-12 margin and the clamp let a tangent
            // case rounded just past 1 through.
            return {};
        }
        const double spread = std::acos(std::clamp(cosine, -1.0, 1.0));
        const double centre = std::atan2(b, p);
        // 2t is centre plus or minus spread, halved and taken into [0, pi); spread 0 is the
        // tangent case, one length.
        lines.push_back(HalfTurn(Div(Add(centre, spread), 2.0)));
        if (spread > 0.0) {
            lines.push_back(HalfTurn(Div(Sub(centre, spread), 2.0)));
        }
        std::sort(lines.begin(), lines.end());
    }

    std::vector<StubPosition> out;
    for (const double t : lines) {
        const double c = std::cos(t);
        const double s = std::sin(t);
        // (y c - j s) / ((c + b s) - j g s): its imaginary part over |denominator|^2.
        const double dRe = Add(c, Mul(b, s));
        const double dIm = Mul(g, s);
        const double num = Add(Mul(Sub(Mul(b, c), s), dRe), Mul(Mul(g, c), dIm));
        const double bn = Div(num, Add(Pow2(dRe), Pow2(dIm)));
        out.push_back({t, Div(bn, zs)});
    }
    return out;
}

PortDesign SingleStub(const PortTarget& target, const TopologyParameters& p, StubEnd end, const char* procedure) {
    if (!(p.Zos > 0.0 && p.kvs > 0.0)) {
        return Unrealisable(
            std::string(text::Tr("L'impedenza degli stub e il loro fattore di velocità devono essere positivi.")));
    }
    const checked::ProcedureScope scope(procedure);
    const std::vector<StubPosition> positions = StubPositions(target, p.Zos);
    if (positions.empty()) {
        return Unrealisable(std::string(text::Tr(
            "Nessuna lunghezza della linea porta allo stub la conduttanza della terminazione: la sua resistenza "
            "è troppo lontana da Zos.")));
    }
    PortDesign design;
    design.realisable = true;
    for (const StubPosition& at : positions) {
        const double stub =
            end == StubEnd::Short ? ShortStubRadians(at.stubB, p.Zos) : OpenStubRadians(at.stubB, p.Zos);
        Network n{target.terminationOhm,
                  target.f0MHz,
                  {ShuntStub{IdealLine(p.Zos, p.kvs, stub, target.f0MHz), end, {}},
                   SeriesLine{IdealLine(p.Zos, p.kvs, at.lineRadians, target.f0MHz)}}};
        ExpectPresents(n, target, procedure);
        // Every network built here has two elements, so only the first finds the list empty; the
        // rest become alternatives in order.
        if (design.network.elements.empty()) {
            design.network = std::move(n);
        } else {
            design.alternatives.push_back(std::move(n));
        }
    }
    return design;
}

PortDesign LNetwork(const PortTarget& target, bool lowpass, const char* procedure) {
    const checked::ProcedureScope scope(procedure);
    const std::vector<LSection> sections = LSections(target, lowpass);
    if (sections.empty()) {
        return Unrealisable(std::string(
            text::Tr(lowpass ? "Nessuna rete a L passa-basso (induttanza in serie, condensatore in parallelo) "
                               "presenta questa ammettenza da questa terminazione."
                             : "Nessuna rete a L passa-alto (condensatore in serie, induttanza in parallelo) "
                               "presenta questa ammettenza da questa terminazione.")));
    }
    PortDesign design;
    design.realisable = true;
    for (const LSection& section : sections) {
        Network n{target.terminationOhm, target.f0MHz, Elements(section, target.f0MHz)};
        ExpectPresents(n, target, procedure);
        if (design.network.elements.empty()) {
            design.network = std::move(n);
        } else {
            design.alternatives.push_back(std::move(n));
        }
    }
    return design;
}

std::string QText(double q) {
    std::array<char, 64> buffer{};
    // Rounded up so the shown figure is never below the true minimum: 1.2301 becomes 1.24.
    const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::ceil(q * 100.0) / 100.0,
                                         std::chars_format::fixed, 2);
    if (ec != std::errc{}) {
        return {};
    }
    return {buffer.data(), end};
}

void ExpectPresents(const Network& network, const PortTarget& target, const char* procedure) {
    const std::optional<Cplx> y = PresentedAdmittance(network, target.f0MHz);
    // The tolerance is relative to |Y|; the negated test also throws on a NaN distance, and a
    // missing admittance throws too.
    if (!y || !(std::abs(*y - target.admittance) <= 1e-7 * std::abs(target.admittance))) {
        throw ArithmeticFault(ArithmeticFault::Kind::InvalidOperation, procedure);
    }
}

}  // namespace adatta::rf::topology
