/*
 * Converts a two-port's noise between noise parameters and a chain correlation matrix, gives the
 * noise factor for a source admittance, and cascades noisy two-ports. The transistor with feedback
 * is built by moving its matrix to admittance form, adding the feedback element's thermal noise,
 * and returning to chain form through the whole's ABCD. Transformed computes T P T^H on a
 * Hermitian matrix stored as its upper triangle. Figures and circles by reflection go to the
 * stability module through Legacy. TransistorNoise holds either a fixed parameter set or a
 * per-frequency function.
 */
#include "engine/Noise.h"

#include <cmath>
#include <utility>

namespace adatta::rf {
namespace {

double Sq(double x) { return std::pow(x, 2); }
double Norm(Cplx z) { return Sq(z.real()) + Sq(z.imag()); }
bool Finite(Cplx z) { return std::isfinite(z.real()) && std::isfinite(z.imag()); }
bool Finite(const ChainNoise& c) { return std::isfinite(c.vv) && Finite(c.vi) && std::isfinite(c.ii); }

// A Hermitian 2 x 2 matrix [[p11, p12], [p12*, p22]] in any form, and T P T^H.
struct Hermitian {
    double p11 = 0.0;
    // Only the upper off-diagonal entry is kept, since the lower one is its conjugate; the
    // diagonal is real.
    Cplx p12;
    double p22 = 0.0;
};

struct Matrix {
    Cplx t11, t12, t21, t22;
};

// Each diagonal term is |t|^2-weighted p11 and p22 plus twice the real part of one cross term, so
// the result stays real on the diagonal; the off-diagonal term is the full (T P T^H)12.
Hermitian Transformed(const Matrix& t, const Hermitian& p) {
    return {p.p11 * Norm(t.t11) + p.p22 * Norm(t.t12) + 2.0 * (t.t11 * p.p12 * std::conj(t.t12)).real(),
            p.p11 * t.t11 * std::conj(t.t21) + t.t12 * std::conj(p.p12) * std::conj(t.t21) +
                t.t11 * p.p12 * std::conj(t.t22) + p.p22 * t.t12 * std::conj(t.t22),
            p.p11 * Norm(t.t21) + p.p22 * Norm(t.t22) + 2.0 * (t.t21 * p.p12 * std::conj(t.t22)).real()};
}

Hermitian Of(const ChainNoise& c) { return {c.vv, c.vi, c.ii}; }
ChainNoise ChainForm(const Hermitian& p) { return {p.p11, p.p12, p.p22}; }

double FromDb(double db) { return std::pow(10.0, db / 10.0); }

// An empty Γopt becomes 0 here, but every caller has already passed ChainOf and excluded Rn = 0,
// so a Γopt is always present by then.
stability::NoiseParams Legacy(const NoiseParameters& p) {
    return {p.nfMinDb, p.gammaOpt.value_or(Cplx{}), p.rnOhm, p.referenceOhm};
}

}  // namespace

std::optional<ChainNoise> ChainOf(const NoiseParameters& p) {
    // The !(x >= 0) and !(x > 0) forms also reject NaN.
    if (!(p.nfMinDb >= 0.0) || !std::isfinite(p.nfMinDb) || !(p.rnOhm >= 0.0) || !std::isfinite(p.rnOhm) ||
        !(p.referenceOhm > 0.0) || !std::isfinite(p.referenceOhm)) {
        return std::nullopt;
    }
    // For example, NFmin = 1 dB gives an excess of about 0.259.
    const double excess = FromDb(p.nfMinDb) - 1.0;
    // With Rn = 0 only C12 = Fmin - 1 is left and Γopt is never read, so parameters without one
    // are accepted.
    if (p.rnOhm == 0.0) {
        return ChainNoise{0.0, excess, 0.0};
    }
    // Γopt = -1 is refused because AdmittanceOf divides by 1 + Γopt.
    if (!p.gammaOpt || !Finite(*p.gammaOpt) || !(std::abs(*p.gammaOpt) <= 1.0) || *p.gammaOpt == Cplx(-1.0)) {
        return std::nullopt;
    }
    const Cplx yopt = AdmittanceOf(*p.gammaOpt, p.referenceOhm);
    const ChainNoise c{2.0 * p.rnOhm, excess - 2.0 * p.rnOhm * std::conj(yopt), 2.0 * p.rnOhm * Norm(yopt)};
    if (!Finite(c)) {
        return std::nullopt;
    }
    return c;
}

std::optional<NoiseParameters> ParametersOf(const ChainNoise& c, double referenceOhm) {
    if (!Finite(c) || !(c.vv >= 0.0) || !(referenceOhm > 0.0)) {
        return std::nullopt;
    }
    NoiseParameters p;
    p.referenceOhm = referenceOhm;
    // Worked example: Rn = 10, Γopt = 0 at 50 ohm gives vv = 20, vi = excess - 0.4, ii = 0.008.
    // The inverse then gives Bopt = 0, radicand 0.0004, Gopt = 0.02, and Fmin = 1 + excess.
    p.rnOhm = c.vv / 2.0;
    double fmin = 1.0 + c.vi.real();
    if (c.vv > 0.0) {
        const double bopt = c.vi.imag() / c.vv;
        const double radicand = c.ii / c.vv - Sq(bopt);
        // A negative radicand (C22/C11 below Bopt^2) or NaN means no source admittance minimises
        // the noise.
        if (!(radicand >= 0.0)) {
            return std::nullopt;
        }
        const double gopt = std::sqrt(radicand);
        fmin += c.vv * gopt;
        p.gammaOpt = ReflectionOf({gopt, bopt}, referenceOhm);
        if (!Finite(*p.gammaOpt)) {
            return std::nullopt;
        }
    }
    // FactorToDb refuses an fmin that is not positive.
    const std::optional<double> db = FactorToDb(fmin);
    if (!db) {
        return std::nullopt;
    }
    p.nfMinDb = *db;
    return p;
}

std::optional<double> NoiseFactor(const ChainNoise& c, Cplx ys) {
    const double gs = ys.real();
    // The source's own noise 2 Gs is the denominator, so Gs <= 0 or NaN gives no factor.
    if (!(gs > 0.0)) {
        return std::nullopt;
    }
    // With the matrix traced above and ys = 0.02 (50 ohm), the numerator is 0.008 + 0.008 + 0.04
    // (excess - 0.4) = 0.04 excess, so F = 1 + excess = Fmin, as a source at Γopt should give.
    const double f = 1.0 + (c.ii + Norm(ys) * c.vv + 2.0 * (ys * c.vi).real()) / (2.0 * gs);
    if (!std::isfinite(f)) {
        return std::nullopt;
    }
    return f;
}

ChainNoise Cascade(const ChainNoise& first, const Abcd& firstAbcd, const ChainNoise& second) {
    // The ABCD entries fill T row by row, so the second's matrix is referred to the first's input.
    const Hermitian referred = Transformed({firstAbcd.a, firstAbcd.b, firstAbcd.c, firstAbcd.d}, Of(second));
    return {first.vv + referred.p11, first.vi + referred.p12, first.ii + referred.p22};
}

std::optional<NoisyTwoPort> TransistorWithFeedback(const TwoPort& s, Cplx yf, const NoiseParameters& p) {
    const std::optional<ChainNoise> device = ChainOf(p);
    if (!device) {
        return std::nullopt;
    }
    NoisyTwoPort out{TransistorAbcd(s, yf), *device};
    // Without feedback, the device's chain matrix is already the whole's noise.
    if (yf != Cplx(0.0)) {
        const std::optional<YMatrix> y = YByClosedForm(s);
        if (!y) {
            return std::nullopt;
        }
        // In admittance form the element between the ports adds its own noise; back to the chain form
        // through the whole's ABCD.
        Hermitian admittance = Transformed({-y->y11, 1.0, -y->y21, 0.0}, Of(*device));
        // Only Re yf contributes. A purely reactive yf adds zero here but still takes the matrix
        // through both changes of form.
        const double g = 2.0 * yf.real();
        admittance.p11 += g;
        admittance.p12 -= g;
        admittance.p22 += g;
        // The way back uses the whole's ABCD, feedback included, not the device's alone.
        out.noise = ChainForm(Transformed({0.0, out.abcd.b, 1.0, out.abcd.d}, admittance));
    }
    if (!IsFinite(out.abcd) || !Finite(out.noise)) {
        return std::nullopt;
    }
    return out;
}

// Γ = 0 gives 1/R0; the result is the inverse of ReflectionOf.
Cplx AdmittanceOf(Cplx gamma, double referenceOhm) { return (1.0 - gamma) / ((1.0 + gamma) * referenceOhm); }

Cplx ReflectionOf(Cplx admittance, double referenceOhm) {
    const Cplx y = admittance * referenceOhm;
    return (1.0 - y) / (1.0 + y);
}

std::optional<double> NoiseFigureDb(const NoiseParameters& p, Cplx gammaS) {
    // |Γs| = 1 is refused as well, since the reflection formula divides by 1 - |Γs|^2.
    if (!ChainOf(p) || !(std::abs(gammaS) < 1.0)) {
        return std::nullopt;
    }
    // Returning here keeps Legacy, and its zero Γopt, out of the Rn = 0 case.
    if (p.rnOhm == 0.0) {
        return p.nfMinDb;
    }
    return stability::NoiseFigureDb(Legacy(p), gammaS);
}

std::optional<double> FactorToDb(std::optional<double> factor) {
    if (!factor || !(*factor > 0.0)) {
        return std::nullopt;
    }
    const double db = 10.0 * std::log10(*factor);
    if (!std::isfinite(db)) {
        return std::nullopt;
    }
    return db;
}

std::optional<stability::GammaCircle> NoiseFigureCircle(const NoiseParameters& p, double nfDb) {
    if (!ChainOf(p) || p.rnOhm == 0.0) {
        return std::nullopt;
    }
    return stability::NoiseCircle(Legacy(p), nfDb);
}

// Held and Of each fill one member. At prefers the held set, and a default-built object has
// neither, so At gives empty.
TransistorNoise TransistorNoise::Held(const NoiseParameters& p) {
    TransistorNoise noise;
    noise.m_held = p;
    return noise;
}

TransistorNoise TransistorNoise::Of(Source source) {
    TransistorNoise noise;
    noise.m_source = std::move(source);
    return noise;
}

}  // namespace adatta::rf
