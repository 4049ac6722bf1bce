#pragma once

// A two-port at one frequency: its S-parameters at a real reference resistance per port (power waves),
// and the other matrices it is converted to.
//
// Where two analyses have always converted with different arithmetic, each keeps its own as a routine
// named for it, so that a caller moved onto this type sees the same bits:
//   YByCayley, SByCayley   Y = (1/Z0)(I - S)(I + S)^-1, S = (I - Z0 Y)(I + Z0 Y)^-1   (the stability figures)
//   YByClosedForm          Y11 = ((1 - S11)(1 + S22) + S12 S21) / Dn, Y12 = -2 S12 / Dn, ...,
//                          Dn = ((1 + S11)(1 + S22) - S12 S21) Z0                      (the response)
//   SOfZ, SOfY, SOfH, SOfG S = F (Z - Zr)(Z + Zr)^-1 F^-1, F = diag(1/(2 sqrt(Ri)))     (the Touchstone reader)
//   Renormalised           S' = K (S - rho)(I - rho S)^-1 K^-1,
//                          rho_i = (R'_i - R_i)/(R'_i + R_i), k_i = (R_i + R'_i)/(2 sqrt(R_i R'_i))
//   AbcdOfY                A = -Y22/Y21, B = -1/Y21, C = -det Y / Y21, D = -Y11/Y21
//   SOfAbcd                Dn = A R2 + B + C R1 R2 + D R1, S11 = (A R2 + B - C R1 R2 - D R1) / Dn,
//                          S12 = 2 (AD - BC) sqrt(R1 R2) / Dn, S21 = 2 sqrt(R1 R2) / Dn,
//                          S22 = (-A R2 + B - C R1 R2 + D R1) / Dn
// Merging two of them would move the last bits of figures that are checked against recorded values.
//
// A conversion whose result does not exist (a singular matrix) or leaves the doubles is empty, never NaN
// or infinite. Cascade, WithFeedback, TransistorAbcd and Lerp are steps of a longer calculation and
// carry whatever they are given; whoever ends the calculation checks its result.

#include <array>
#include <complex>
#include <optional>
#include <vector>

namespace adatta::rf {

using Cplx = std::complex<double>;

struct TwoPort {
    Cplx s11, s12, s21, s22;
    std::array<double, 2> reference{50.0, 50.0};  // port 1, port 2 [ohm]
};

// V1 = A V2 + B I2, I1 = C V2 + D I2: a cascade is the product in signal order.
struct Abcd {
    Cplx a, b, c, d;
};

struct YMatrix {
    Cplx y11, y12, y21, y22;
};

struct ZMatrix {
    Cplx z11, z12, z21, z22;
};

// Hybrid: V1 = H11 I1 + H12 V2, I2 = H21 I1 + H22 V2.
struct HMatrix {
    Cplx h11, h12, h21, h22;
};

// Inverse hybrid: I1 = G11 V1 + G12 I2, V2 = G21 V1 + G22 I2.
struct GMatrix {
    Cplx g11, g12, g21, g22;
};

[[nodiscard]] bool IsFinite(const TwoPort& s);
[[nodiscard]] bool IsFinite(const Abcd& m);

// The stability figures' pair, for a two-port whose ports share one reference (s.reference[0]);
// empty when they do not, when I + S is singular, or when the reference is not positive.
[[nodiscard]] std::optional<YMatrix> YByCayley(const TwoPort& s);
[[nodiscard]] std::optional<TwoPort> SByCayley(const YMatrix& y, double z0);

// The response's Y of a transistor whose S share the reference s.reference[0].
[[nodiscard]] std::optional<YMatrix> YByClosedForm(const TwoPort& s);

// An admittance yf added between the two ports: Y + yf [[1, -1], [-1, 1]].
[[nodiscard]] YMatrix WithFeedback(const YMatrix& y, Cplx yf);

[[nodiscard]] std::optional<Abcd> AbcdOfY(const YMatrix& y);
[[nodiscard]] std::optional<TwoPort> SOfAbcd(const Abcd& m, std::array<double, 2> reference);
[[nodiscard]] std::optional<Abcd> AbcdOfS(const TwoPort& s);

// The Touchstone reader's conversions to S at real references r1, r2.
[[nodiscard]] std::optional<TwoPort> SOfZ(const ZMatrix& z, std::array<double, 2> reference);
[[nodiscard]] std::optional<TwoPort> SOfY(const YMatrix& y, std::array<double, 2> reference);
[[nodiscard]] std::optional<TwoPort> SOfH(const HMatrix& h, std::array<double, 2> reference);
[[nodiscard]] std::optional<TwoPort> SOfG(const GMatrix& g, std::array<double, 2> reference);

// The same two-port at other real references.
[[nodiscard]] std::optional<TwoPort> Renormalised(const TwoPort& s, std::array<double, 2> to);

// A reflection coefficient moved from one real reference resistance to another.
[[nodiscard]] Cplx MoveReflection(Cplx gamma, double from, double to);

// Inline, so that a caller cascading an element of known shape (a shunt admittance, [[1, 0], [Y, 1]])
// lets the compiler drop what the constants make exact; the values are those of the full product.
[[nodiscard]] inline Abcd Cascade(const Abcd& first, const Abcd& second) {
    return {first.a * second.a + first.b * second.c, first.a * second.b + first.b * second.d,
            first.c * second.a + first.d * second.c, first.c * second.b + first.d * second.d};
}

// The transistor, its S at s.reference[0] on both ports, with yf between its ports, as the response's
// cascade takes it: YByClosedForm, WithFeedback, AbcdOfY, unchecked.
[[nodiscard]] Abcd TransistorAbcd(const TwoPort& s, Cplx yf);

// Each of re and im moved linearly from a (t = 0) to b (t = 1); the references are a's.
[[nodiscard]] TwoPort Lerp(const TwoPort& a, const TwoPort& b, double t);

// A two-port over frequency, its points at ascending frequencies.
struct TwoPortTable {
    std::vector<double> fMHz;
    std::vector<TwoPort> s;
};

// Between points Lerp; outside the range the end point is held. Empty for an empty table or one whose
// lists differ in length.
[[nodiscard]] std::optional<TwoPort> Interpolate(const TwoPortTable& table, double fMHz);

}  // namespace adatta::rf
