#pragma once

// Arithmetic that tests each result where it is made. The status flags are not used: at -O2 they were
// seen to miss faults, so each operation looks at its operands and its result instead.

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

double Add(double a, double b);
double Sub(double a, double b);
double Mul(double a, double b);
double Div(double a, double b);
double Pow2(double x);  // x raised to 2, by the general power operation
double Sqrt(double x);
double Sin(double x);
double Cos(double x);
double Tan(double x);
double Atan(double x);
double Abs(double x);

}  // namespace adatta::checked
