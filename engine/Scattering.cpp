/*
 * Converts two-port data among S, Y, Z, H, G and ABCD forms, renormalises S to new real port
 * references and interpolates tabulated S over frequency. The internal work is done on the plain
 * M2 matrix; each optional result is empty where a determinant is zero or any entry is not finite.
 * Y comes either through the Cayley map or through a closed form, and TransistorAbcd chains the
 * closed form, the feedback admittance and the ABCD conversion with no check, leaving the result
 * for the caller to test with IsFinite.
 */
#include "engine/Scattering.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

namespace adatta::rf {
namespace {

// Neither part infinite nor NaN: one compare each, since NaN compares false.
bool IsFinite(Cplx z) {
    // fabs of NaN compares false against max, and infinity exceeds it, so one test per part
    // rejects both.
    constexpr double kMax = std::numeric_limits<double>::max();
    return std::fabs(z.real()) <= kMax && std::fabs(z.imag()) <= kMax;
}

// A 2x2 complex matrix in the plain form the conversions work on.
struct M2 {
    Cplx a11, a12, a21, a22;
};

bool IsFinite(const M2& x) { return IsFinite(x.a11) && IsFinite(x.a12) && IsFinite(x.a21) && IsFinite(x.a22); }

M2 Mul(const M2& x, const M2& y) {
    return {x.a11 * y.a11 + x.a12 * y.a21, x.a11 * y.a12 + x.a12 * y.a22, x.a21 * y.a11 + x.a22 * y.a21,
            x.a21 * y.a12 + x.a22 * y.a22};
}

std::optional<M2> Inverse(const M2& x) {
    const Cplx det = x.a11 * x.a22 - x.a12 * x.a21;
    // A zero or non-finite determinant would make every entry of the inverse infinite or NaN.
    if (det == Cplx(0.0, 0.0) || !IsFinite(det)) {
        return std::nullopt;
    }
    return M2{x.a22 / det, -x.a12 / det, -x.a21 / det, x.a11 / det};
}

std::optional<TwoPort> FiniteS(const M2& s, std::array<double, 2> reference) {
    if (!IsFinite(s)) {
        return std::nullopt;
    }
    return TwoPort{s.a11, s.a12, s.a21, s.a22, reference};
}

// (I - M)(I + M)^-1, the map both of the stability figures' conversions share.
std::optional<M2> Cayley(const M2& m) {
    const Cplx one(1.0, 0.0);
    // I + M is singular, for example, when s11 = s22 = -1 and s12 s21 = 0, and the map then has no
    // value.
    const std::optional<M2> inverse = Inverse({one + m.a11, m.a12, m.a21, one + m.a22});
    if (!inverse) {
        return std::nullopt;
    }
    // (I - M) and (I + M)^-1 commute, both being functions of M, so the order of this product does
    // not change the result.
    const M2 result = Mul({one - m.a11, -m.a12, -m.a21, one - m.a22}, *inverse);
    if (!IsFinite(result)) {
        return std::nullopt;
    }
    return result;
}

// D X D^-1 for D = diag(d1, d2).
M2 Similar(const M2& x, double d1, double d2) { return {x.a11, x.a12 * (d1 / d2), x.a21 * (d2 / d1), x.a22}; }

// The Touchstone reader's power-wave forms, unchecked.
std::optional<M2> SFromZ(const M2& z, double r1, double r2) {
    // S = F (Z - R)(Z + R)^-1 F^-1 with F = diag(1 / (2 sqrt r)); Similar uses only the ratio of
    // the two scales, so r1 = 50 and r2 = 200 double s12 and halve s21.
    const M2 minus{z.a11 - r1, z.a12, z.a21, z.a22 - r2};
    const std::optional<M2> plus = Inverse(M2{z.a11 + r1, z.a12, z.a21, z.a22 + r2});
    if (!plus) {
        return std::nullopt;
    }
    return Similar(Mul(minus, *plus), 1.0 / (2.0 * std::sqrt(r1)), 1.0 / (2.0 * std::sqrt(r2)));
}

std::optional<M2> SFromY(const M2& y, double r1, double r2) {
    // Scaling the rows of Y by r1 and r2 forms R Y, and (I - R Y)(I + R Y)^-1 is S before the same
    // power-wave scaling as SFromZ.
    const M2 zry{r1 * y.a11, r1 * y.a12, r2 * y.a21, r2 * y.a22};
    const M2 minus{1.0 - zry.a11, -zry.a12, -zry.a21, 1.0 - zry.a22};
    const std::optional<M2> plus = Inverse(M2{1.0 + zry.a11, zry.a12, zry.a21, 1.0 + zry.a22});
    if (!plus) {
        return std::nullopt;
    }
    return Similar(Mul(minus, *plus), 1.0 / (2.0 * std::sqrt(r1)), 1.0 / (2.0 * std::sqrt(r2)));
}

const Cplx kZero(0.0, 0.0);

[[gnu::always_inline]] inline YMatrix ClosedFormY(const TwoPort& s) {
    // Only port 1's reference is read, so both ports are taken to share it; YByClosedForm checks
    // that before calling.
    const double ro = s.reference[0];
    const Cplx loop = s.s12 * s.s21;
    const Cplx den = ((1.0 + s.s11) * (1.0 + s.s22) - loop) * ro;
    return {((1.0 - s.s11) * (1.0 + s.s22) + loop) / den, -2.0 * s.s12 / den, -2.0 * s.s21 / den,
            ((1.0 + s.s11) * (1.0 - s.s22) + loop) / den};
}

[[gnu::always_inline]] inline Abcd AbcdOfYUnchecked(const YMatrix& y) {
    const Cplx detY = y.y11 * y.y22 - y.y12 * y.y21;
    // Every entry divides by y21, so y21 = 0 gives non-finite entries, which AbcdOfY rejects.
    return {-y.y22 / y.y21, -1.0 / y.y21, -detY / y.y21, -y.y11 / y.y21};
}

}  // namespace

bool IsFinite(const TwoPort& s) { return IsFinite(s.s11) && IsFinite(s.s12) && IsFinite(s.s21) && IsFinite(s.s22); }

bool IsFinite(const Abcd& m) { return IsFinite(m.a) && IsFinite(m.b) && IsFinite(m.c) && IsFinite(m.d); }

std::optional<YMatrix> YByCayley(const TwoPort& s) {
    const double z0 = s.reference[0];
    // The Cayley route needs one z0 for both ports.
    if (s.reference[1] != z0) {
        return std::nullopt;
    }
    const std::optional<M2> y = Cayley({s.s11, s.s12, s.s21, s.s22});
    // The test written as !(z0 > 0) also rejects a NaN reference.
    if (!y || !(z0 > 0.0)) {
        return std::nullopt;
    }
    // The Cayley map of S gives Y times z0, so dividing by z0 restores siemens.
    const M2 result{y->a11 / z0, y->a12 / z0, y->a21 / z0, y->a22 / z0};
    if (!IsFinite(result)) {
        return std::nullopt;
    }
    return YMatrix{result.a11, result.a12, result.a21, result.a22};
}

std::optional<TwoPort> SByCayley(const YMatrix& y, double z0) {
    const M2 normalised{z0 * y.y11, z0 * y.y12, z0 * y.y21, z0 * y.y22};
    if (!IsFinite(normalised)) {
        return std::nullopt;
    }
    const std::optional<M2> s = Cayley(normalised);
    if (!s) {
        return std::nullopt;
    }
    return TwoPort{s->a11, s->a12, s->a21, s->a22, {z0, z0}};
}

std::optional<YMatrix> YByClosedForm(const TwoPort& s) {
    if (s.reference[1] != s.reference[0]) {
        return std::nullopt;
    }
    const YMatrix y = ClosedFormY(s);
    if (!IsFinite(M2{y.y11, y.y12, y.y21, y.y22})) {
        return std::nullopt;
    }
    return y;
}

// An admittance yf between input and output adds to both self terms and subtracts from both
// transfer terms: y12 = 0 with yf = 0.01 S becomes -0.01 S.
YMatrix WithFeedback(const YMatrix& y, Cplx yf) { return {y.y11 + yf, y.y12 - yf, y.y21 - yf, y.y22 + yf}; }

std::optional<Abcd> AbcdOfY(const YMatrix& y) {
    const Abcd m = AbcdOfYUnchecked(y);
    if (!IsFinite(m)) {
        return std::nullopt;
    }
    return m;
}

std::optional<TwoPort> SOfAbcd(const Abcd& m, std::array<double, 2> reference) {
    const double r1 = reference[0];
    const double r2 = reference[1];
    // dn is the shared denominator; s12 carries det(ABCD), which is 1 for a reciprocal network,
    // making s12 equal to s21 there.
    const Cplx dn = m.a * r2 + m.b + m.c * (r1 * r2) + m.d * r1;
    const double root = std::sqrt(r1 * r2);
    const TwoPort s{(m.a * r2 + m.b - m.c * (r1 * r2) - m.d * r1) / dn, 2.0 * (m.a * m.d - m.b * m.c) * root / dn,
                    2.0 * root / dn, (-m.a * r2 + m.b - m.c * (r1 * r2) + m.d * r1) / dn, reference};
    if (!IsFinite(s)) {
        return std::nullopt;
    }
    return s;
}

std::optional<Abcd> AbcdOfS(const TwoPort& s) {
    const double r1 = s.reference[0];
    const double r2 = s.reference[1];
    const Cplx loop = s.s12 * s.s21;
    // n is zero when s21 is zero, and the divisions then give non-finite entries that the check
    // below rejects.
    const Cplx n = 2.0 * s.s21 * std::sqrt(r1 * r2);
    const Abcd m{((r1 + s.s11 * r1) * (1.0 - s.s22) + loop * r1) / n,
                 ((r1 + s.s11 * r1) * (r2 + s.s22 * r2) - loop * (r1 * r2)) / n,
                 ((1.0 - s.s11) * (1.0 - s.s22) - loop) / n, ((1.0 - s.s11) * (r2 + s.s22 * r2) + loop * r2) / n};
    if (!IsFinite(m)) {
        return std::nullopt;
    }
    return m;
}

std::optional<TwoPort> SOfZ(const ZMatrix& z, std::array<double, 2> reference) {
    const std::optional<M2> s = SFromZ({z.z11, z.z12, z.z21, z.z22}, reference[0], reference[1]);
    return s ? FiniteS(*s, reference) : std::nullopt;
}

std::optional<TwoPort> SOfY(const YMatrix& y, std::array<double, 2> reference) {
    const std::optional<M2> s = SFromY({y.y11, y.y12, y.y21, y.y22}, reference[0], reference[1]);
    return s ? FiniteS(*s, reference) : std::nullopt;
}

std::optional<TwoPort> SOfH(const HMatrix& h, std::array<double, 2> reference) {
    const Cplx det = h.h11 * h.h22 - h.h12 * h.h21;
    std::optional<M2> s;
    // H maps to Z only through 1 / h22 and to Y only through 1 / h11; with both zero no form
    // exists and the result is empty.
    if (h.h22 != kZero) {
        s = SFromZ({det / h.h22, h.h12 / h.h22, -h.h21 / h.h22, 1.0 / h.h22}, reference[0], reference[1]);
    } else if (h.h11 != kZero) {
        s = SFromY({1.0 / h.h11, -h.h12 / h.h11, h.h21 / h.h11, det / h.h11}, reference[0], reference[1]);
    }
    return s ? FiniteS(*s, reference) : std::nullopt;
}

std::optional<TwoPort> SOfG(const GMatrix& g, std::array<double, 2> reference) {
    const Cplx det = g.g11 * g.g22 - g.g12 * g.g21;
    std::optional<M2> s;
    // G mirrors H: Z needs g11 nonzero, Y needs g22 nonzero, and both zero gives no result.
    if (g.g11 != kZero) {
        s = SFromZ({1.0 / g.g11, -g.g12 / g.g11, g.g21 / g.g11, det / g.g11}, reference[0], reference[1]);
    } else if (g.g22 != kZero) {
        s = SFromY({det / g.g22, g.g12 / g.g22, -g.g21 / g.g22, 1.0 / g.g22}, reference[0], reference[1]);
    }
    return s ? FiniteS(*s, reference) : std::nullopt;
}

std::optional<TwoPort> Renormalised(const TwoPort& s, std::array<double, 2> to) {
    const std::array<double, 2>& from = s.reference;
    // With real references the waves at the new reference are a' = k (a - rho b), b' = k (b - rho a).
    const double rho1 = (to[0] - from[0]) / (to[0] + from[0]);
    const double rho2 = (to[1] - from[1]) / (to[1] + from[1]);
    const double k1 = (from[0] + to[0]) / (2.0 * std::sqrt(from[0] * to[0]));
    const double k2 = (from[1] + to[1]) / (2.0 * std::sqrt(from[1] * to[1]));
    const M2 minus{s.s11 - rho1, s.s12, s.s21, s.s22 - rho2};
    const std::optional<M2> inverse =
        Inverse(M2{1.0 - (rho1 * s.s11), -rho1 * s.s12, -rho2 * s.s21, 1.0 - (rho2 * s.s22)});
    if (!inverse) {
        return std::nullopt;
    }
    // Only k1 / k2 reaches the off-diagonal entries, so equal changes on both ports leave s12 and
    // s21 scaled by 1.
    return FiniteS(Similar(Mul(minus, *inverse), k1, k2), to);
}

Cplx MoveReflection(Cplx gamma, double from, double to) {
    // A reflection of 0 at 50 ohm becomes -0.2 at 75 ohm, the reflection of a 50 ohm load against
    // 75.
    const double rho = (to - from) / (to + from);
    return (gamma - rho) / (1.0 - (rho * gamma));
}

// No step here is checked, so y21 = 0 or a singular 1 + S shows up only as non-finite entries in
// the result.
Abcd TransistorAbcd(const TwoPort& s, Cplx yf) { return AbcdOfYUnchecked(WithFeedback(ClosedFormY(s), yf)); }

TwoPort Lerp(const TwoPort& a, const TwoPort& b, double t) {
    const auto mix = [t](Cplx x, Cplx y) { return x + (y - x) * t; };
    // The result keeps a's references; b's are not read.
    return {mix(a.s11, b.s11), mix(a.s12, b.s12), mix(a.s21, b.s21), mix(a.s22, b.s22), a.reference};
}

std::optional<TwoPort> Interpolate(const TwoPortTable& table, double fMHz) {
    const std::vector<double>& f = table.fMHz;
    if (f.empty() || table.s.size() != f.size()) {
        return std::nullopt;
    }
    // Frequencies outside the table are clamped to its end rows, and a NaN frequency also fails
    // this test and gets the first row.
    if (!(fMHz > f.front())) {
        return table.s.front();
    }
    if (!(fMHz < f.back())) {
        return table.s.back();
    }
    // With fMHz strictly inside an ascending grid, upper_bound gives hi between 1 and size - 1; at
    // an interior grid point f[k] it gives k + 1, so t = 0 returns that row exactly.
    const auto upper = std::upper_bound(f.begin(), f.end(), fMHz);
    const auto hi = static_cast<std::size_t>(upper - f.begin());
    const std::size_t lo = hi - 1;
    // Between 100 and 200 MHz, 150 MHz gives t = 0.5, the mean of the two rows.
    const double t = (fMHz - f[lo]) / (f[hi] - f[lo]);
    return Lerp(table.s[lo], table.s[hi], t);
}

}  // namespace adatta::rf
