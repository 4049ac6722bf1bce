#include "engine/Stability.h"

#include <cmath>

namespace adatta::stability {
namespace {

bool IsFinite(Cx z) { return std::isfinite(z.real()) && std::isfinite(z.imag()); }

std::optional<double> Finite(double x) {
    if (!std::isfinite(x)) {
        return std::nullopt;
    }
    return x;
}

double Sq(double x) { return std::pow(x, 2); }

// Inverse of a 2x2 complex matrix [[a, b], [c, d]] times another, (I ∓ M)(I ± M)⁻¹ in both
// conversions; empty when singular.
struct Matrix {
    Cx a, b, c, d;
};

std::optional<Matrix> Inverse(const Matrix& m) {
    const Cx det = m.a * m.d - m.b * m.c;
    if (det == Cx(0.0, 0.0) || !IsFinite(det)) {
        return std::nullopt;
    }
    return Matrix{m.d / det, -m.b / det, -m.c / det, m.a / det};
}

Matrix Product(const Matrix& x, const Matrix& y) {
    return {x.a * y.a + x.b * y.c, x.a * y.b + x.b * y.d, x.c * y.a + x.d * y.c, x.c * y.b + x.d * y.d};
}

bool IsFinite(const Matrix& m) { return IsFinite(m.a) && IsFinite(m.b) && IsFinite(m.c) && IsFinite(m.d); }

// (I − M)(I + M)⁻¹, the map both conversions share.
std::optional<Matrix> Cayley(const Matrix& m) {
    const Cx one(1.0, 0.0);
    const std::optional<Matrix> inverse = Inverse({one + m.a, m.b, m.c, one + m.d});
    if (!inverse) {
        return std::nullopt;
    }
    const Matrix result = Product({one - m.a, -m.b, -m.c, one - m.d}, *inverse);
    if (!IsFinite(result)) {
        return std::nullopt;
    }
    return result;
}

// The root of C·Γ² − B·Γ + C* = 0 taken with −sgn(B) before the square root, written as
// 2·C*/(B + sgn(B)·√(B² − 4|C|²)) so that a small C loses nothing and C = 0 gives Γ = 0.
std::optional<Cx> MatchedReflection(double b, Cx c) {
    const double discriminant = Sq(b) - 4 * Sq(std::abs(c));
    const double root = std::sqrt(std::fmax(discriminant, 0.0));
    const double denominator = b >= 0 ? b + root : b - root;
    if (denominator == 0.0) {
        return std::nullopt;
    }
    const Cx gamma = 2.0 * std::conj(c) / denominator;
    if (!IsFinite(gamma)) {
        return std::nullopt;
    }
    return gamma;
}

}  // namespace

std::optional<YParams> ToY(const SParams& s, double z0) {
    const std::optional<Matrix> y = Cayley({s.s11, s.s12, s.s21, s.s22});
    if (!y || !(z0 > 0.0)) {
        return std::nullopt;
    }
    const YParams result{y->a / z0, y->b / z0, y->c / z0, y->d / z0};
    if (!IsFinite(Matrix{result.y11, result.y12, result.y21, result.y22})) {
        return std::nullopt;
    }
    return result;
}

std::optional<SParams> ToS(const YParams& y, double z0) {
    const Matrix normalised{z0 * y.y11, z0 * y.y12, z0 * y.y21, z0 * y.y22};
    if (!IsFinite(normalised)) {
        return std::nullopt;
    }
    const std::optional<Matrix> s = Cayley(normalised);
    if (!s) {
        return std::nullopt;
    }
    return SParams{s->a, s->b, s->c, s->d};
}

YParams WithFeedback(const YParams& y, Cx yf) { return {y.y11 + yf, y.y12 - yf, y.y21 - yf, y.y22 + yf}; }

bool IsUnconditionallyStable(const SParams& s) {
    const double a11 = std::abs(s.s11);
    const double a22 = std::abs(s.s22);
    const Cx loop = s.s12 * s.s21;
    if (loop == Cx(0.0, 0.0)) {
        return a11 < 1.0 && a22 < 1.0;
    }
    const Cx delta = s.s11 * s.s22 - loop;
    const double numerator = 1.0 - Sq(a11);
    const double denominator = std::abs(s.s22 - delta * std::conj(s.s11)) + std::abs(loop);
    const double mu = numerator / denominator;
    // A NaN compares false, so an overflowing device is never called stable.
    return mu > 1.0;
}

Figures Analyze(const SParams& s) {
    Figures f;
    const double a11 = std::abs(s.s11);
    const double a22 = std::abs(s.s22);
    const Cx loop = s.s12 * s.s21;
    const double loopMag = std::abs(loop);
    f.delta = s.s11 * s.s22 - loop;
    f.deltaMag = std::abs(f.delta);
    const double d2 = Sq(f.deltaMag);
    f.B1 = 1.0 + Sq(a11) - Sq(a22) - d2;
    f.B2 = 1.0 + Sq(a22) - Sq(a11) - d2;
    const Cx c1 = s.s11 - f.delta * std::conj(s.s22);
    const Cx c2 = s.s22 - f.delta * std::conj(s.s11);

    if (loopMag > 0.0) {
        f.K = Finite((1.0 - Sq(a11) - Sq(a22) + d2) / (2.0 * loopMag));
    }
    const double muDenominator = std::abs(c2) + loopMag;
    if (muDenominator > 0.0) {
        f.mu = Finite((1.0 - Sq(a11)) / muDenominator);
    }
    const double muPrimeDenominator = std::abs(c1) + loopMag;
    if (muPrimeDenominator > 0.0) {
        f.muPrime = Finite((1.0 - Sq(a22)) / muPrimeDenominator);
    }
    const double a12 = std::abs(s.s12);
    if (a12 > 0.0) {
        f.MSG = Finite(std::abs(s.s21) / a12);
    }
    const double unilateralDenominator = (1.0 - Sq(a11)) * (1.0 - Sq(a22));
    if (unilateralDenominator != 0.0) {
        f.U = Finite(std::abs(s.s11 * s.s12 * s.s21 * s.s22) / std::fabs(unilateralDenominator));
    }

    f.unconditionallyStable = IsUnconditionallyStable(s);
    f.unilateral = s.s12 == Cx(0.0, 0.0) && s.s21 != Cx(0.0, 0.0);
    if (f.unilateral) {
        if (unilateralDenominator > 0.0) {
            f.unilateralKSign = 1;
        } else if (unilateralDenominator < 0.0) {
            f.unilateralKSign = -1;
        }
    }
    if (f.unconditionallyStable) {
        if (f.MSG && f.K) {
            // K − √(K² − 1) written as 1/(K + √(K² − 1)), which keeps its digits for a large K.
            f.MAG = Finite(*f.MSG / (*f.K + std::sqrt(std::fmax(Sq(*f.K) - 1.0, 0.0))));
        } else if (loopMag == 0.0 && s.s21 != Cx(0.0, 0.0)) {
            // The limit of the above as S12 goes to 0, where |S11| < 1 and |S22| < 1 keep it finite.
            f.MAG = Finite(Sq(std::abs(s.s21)) / unilateralDenominator);
        }
        f.gammaMS = MatchedReflection(f.B1, c1);
        f.gammaML = MatchedReflection(f.B2, c2);
    }
    return f;
}

std::optional<double> ToDecibels(std::optional<double> linear) {
    if (!linear || !(*linear > 0.0)) {
        return std::nullopt;
    }
    return Finite(10.0 * std::log10(*linear));
}

}  // namespace adatta::stability
