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

#include <bit>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "engine/ArithmeticFault.h"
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

[[gnu::always_inline]] inline Complex Quot(const Complex& x, const Complex& y) {
    Complex r;
    ComplexDiv(x.re, x.im, y.re, y.im, r.re, r.im);
    return r;
}

Complex Reciprocal(const Complex& y) { return Quot({1.0, 0.0}, y); }

bool SameBits(const Complex& x, const Complex& y) {
    return std::bit_cast<std::uint64_t>(x.re) == std::bit_cast<std::uint64_t>(y.re) &&
           std::bit_cast<std::uint64_t>(x.im) == std::bit_cast<std::uint64_t>(y.im);
}

// P = (Y21 - Yf)(Yf - Y12)
Complex FeedbackProduct(const DesignState& s) {
    const Complex a{Sub(s.Y21.re, s.Yf.re), Sub(s.Y21.im, s.Yf.im)};
    const Complex b{Sub(s.Yf.re, s.Y12.re), Sub(s.Yf.im, s.Y12.im)};
    return Mul(a, b);
}

// Yo = Y22 + Yf + P / (Y11 + Yf + conj(Yin)), the divisor written as (Gf + Gi + Re Y11, -Bi + Bf + Im Y11).
[[gnu::always_inline]] inline Complex OutputAdmittance(const DesignState& s, const Complex& p, const Complex& yin) {
    const Complex divisor{Add(Add(s.Yf.re, yin.re), s.Y11.re), Add(Add(-yin.im, s.Yf.im), s.Y11.im)};
    const Complex q1 = Quot(p, divisor);
    return {Add(Add(s.Y22.re, s.Yf.re), q1.re), Add(Add(s.Y22.im, s.Yf.im), q1.im)};
}

// Yin = Y11 + Yf + P / (Y22 + Yf + conj(Yo)), the divisor written as (Go + Re Y22 + Gf, -Bo + Im Y22 + Bf).
[[gnu::always_inline]] inline Complex InputAdmittance(const DesignState& s, const Complex& p, const Complex& yo) {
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

void SolveConjugateMatch(DesignState& s) { internal::SolveConjugateMatch(s, internal::Rounds::UntilRepeated); }

namespace internal {

void SolveConjugateMatch(DesignState& s, Rounds rounds) {
    const ProcedureScope scope("SolveConjugateMatch");

    s.Yin = {kStartGi, 0.0};
    s.matchRound = 0;

    // Y12, Y21 and Yf do not change inside the loop, so P is formed once.
    const Complex p = FeedbackProduct(s);

    // A round's Yo depends on the Yin before it only. So once a round gives back the Yin and Yo of the
    // round before, every later round would too; once it gives back those of two rounds before, the
    // rounds alternate, and the parity of the rounds left picks the last one. Bits are compared, not
    // values: -0 and +0 are different inputs to the next round.
    constexpr double kNone = std::numeric_limits<double>::quiet_NaN();  // no result has these bits
    const bool stopWhenRepeated = rounds == Rounds::UntilRepeated;
    Complex yin = s.Yin;
    Complex yo = s.Yo;
    Complex yinBefore = yin;
    Complex yoBefore = yo;
    Complex yinTwoBefore{kNone, kNone};
    Complex yoTwoBefore{kNone, kNone};
    std::int32_t round = 0;
    try {
        do {
            yo = OutputAdmittance(s, p, yin);
            yin = InputAdmittance(s, p, yo);
            ++round;
            if (stopWhenRepeated) {
                if (SameBits(yin, yinBefore) && SameBits(yo, yoBefore)) {
                    round = kLastMatchRound + 1;
                } else if (SameBits(yin, yinTwoBefore) && SameBits(yo, yoTwoBefore)) {
                    if ((kLastMatchRound + 1 - round) % 2 != 0) {
                        yin = yinBefore;
                        yo = yoBefore;
                    }
                    round = kLastMatchRound + 1;
                }
                yinTwoBefore = yinBefore;
                yoTwoBefore = yoBefore;
                yinBefore = yin;
                yoBefore = yo;
            }
        } while (round <= kLastMatchRound);
    } catch (const ArithmeticFault&) {
        // As a fault leaves the record: the rounds and the steps done so far written.
        s.Yin = yin;
        s.Yo = yo;
        s.matchRound = round;
        throw;
    }
    s.Yin = yin;
    s.Yo = yo;
    s.matchRound = round;

    s.Zi = Reciprocal(s.Yin);
    s.Zo = Reciprocal(s.Yo);

    // Check pass: one more output step from the final Yin, and the input step again from the final Yo.
    s.YoCheck = OutputAdmittance(s, p, s.Yin);
    s.ZoCheck = Reciprocal(s.YoCheck);
    s.YinCheck = InputAdmittance(s, p, s.Yo);
    s.ZiCheck = Reciprocal(s.YinCheck);
}

}  // namespace internal

void ComputeMatchImpedances(DesignState& s) {
    const ProcedureScope scope("ComputeMatchImpedances");
    s.Zi = Reciprocal(s.Yin);
    s.Zo = Reciprocal(s.Yo);
}

void ComputePowerGain(DesignState& s) {
    const ProcedureScope scope("ComputePowerGain");

    s.Av = Quot({Sub(s.Y21.re, s.Yf.re), Sub(s.Y21.im, s.Yf.im)},
                {Add(Add(s.Y22.re, s.Yo.re), s.Yf.re), Add(Add(-s.Yo.im, s.Y22.im), s.Yf.im)});

    // Grouped as written, so that the first fault met is the one reported.
    const double gainTerm = checked::Mul(Add(Pow2(s.Av.re), Pow2(s.Av.im)), Div(s.Zo.re, s.Zi.re));
    const double ziSquared = Add(Pow2(s.Zi.re), Pow2(s.Zi.im));
    const double zoSquared = Add(Pow2(s.Zo.re), Pow2(s.Zo.im));
    s.PoPi = checked::Mul(gainTerm, Div(ziSquared, zoSquared));
}

}  // namespace adatta
