#include "engine/Checked.h"

namespace adatta::checked {
namespace {

thread_local const char* g_current = "";

}  // namespace

ProcedureScope::ProcedureScope(const char* name) noexcept : m_previous(g_current) { g_current = name; }

ProcedureScope::~ProcedureScope() { g_current = m_previous; }

const char* ProcedureScope::Current() noexcept { return g_current; }

// Out of line and cold: nothing of a fault's report is on the path of a result.
[[gnu::cold]] void Ops::Fail(ArithmeticFault::Kind kind) const {
    const char* current = ProcedureScope::Current();
    throw ArithmeticFault(kind, *current != '\0' ? current : m_owner);
}

[[gnu::cold]] void Ops::FailNotFinite(double r) const {
    Fail(std::isnan(r) ? ArithmeticFault::Kind::InvalidOperation : ArithmeticFault::Kind::Overflow);
}

// 0/0 is invalid in IEEE arithmetic; anything else over zero is a division by zero.
[[gnu::cold]] void Ops::FailDivision(double dividend) const {
    Fail(dividend == 0.0 || std::isnan(dividend) ? ArithmeticFault::Kind::InvalidOperation
                                                 : ArithmeticFault::Kind::DivisionByZero);
}

}  // namespace adatta::checked
