/*
 * Computes the stability and gain figures of one two-port from its S-parameters. Analyze derives
 * Δ, B1, B2, C1 and C2 once and fills each optional figure, taking K and μ from KAndMu so both
 * report the same bits. It gets the stability verdict from IsUnconditionallyStable, and MAG and
 * the matched reflections are filled only once that verdict is true. Each division is guarded by
 * its denominator, and Finite turns any overflow into an empty figure.
 */
#include "engine/Stability.h"

#include <cmath>

namespace adatta::stability {
namespace {

bool IsFinite(rf::Cplx z) { return std::isfinite(z.real()) && std::isfinite(z.imag()); }

std::optional<double> Finite(double x) {
    if (!std::isfinite(x)) {
        return std::nullopt;
    }
    return x;
}

double Sq(double x) { return std::pow(x, 2); }

// The root of C·Γ² − B·Γ + C* = 0 taken with −sgn(B) before the square root, written as
// 2·C*/(B + sgn(B)·√(B² − 4|C|²)) so that a small C loses nothing and C = 0 gives Γ = 0.
std::optional<rf::Cplx> MatchedReflection(double b, rf::Cplx c) {
    // A discriminant that rounding leaves just below 0 is taken as 0, so the square root never
    // gives NaN.
    const double discriminant = Sq(b) - 4 * Sq(std::abs(c));
    const double root = std::sqrt(std::fmax(discriminant, 0.0));
    // Adding the root with B's sign keeps |denominator| >= |B|, so nothing cancels: B = 2, |C| =
    // 0.5 gives root √3 ≈ 1.732, denominator 3.732, Γ ≈ 0.536·C*.
    const double denominator = b >= 0 ? b + root : b - root;
    // Only B = 0 reaches this, since the clamped root is then 0 as well.
    if (denominator == 0.0) {
        return std::nullopt;
    }
    const rf::Cplx gamma = 2.0 * std::conj(c) / denominator;
    if (!IsFinite(gamma)) {
        return std::nullopt;
    }
    return gamma;
}

}  // namespace

bool IsUnconditionallyStable(const rf::TwoPort& s) {
    const double a11 = std::abs(s.s11);
    const double a22 = std::abs(s.s22);
    const rf::Cplx loop = s.s12 * s.s21;
    // With S12·S21 exactly 0 the μ denominator becomes |S22|·|1 − |S11|²|, which vanishes for S22
    // = 0, so the verdict is taken from the magnitudes instead.
    if (loop == rf::Cplx(0.0, 0.0)) {
        return a11 < 1.0 && a22 < 1.0;
    }
    const rf::Cplx delta = s.s11 * s.s22 - loop;
    const double numerator = 1.0 - Sq(a11);
    // Here |S12·S21| > 0, so the denominator is positive and only overflow can spoil mu.
    const double denominator = std::abs(s.s22 - delta * std::conj(s.s11)) + std::abs(loop);
    const double mu = numerator / denominator;
    // A NaN compares false, so an overflowing device is never called stable.
    return mu > 1.0;
}

KMu KAndMu(const rf::TwoPort& s) {
    KMu out;
    const double a11 = std::abs(s.s11);
    const double a22 = std::abs(s.s22);
    const rf::Cplx loop = s.s12 * s.s21;
    const double loopMag = std::abs(loop);
    const rf::Cplx delta = s.s11 * s.s22 - loop;
    const double d2 = Sq(std::abs(delta));
    if (loopMag > 0.0) {
        // K is left empty when S12·S21 = 0 rather than made infinite.
        out.K = Finite((1.0 - Sq(a11) - Sq(a22) + d2) / (2.0 * loopMag));
    }
    const double muDenominator = std::abs(s.s22 - delta * std::conj(s.s11)) + loopMag;
    if (muDenominator > 0.0) {
        out.mu = Finite((1.0 - Sq(a11)) / muDenominator);
    }
    return out;
}

Figures Analyze(const rf::TwoPort& s) {
    Figures f;
    const double a11 = std::abs(s.s11);
    const double a22 = std::abs(s.s22);
    const rf::Cplx loop = s.s12 * s.s21;
    const double loopMag = std::abs(loop);
    const rf::Cplx delta = s.s11 * s.s22 - loop;
    const double deltaMag = std::abs(delta);
    // A non-finite Δ leaves delta empty, but the figures below still use it and rely on Finite to
    // drop what it spoils.
    if (IsFinite(delta)) {
        f.delta = delta;
    }
    f.deltaMag = Finite(deltaMag);
    const double d2 = Sq(deltaMag);
    const double b1 = 1.0 + Sq(a11) - Sq(a22) - d2;
    const double b2 = 1.0 + Sq(a22) - Sq(a11) - d2;
    f.B1 = Finite(b1);
    f.B2 = Finite(b2);
    const rf::Cplx c1 = s.s11 - delta * std::conj(s.s22);
    const rf::Cplx c2 = s.s22 - delta * std::conj(s.s11);

    const KMu kmu = KAndMu(s);
    f.K = kmu.K;
    f.mu = kmu.mu;
    const double muPrimeDenominator = std::abs(c1) + loopMag;
    if (muPrimeDenominator > 0.0) {
        f.muPrime = Finite((1.0 - Sq(a22)) / muPrimeDenominator);
    }
    const double a12 = std::abs(s.s12);
    if (a12 > 0.0) {
        f.MSG = Finite(std::abs(s.s21) / a12);
    }
    // fabs keeps U non-negative when exactly one of |S11|, |S22| exceeds 1; the != 0 guard empties
    // it when either is 1.
    const double unilateralDenominator = (1.0 - Sq(a11)) * (1.0 - Sq(a22));
    if (unilateralDenominator != 0.0) {
        f.U = Finite(std::abs(s.s11 * s.s12 * s.s21 * s.s22) / std::fabs(unilateralDenominator));
    }

    f.unconditionallyStable = IsUnconditionallyStable(s);
    // Only an exact zero S12 counts; unilateralKSign stays 0 when the denominator is 0.
    f.unilateral = s.s12 == rf::Cplx(0.0, 0.0) && s.s21 != rf::Cplx(0.0, 0.0);
    if (f.unilateral) {
        if (unilateralDenominator > 0.0) {
            f.unilateralKSign = 1;
        } else if (unilateralDenominator < 0.0) {
            f.unilateralKSign = -1;
        }
    }
    if (f.unconditionallyStable) {
        // Both present means S12·S21 != 0; K = 1.25 gives √(1.5625 − 1) = 0.75, so MAG = MSG/2.
        if (f.MSG && f.K) {
            // K − √(K² − 1) written as 1/(K + √(K² − 1)), which keeps its digits for a large K.
            f.MAG = Finite(*f.MSG / (*f.K + std::sqrt(std::fmax(Sq(*f.K) - 1.0, 0.0))));
        } else if (loopMag == 0.0 && s.s21 != rf::Cplx(0.0, 0.0)) {
            // The limit of the above as S12 goes to 0, where |S11| < 1 and |S22| < 1 keep it finite.
            f.MAG = Finite(Sq(std::abs(s.s21)) / unilateralDenominator);
        }
        f.gammaMS = MatchedReflection(b1, c1);
        f.gammaML = MatchedReflection(b2, c2);
    }
    return f;
}

std::optional<double> ToDecibels(std::optional<double> linear) {
    // The negated test also rejects NaN.
    if (!linear || !(*linear > 0.0)) {
        return std::nullopt;
    }
    return Finite(10.0 * std::log10(*linear));
}

}  // namespace adatta::stability
