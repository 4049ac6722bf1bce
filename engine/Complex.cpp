#include "engine/Complex.h"

namespace adatta::internal {

[[gnu::cold]] void CheckedComplexDiv(double a, double b, double c, double d, double& re, double& im) {
    constexpr checked::Ops op("ComplexDiv");
    const double divisor = op.Add(op.Pow2(c), op.Pow2(d));
    // A zero divisor makes the numerators zero too; the fault is the divisor, not 0/0.
    if (divisor == 0.0) {
        op.Fail(ArithmeticFault::Kind::DivisionByZero);
    }
    const double r = op.Div(op.Add(op.Mul(c, a), op.Mul(d, b)), divisor);
    const double i = op.Div(op.Sub(op.Mul(c, b), op.Mul(d, a)), divisor);
    re = r;
    im = i;
}

}  // namespace adatta::internal
