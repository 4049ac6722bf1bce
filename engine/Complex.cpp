#include "engine/Complex.h"

#include "engine/ArithmeticFault.h"
#include "engine/Checked.h"

namespace adatta {
namespace {

// A fault inside a complex routine belongs to the procedure that called it, if any.
const char* OwnerOr(const char* self) {
    const char* current = checked::ProcedureScope::Current();
    return *current != '\0' ? current : self;
}

}  // namespace

void ComplexMul(double a, double b, double c, double d, double& re, double& im) {
    using namespace checked;
    const ProcedureScope scope(OwnerOr("ComplexMul"));
    const double r = Sub(Mul(c, a), Mul(d, b));
    const double i = Add(Mul(d, a), Mul(c, b));
    re = r;
    im = i;
}

void ComplexDiv(double a, double b, double c, double d, double& re, double& im) {
    using namespace checked;
    const ProcedureScope scope(OwnerOr("ComplexDiv"));
    const double divisor = Add(Pow2(c), Pow2(d));
    // A zero divisor makes the numerators zero too; the fault is the divisor, not 0/0.
    if (divisor == 0.0) {
        throw ArithmeticFault(ArithmeticFault::Kind::DivisionByZero, ProcedureScope::Current());
    }
    const double r = Div(Add(Mul(c, a), Mul(d, b)), divisor);
    const double i = Div(Sub(Mul(c, b), Mul(d, a)), divisor);
    re = r;
    im = i;
}

}  // namespace adatta
