// Two-port analysis of the transistor with a feedback admittance Yf between input and output.
//
//   D   = (1 + S11)(1 + S22) - S12*S21                       (denS)
//   Y11 = ((1 - S11)(1 + S22) + S12*S21) / D / Ro           Y12 = -2*S12 / D / Ro
//   Y22 = ((1 + S11)(1 - S22) + S12*S21) / D / Ro           Y21 = -2*S21 / D / Ro
//
//   P   = (Y21 - Yf)(Yf - Y12)
//   Yo  = Y22 + Yf + P / (Y11 + Yf + conj(Yin))             output side, source conj(Yin)
//   Yin = Y11 + Yf + P / (Y22 + Yf + conj(Yo))              input side, load conj(Yo)
//
//   Av   = (Y21 - Yf) / (Y22 + Yf + conj(Yo))
//   PoPi = |Av|^2 * Re(Zo)/Re(Zi) * |Zi|^2/|Zo|^2            (= |Av|^2 * Go / Gi)
//
// Sums run left to right exactly as written below; the results are compared to fixed tolerances, so
// the order matters.
#include "engine/TwoPort.h"

#include <cstddef>

#include "engine/Checked.h"
#include "engine/Complex.h"
#include "engine/Constants.h"

namespace adatta {
namespace {

using namespace checked;

Complex Mul(const Complex& x, const Complex& y) {
    Complex r;
    ComplexMul(x.re, x.im, y.re, y.im, r.re, r.im);
    return r;
}

Complex Quot(const Complex& x, const Complex& y) {
    Complex r;
    ComplexDiv(x.re, x.im, y.re, y.im, r.re, r.im);
    return r;
}

Complex Reciprocal(const Complex& y) { return Quot({1.0, 0.0}, y); }

// P = (Y21 - Yf)(Yf - Y12)
Complex FeedbackProduct(const DesignState& s) {
    const Complex a{Sub(s.Y21.re, s.Yf.re), Sub(s.Y21.im, s.Yf.im)};
    const Complex b{Sub(s.Yf.re, s.Y12.re), Sub(s.Yf.im, s.Y12.im)};
    return Mul(a, b);
}

// Yo = Y22 + Yf + P / (Y11 + Yf + conj(Yin)), the divisor written as (Gf + Gi + Re Y11, -Bi + Bf + Im Y11).
Complex OutputAdmittance(const DesignState& s, const Complex& p, const Complex& yin) {
    const Complex divisor{Add(Add(s.Yf.re, yin.re), s.Y11.re), Add(Add(-yin.im, s.Yf.im), s.Y11.im)};
    const Complex q1 = Quot(p, divisor);
    return {Add(Add(s.Y22.re, s.Yf.re), q1.re), Add(Add(s.Y22.im, s.Yf.im), q1.im)};
}

// Yin = Y11 + Yf + P / (Y22 + Yf + conj(Yo)), the divisor written as (Go + Re Y22 + Gf, -Bo + Im Y22 + Bf).
Complex InputAdmittance(const DesignState& s, const Complex& p, const Complex& yo) {
    const Complex divisor{Add(Add(yo.re, s.Y22.re), s.Yf.re), Add(Add(-yo.im, s.Y22.im), s.Yf.im)};
    const Complex q2 = Quot(p, divisor);
    return {Add(Add(s.Y11.re, s.Yf.re), q2.re), Add(Add(s.Y11.im, s.Yf.im), q2.im)};
}

Complex OverRo(const Complex& numerator, const DesignState& s) {
    const Complex q = Quot(numerator, s.denS);
    return {Div(q.re, s.Ro), Div(q.im, s.Ro)};
}

}  // namespace

void ConvertSToY(DesignState& s) {
    const ProcedureScope scope("ConvertSToY");

    Complex* const rect[] = {&s.S11, &s.S12, &s.S21, &s.S22};
    for (std::size_t k = 0; k < 4; ++k) {
        rect[k]->re = checked::Mul(s.Smag[k], Cos(s.Sphase[k]));
        rect[k]->im = checked::Mul(s.Smag[k], Sin(s.Sphase[k]));
    }

    const Complex s11s22 = Mul(s.S11, s.S22);
    const Complex s12s21 = Mul(s.S12, s.S21);
    s.deltaS = {Sub(s11s22.re, s12s21.re), Sub(s11s22.im, s12s21.im)};

    s.denS = {Add(Add(Add(s.S11.re, 1.0), s.S22.re), s.deltaS.re), Add(Add(s.S22.im, s.S11.im), s.deltaS.im)};

    s.Y11 =
        OverRo({Sub(Add(Sub(1.0, s.S11.re), s.S22.re), s.deltaS.re), Sub(Add(-s.S11.im, s.S22.im), s.deltaS.im)}, s);
    s.Y12 = OverRo({checked::Mul(s.S12.re, -2.0), checked::Mul(s.S12.im, -2.0)}, s);
    s.Y21 = OverRo({checked::Mul(s.S21.re, -2.0), checked::Mul(s.S21.im, -2.0)}, s);
    s.Y22 = OverRo({Sub(Sub(Add(s.S11.re, 1.0), s.S22.re), s.deltaS.re), Sub(Sub(s.S11.im, s.S22.im), s.deltaS.im)}, s);
}

void SolveConjugateMatch(DesignState& s) {
    const ProcedureScope scope("SolveConjugateMatch");

    s.Yin = {kStartGi, 0.0};
    s.matchRound = 0;

    // Y12, Y21 and Yf do not change inside the loop, so P is formed once.
    const Complex p = FeedbackProduct(s);
    do {
        s.Yo = OutputAdmittance(s, p, s.Yin);
        s.Yin = InputAdmittance(s, p, s.Yo);
        ++s.matchRound;
    } while (s.matchRound <= kLastMatchRound);

    s.Zi = Reciprocal(s.Yin);
    s.Zo = Reciprocal(s.Yo);

    // Check pass: one more output step from the final Yin, and the input step again from the final Yo.
    s.YoCheck = OutputAdmittance(s, p, s.Yin);
    s.ZoCheck = Reciprocal(s.YoCheck);
    s.YinCheck = InputAdmittance(s, p, s.Yo);
    s.ZiCheck = Reciprocal(s.YinCheck);
}

void ComputeMatchImpedances(DesignState& s) {
    const ProcedureScope scope("ComputeMatchImpedances");
    s.Zi = Reciprocal(s.Yin);
    s.Zo = Reciprocal(s.Yo);
}

void ComputePowerGain(DesignState& s) {
    const ProcedureScope scope("ComputePowerGain");

    // Every checked step is named before the call that uses it: the order of a call's arguments is
    // the compiler's choice, and the first fault met must be the one reported on every compiler.
    const Complex gain{Sub(s.Y21.re, s.Yf.re), Sub(s.Y21.im, s.Yf.im)};
    const Complex load{Add(Add(s.Y22.re, s.Yo.re), s.Yf.re), Add(Add(-s.Yo.im, s.Y22.im), s.Yf.im)};
    s.Av = Quot(gain, load);

    const double avRe2 = Pow2(s.Av.re);
    const double avIm2 = Pow2(s.Av.im);
    const double avSquared = Add(avRe2, avIm2);
    const double resistanceRatio = Div(s.Zo.re, s.Zi.re);
    const double gainTerm = checked::Mul(avSquared, resistanceRatio);
    const double ziRe2 = Pow2(s.Zi.re);
    const double ziIm2 = Pow2(s.Zi.im);
    const double ziSquared = Add(ziRe2, ziIm2);
    const double zoRe2 = Pow2(s.Zo.re);
    const double zoIm2 = Pow2(s.Zo.im);
    const double zoSquared = Add(zoRe2, zoIm2);
    const double magnitudeRatio = Div(ziSquared, zoSquared);
    s.PoPi = checked::Mul(gainTerm, magnitudeRatio);
}

}  // namespace adatta
