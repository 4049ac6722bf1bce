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

namespace internal {

// ComplexDiv with every step checked where it is made; reports the first fault.
void CheckedComplexDiv(double a, double b, double c, double d, double& re, double& im);

}  // namespace internal

// (a + jb)/(c + jd): re = (c*a + d*b)/(c^2 + d^2), im = (c*b - d*a)/(c^2 + d^2).
//
// The steps run unchecked first: a sum, a difference, a product or a square carries an infinity or a
// NaN through to its result, and so does a division by a finite non-zero divisor. So a finite divisor
// and two finite results mean that no step faulted; otherwise the same steps run again checked, and
// the first fault is reported as it was met. Same operations in the same order: the same bits.
[[gnu::always_inline]] inline void ComplexDiv(double a, double b, double c, double d, double& re, double& im) {
    const double divisor = std::pow(c, 2) + std::pow(d, 2);
    const double r = (c * a + d * b) / divisor;
    const double i = (c * b - d * a) / divisor;
    if (checked::IsFinite(divisor) && divisor != 0.0 && checked::IsFinite(r) && checked::IsFinite(i)) [[likely]] {
        re = r;
        im = i;
        return;
    }
    internal::CheckedComplexDiv(a, b, c, d, re, im);
}

}  // namespace adatta
