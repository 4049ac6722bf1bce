#pragma once

#include "engine/Checked.h"

namespace adatta {

// A fault inside a complex routine belongs to the procedure that called it, if any. Both are always
// inline: they are most of the match's inner loop.

// (a + jb)(c + jd): re = c*a - d*b, im = d*a + c*b.
[[gnu::always_inline]] inline void ComplexMul(double a, double b, double c, double d, double& re, double& im) {
    constexpr checked::Ops op("ComplexMul");
    const double r = op.Sub(op.Mul(c, a), op.Mul(d, b));
    const double i = op.Add(op.Mul(d, a), op.Mul(c, b));
    re = r;
    im = i;
}

// (a + jb)/(c + jd): re = (c*a + d*b)/(c^2 + d^2), im = (c*b - d*a)/(c^2 + d^2).
[[gnu::always_inline]] inline void ComplexDiv(double a, double b, double c, double d, double& re, double& im) {
    constexpr checked::Ops op("ComplexDiv");
    const double divisor = op.Add(op.Pow2(c), op.Pow2(d));
    // A zero divisor makes the numerators zero too; the fault is the divisor, not 0/0.
    if (divisor == 0.0) [[unlikely]] {
        op.Fail(ArithmeticFault::Kind::DivisionByZero);
    }
    const double r = op.Div(op.Add(op.Mul(c, a), op.Mul(d, b)), divisor);
    const double i = op.Div(op.Sub(op.Mul(c, b), op.Mul(d, a)), divisor);
    re = r;
    im = i;
}

}  // namespace adatta
