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
#include <cmath>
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

// Plain arithmetic for a step of the match that is checked as a whole. A sum, a difference, a product
// or a square carries an infinity or a NaN through to its result, and so does a division by a finite
// non-zero divisor; so a step whose divisors and results are finite had no fault on the way, and its
// checked run would give the same bits. Only the divisors are looked at on the way.
class WholeStep {
public:
    static double Add(double a, double b) { return a + b; }
    static double Sub(double a, double b) { return a - b; }
    static double Mul(double a, double b) { return a * b; }
    static double Pow2(double x) { return std::pow(x, 2); }
    double Div(double a, double b) {
        m_divisorsFine = m_divisorsFine && IsFinite(b) && b != 0.0;
        return a / b;
    }
    [[nodiscard]] bool Fine(const Complex& result) const {
        return m_divisorsFine && IsFinite(result.re) && IsFinite(result.im);
    }

private:
    bool m_divisorsFine = true;
};

// x / y, operation for operation as ComplexDiv.
[[gnu::always_inline]] inline Complex Quotient(WholeStep& op, const Complex& x, const Complex& y) {
    const double divisor = std::pow(y.re, 2) + std::pow(y.im, 2);
    return {op.Div((y.re * x.re) + (y.im * x.im), divisor), op.Div((y.re * x.im) - (y.im * x.re), divisor)};
}

[[gnu::always_inline]] inline Complex Quotient(const Ops& /*checked*/, const Complex& x, const Complex& y) {
    return Quot(x, y);
}

// Yo = Y22 + Yf + P / (Y11 + Yf + conj(Yin)), the divisor written as (Gf + Gi + Re Y11, -Bi + Bf + Im Y11).
template <class Arithmetic>
[[gnu::always_inline]] inline Complex OutputAdmittance(Arithmetic& op, const DesignState& s, const Complex& p,
                                                       const Complex& yin) {
    const Complex divisor{op.Add(op.Add(s.Yf.re, yin.re), s.Y11.re), op.Add(op.Add(-yin.im, s.Yf.im), s.Y11.im)};
    const Complex q1 = Quotient(op, p, divisor);
    return {op.Add(op.Add(s.Y22.re, s.Yf.re), q1.re), op.Add(op.Add(s.Y22.im, s.Yf.im), q1.im)};
}

// Yin = Y11 + Yf + P / (Y22 + Yf + conj(Yo)), the divisor written as (Go + Re Y22 + Gf, -Bo + Im Y22 + Bf).
template <class Arithmetic>
[[gnu::always_inline]] inline Complex InputAdmittance(Arithmetic& op, const DesignState& s, const Complex& p,
                                                      const Complex& yo) {
    const Complex divisor{op.Add(op.Add(yo.re, s.Y22.re), s.Yf.re), op.Add(op.Add(-yo.im, s.Y22.im), s.Yf.im)};
    const Complex q2 = Quotient(op, p, divisor);
    return {op.Add(op.Add(s.Y11.re, s.Yf.re), q2.re), op.Add(op.Add(s.Y11.im, s.Yf.im), q2.im)};
}

// A step that failed its whole check runs again checked, operation by operation, out of the loop's way:
// it reports the first fault where it is made. First the record is given what a fault at this point
// leaves in it: the rounds done, their last Yin and Yo. It never returns, so the loop keeps its values
// in registers.
void Leave(DesignState& s, Complex yin, Complex yo, std::int32_t round) {
    s.Yin = yin;
    s.Yo = yo;
    s.matchRound = round;
}

// Not reached: the same operations on the same values meet the fault that failed the step's check.
[[noreturn]] void Unreached() {
    throw ArithmeticFault(ArithmeticFault::Kind::InvalidOperation, ProcedureScope::Current());
}

[[noreturn, gnu::noinline, gnu::cold]] void CheckedOutputStep(DesignState& s, Complex p, Complex yin, Complex yo,
                                                              std::int32_t round) {
    Leave(s, yin, yo, round);
    static_cast<void>(OutputAdmittance(kOps, s, p, yin));
    Unreached();
}

[[noreturn, gnu::noinline, gnu::cold]] void CheckedInputStep(DesignState& s, Complex p, Complex yin, Complex yo,
                                                             std::int32_t round) {
    Leave(s, yin, yo, round);
    static_cast<void>(InputAdmittance(kOps, s, p, yo));
    Unreached();
}

// The output step from yin; yo and round are what a fault leaves in the record.
[[gnu::always_inline]] inline Complex OutputStep(DesignState& s, Complex p, Complex yin, Complex yo,
                                                 std::int32_t round) {
    WholeStep op;
    const Complex next = OutputAdmittance(op, s, p, yin);
    if (op.Fine(next)) [[likely]] {
        return next;
    }
    CheckedOutputStep(s, p, yin, yo, round);
}

// The input step from yo; yin and round are what a fault leaves in the record.
[[gnu::always_inline]] inline Complex InputStep(DesignState& s, Complex p, Complex yin, Complex yo,
                                                std::int32_t round) {
    WholeStep op;
    const Complex next = InputAdmittance(op, s, p, yo);
    if (op.Fine(next)) [[likely]] {
        return next;
    }
    CheckedInputStep(s, p, yin, yo, round);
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
    std::int32_t round = 0;
    Complex yinBefore = yin;
    Complex yoBefore = yo;
    Complex yinTwoBefore{kNone, kNone};
    Complex yoTwoBefore{kNone, kNone};
    do {
        yo = OutputStep(s, p, yin, yo, round);
        yin = InputStep(s, p, yin, yo, round);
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
    Leave(s, yin, yo, round);

    s.Zi = Reciprocal(s.Yin);
    s.Zo = Reciprocal(s.Yo);

    // Check pass: one more output step from the final Yin, and the input step again from the final Yo.
    s.YoCheck = OutputStep(s, p, s.Yin, s.Yo, s.matchRound);
    s.ZoCheck = Reciprocal(s.YoCheck);
    s.YinCheck = InputStep(s, p, s.Yin, s.Yo, s.matchRound);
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
