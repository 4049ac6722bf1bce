#include "engine/Checked.h"

#include <cmath>

#include "engine/ArithmeticFault.h"

namespace adatta::checked {
namespace {

thread_local const char* g_current = "";

[[noreturn]] void Fail(ArithmeticFault::Kind kind) { throw ArithmeticFault(kind, ProcedureScope::Current()); }

// A NaN result is an invalid operation; an infinite one from finite work is an overflow.
double Result(double r) {
    if (std::isnan(r)) {
        Fail(ArithmeticFault::Kind::InvalidOperation);
    }
    if (std::isinf(r)) {
        Fail(ArithmeticFault::Kind::Overflow);
    }
    return r;
}

}  // namespace

ProcedureScope::ProcedureScope(const char* name) noexcept : m_previous(g_current) { g_current = name; }

ProcedureScope::~ProcedureScope() { g_current = m_previous; }

const char* ProcedureScope::Current() noexcept { return g_current; }

double Add(double a, double b) { return Result(a + b); }

double Sub(double a, double b) { return Result(a - b); }

double Mul(double a, double b) { return Result(a * b); }

double Div(double a, double b) {
    if (b == 0.0) {
        // 0/0 is invalid in IEEE arithmetic; anything else over zero is a division by zero.
        Fail(a == 0.0 || std::isnan(a) ? ArithmeticFault::Kind::InvalidOperation
                                       : ArithmeticFault::Kind::DivisionByZero);
    }
    return Result(a / b);
}

double Pow2(double x) { return Result(std::pow(x, 2)); }

double Sqrt(double x) {
    if (x < 0.0) {
        Fail(ArithmeticFault::Kind::InvalidOperation);
    }
    return Result(std::sqrt(x));
}

double Sin(double x) { return Result(std::sin(x)); }

double Cos(double x) { return Result(std::cos(x)); }

double Tan(double x) { return Result(std::tan(x)); }

double Atan(double x) { return Result(std::atan(x)); }

double Abs(double x) { return Result(std::fabs(x)); }

}  // namespace adatta::checked
