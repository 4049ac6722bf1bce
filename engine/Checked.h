#pragma once

// Arithmetic that tests each result where it is made. The status flags are not used: at -O2 they were
// seen to miss faults, so each operation looks at its operands and its result instead.
//
// Everything on the path of a result is inline, so the compiler sees each check as one compare and a
// branch that is never taken; the throw and the procedure's name are out of line, reached only on a fault.

#include <cmath>
#include <limits>

#include "engine/ArithmeticFault.h"

namespace adatta::checked {

// Names the procedure that a fault is reported against while it is alive; scopes nest.
class ProcedureScope {
public:
    explicit ProcedureScope(const char* name) noexcept;
    ~ProcedureScope();
    ProcedureScope(const ProcedureScope&) = delete;
    ProcedureScope& operator=(const ProcedureScope&) = delete;

    [[nodiscard]] static const char* Current() noexcept;

private:
    const char* m_previous;
};

// Neither infinite nor NaN. One compare finds both, since NaN compares false.
[[nodiscard]] inline bool IsFinite(double x) { return std::fabs(x) <= std::numeric_limits<double>::max(); }

// The checked operations, reporting a fault against the open procedure scope, or against `owner`
// when none is open (a routine that can be called on its own names itself).
class Ops {
public:
    explicit constexpr Ops(const char* owner) noexcept : m_owner(owner) {}

    [[nodiscard]] double Add(double a, double b) const { return Finite(a + b); }
    [[nodiscard]] double Sub(double a, double b) const { return Finite(a - b); }
    [[nodiscard]] double Mul(double a, double b) const { return Finite(a * b); }
    [[nodiscard]] double Div(double a, double b) const {
        if (b == 0.0) [[unlikely]] {
            FailDivision(a);
        }
        return Finite(a / b);
    }
    // x raised to 2, by the general power operation
    [[nodiscard]] double Pow2(double x) const { return Finite(std::pow(x, 2)); }
    [[nodiscard]] double Sqrt(double x) const {
        if (x < 0.0) [[unlikely]] {
            Fail(ArithmeticFault::Kind::InvalidOperation);
        }
        return Finite(std::sqrt(x));
    }
    [[nodiscard]] double Sin(double x) const { return Finite(std::sin(x)); }
    [[nodiscard]] double Cos(double x) const { return Finite(std::cos(x)); }
    [[nodiscard]] double Tan(double x) const { return Finite(std::tan(x)); }
    [[nodiscard]] double Atan(double x) const { return Finite(std::atan(x)); }
    [[nodiscard]] double Abs(double x) const { return Finite(std::fabs(x)); }

    [[noreturn]] void Fail(ArithmeticFault::Kind kind) const;

private:
    // A NaN result is an invalid operation; an infinite one from finite work is an overflow.
    [[nodiscard]] double Finite(double r) const {
        if (!IsFinite(r)) [[unlikely]] {
            FailNotFinite(r);
        }
        return r;
    }
    [[noreturn]] void FailNotFinite(double r) const;
    [[noreturn]] void FailDivision(double dividend) const;

    const char* m_owner;
};

inline constexpr Ops kOps{""};

inline double Add(double a, double b) { return kOps.Add(a, b); }
inline double Sub(double a, double b) { return kOps.Sub(a, b); }
inline double Mul(double a, double b) { return kOps.Mul(a, b); }
inline double Div(double a, double b) { return kOps.Div(a, b); }
inline double Pow2(double x) { return kOps.Pow2(x); }
inline double Sqrt(double x) { return kOps.Sqrt(x); }
inline double Sin(double x) { return kOps.Sin(x); }
inline double Cos(double x) { return kOps.Cos(x); }
inline double Tan(double x) { return kOps.Tan(x); }
inline double Atan(double x) { return kOps.Atan(x); }
inline double Abs(double x) { return kOps.Abs(x); }

}  // namespace adatta::checked
