/*
 * Builds the Γ-plane geometry of a two-port: the load and source stability regions, circles of
 * constant available and operating gain, the noise figure and its circles, and μ over a band with
 * a feedback admittance. Each load/source pair shares one helper (Region, GainCircle) and passes
 * it the terms of its own port. AnalyzeBand runs AddFeedback, which goes to Y by Cayley, adds the
 * admittance and comes back to S, into Analyze at each point. A result that would not be finite is
 * empty, or its region falls back to a line or no boundary.
 */
#include "engine/StabilityCircles.h"

#include <cmath>

namespace adatta::stability {
namespace {

double Sq(double x) { return std::pow(x, 2); }

bool IsFinite(rf::Cplx z) { return std::isfinite(z.real()) && std::isfinite(z.imag()); }

// The region where d·|Γ|² − 2·Re(c·Γ) + k > 0. Its boundary circle has the radius |S12·S21|/|d|,
// which equals √(|c|² − d·k)/|d| without the cancellation.
StabilityRegion Region(double d, rf::Cplx c, double k, double loopMag) {
    StabilityRegion r;
    if (d != 0.0) {
        const rf::Cplx center = std::conj(c) / d;
        const double radius = loopMag / std::fabs(d);
        // When d is so small that dividing overflows, the region is treated as a line below.
        if (IsFinite(center) && std::isfinite(radius)) {
            r.shape = StabilityRegion::Shape::kCircle;
            r.circle = {center, radius};
            // For large |Γ| the d·|Γ|² term decides the sign, so with d < 0 the outside is
            // unstable and the inside stable.
            r.stableInside = d < 0.0;
            return r;
        }
    }
    // d too small to divide by: the boundary −2·Re(c·Γ) + k = 0 is a line.
    if (c != rf::Cplx(0.0, 0.0)) {
        r.shape = StabilityRegion::Shape::kLine;
        // With normal = conj(c), Re(conj(normal)·Γ) < k/2 is the same as −2·Re(c·Γ) + k > 0.
        r.normal = std::conj(c);
        r.offset = k / 2.0;
        return r;
    }
    // With c = 0 as well, the expression is the constant k, so the whole plane is on one side.
    r.stableEverywhere = k > 0.0;
    return r;
}

std::optional<GammaCircle> GainCircle(double g, double portMag, double otherMag, rf::Cplx c, const rf::TwoPort& s) {
    const double a21 = std::abs(s.s21);
    if (!(g > 0.0) || a21 == 0.0) {
        return std::nullopt;
    }
    const double delta = std::abs(s.s11 * s.s22 - s.s12 * s.s21);
    const double loopMag = std::abs(s.s12 * s.s21);
    // This is 2K·|S12·S21| written out, so a device with S12·S21 = 0 needs no K.
    const double twoKLoop = 1.0 - Sq(portMag) - Sq(otherMag) + Sq(delta);
    const double gn = g / Sq(a21);
    const double denominator = 1.0 + gn * (Sq(portMag) - Sq(delta));
    const double radicand = 1.0 - twoKLoop * gn + Sq(loopMag) * Sq(gn);
    // A negative radicand means the gain cannot be reached; a zero denominator turns the circle
    // into a line.
    if (denominator == 0.0 || radicand < 0.0) {
        return std::nullopt;
    }
    // Example for the available gain with S11 = 0.5, S22 = S12 = 0, |S21| = 2 and g = 4: gn = 1,
    // denominator 1.25, radicand 0.25, centre 0.4, radius 0.4, a circle through ΓS = 0 and ΓS =
    // 0.8, both giving Ga = 4.
    const GammaCircle circle{gn * std::conj(c) / denominator, std::sqrt(radicand) / std::fabs(denominator)};
    if (!IsFinite(circle.center) || !std::isfinite(circle.radius)) {
        return std::nullopt;
    }
    return circle;
}

double FromDb(double db) { return std::pow(10.0, db / 10.0); }

bool DescribesDevice(const NoiseParams& p) {
    // |1 + Γopt| > 0 excludes Γopt = −1, where the formulas divide by zero.
    return p.rn > 0.0 && p.z0 > 0.0 && std::abs(1.0 + p.gammaOpt) > 0.0 && std::isfinite(p.nfMinDb);
}

}  // namespace

bool StabilityRegion::IsStable(rf::Cplx gamma) const {
    switch (shape) {
    case Shape::kCircle: {
        const double distance = std::abs(gamma - circle.center);
        return stableInside ? distance < circle.radius : distance > circle.radius;
    }
    case Shape::kLine: return (std::conj(normal) * gamma).real() < offset;
    case Shape::kNone: break;
    }
    return stableEverywhere;
}

StabilityRegion LoadStabilityRegion(const rf::TwoPort& s) {
    const rf::Cplx delta = s.s11 * s.s22 - s.s12 * s.s21;
    // This is the header's load-plane inequality with d = |S22|² − |Δ|², c = C2 and k = 1 −
    // |S11|²; the source function below swaps the ports.
    const double d = Sq(std::abs(s.s22)) - Sq(std::abs(delta));
    const rf::Cplx c2 = s.s22 - delta * std::conj(s.s11);
    return Region(d, c2, 1.0 - Sq(std::abs(s.s11)), std::abs(s.s12 * s.s21));
}

StabilityRegion SourceStabilityRegion(const rf::TwoPort& s) {
    const rf::Cplx delta = s.s11 * s.s22 - s.s12 * s.s21;
    const double d = Sq(std::abs(s.s11)) - Sq(std::abs(delta));
    const rf::Cplx c1 = s.s11 - delta * std::conj(s.s22);
    return Region(d, c1, 1.0 - Sq(std::abs(s.s22)), std::abs(s.s12 * s.s21));
}

std::optional<GammaCircle> AvailableGainCircle(const rf::TwoPort& s, double gain) {
    const rf::Cplx delta = s.s11 * s.s22 - s.s12 * s.s21;
    return GainCircle(gain, std::abs(s.s11), std::abs(s.s22), s.s11 - delta * std::conj(s.s22), s);
}

std::optional<GammaCircle> OperatingGainCircle(const rf::TwoPort& s, double gain) {
    const rf::Cplx delta = s.s11 * s.s22 - s.s12 * s.s21;
    return GainCircle(gain, std::abs(s.s22), std::abs(s.s11), s.s22 - delta * std::conj(s.s11), s);
}

std::optional<double> NoiseFigureDb(const NoiseParams& p, rf::Cplx gammaS) {
    // A ΓS on or outside the unit circle, or NaN, makes outside not positive and the result empty.
    const double outside = 1.0 - Sq(std::abs(gammaS));
    if (!DescribesDevice(p) || !(outside > 0.0)) {
        return std::nullopt;
    }
    // F is linear; at ΓS = Γopt the second term is 0, so the result is NFmin up to the rounding of
    // the dB round trip.
    const double f = FromDb(p.nfMinDb) + 4.0 * (p.rn / p.z0) * Sq(std::abs(gammaS - p.gammaOpt)) /
                                             (outside * Sq(std::abs(1.0 + p.gammaOpt)));
    const double db = 10.0 * std::log10(f);
    if (!std::isfinite(db)) {
        return std::nullopt;
    }
    return db;
}

std::optional<GammaCircle> NoiseCircle(const NoiseParams& p, double nfDb) {
    if (!DescribesDevice(p) || !(nfDb >= p.nfMinDb)) {
        return std::nullopt;
    }
    // n >= 0 because nfDb >= nfMinDb; nfDb = nfMinDb gives n = 0, a circle of radius 0 at Γopt.
    const double n = (FromDb(nfDb) - FromDb(p.nfMinDb)) * Sq(std::abs(1.0 + p.gammaOpt)) / (4.0 * (p.rn / p.z0));
    const double radicand = n * (n + 1.0 - Sq(std::abs(p.gammaOpt)));
    // The radicand is negative only when |Γopt|² > n + 1; the negated test also catches NaN.
    if (!(radicand >= 0.0)) {
        return std::nullopt;
    }
    const GammaCircle circle{p.gammaOpt / (1.0 + n), std::sqrt(radicand) / (1.0 + n)};
    if (!IsFinite(circle.center) || !std::isfinite(circle.radius)) {
        return std::nullopt;
    }
    return circle;
}

std::optional<rf::TwoPort> AddFeedback(const rf::TwoPort& s, rf::Cplx yf, double z0) {
    rf::TwoPort atZ0 = s;
    // The references are overwritten with z0, so s is taken as already being at z0, and
    // YByCayley's check for a shared reference passes whatever s carried.
    atZ0.reference = {z0, z0};
    const std::optional<rf::YMatrix> y = rf::YByCayley(atZ0);
    if (!y) {
        return std::nullopt;
    }
    return rf::SByCayley(rf::WithFeedback(*y, yf), z0);
}

BandStability AnalyzeBand(const std::vector<BandPoint>& band, const BandFeedback& yf, double z0) {
    BandStability result;
    bool inRun = false;
    for (const BandPoint& point : band) {
        std::optional<double> mu;
        const std::optional<rf::Cplx> y = yf(point.fMHz);
        // A frequency without an admittance, or whose conversion fails, keeps mu empty and so
        // counts as unstable below.
        if (const std::optional<rf::TwoPort> s = y ? AddFeedback(point.s, *y, z0) : std::nullopt) {
            mu = Analyze(*s).mu;
        }
        // The strict < keeps the first frequency of a tied minimum.
        if (mu && (!result.minMu || *mu < *result.minMu)) {
            result.minMu = mu;
            result.atMHz = point.fMHz;
        }
        // Example with μ = 1.2, 0.9, 0.8, 1.1 and none at 100, 200, 300, 400 and 500 MHz: the
        // ranges are [200, 300] and [500, 500].
        const bool unstable = !mu || !(*mu > 1.0);
        if (unstable && inRun) {
            result.unstableRangesMHz.back().second = point.fMHz;
        } else if (unstable) {
            result.unstableRangesMHz.emplace_back(point.fMHz, point.fMHz);
        }
        inRun = unstable;
    }
    return result;
}

BandStability AnalyzeBand(const std::vector<BandPoint>& band, rf::Cplx yf, double z0) {
    return AnalyzeBand(
        band, [yf](double) { return std::optional<rf::Cplx>(yf); }, z0);
}

}  // namespace adatta::stability
