/*
 * Builds the engine's floating-point error, whose message joins the kind's text and the procedure,
 * as in "overflow in " followed by the procedure's name.
 */
#include "engine/ArithmeticFault.h"

#include <utility>

namespace adatta {

ArithmeticFault::ArithmeticFault(Kind kind, std::string procedure)
    : std::runtime_error(std::string(ToString(kind)) + " in " + procedure),
      m_kind(kind),
      m_procedure(std::move(procedure)) {}

const char* ToString(ArithmeticFault::Kind kind) noexcept {
    switch (kind) {
    case ArithmeticFault::Kind::DivisionByZero: return "division by zero";
    case ArithmeticFault::Kind::InvalidOperation: return "invalid operation";
    case ArithmeticFault::Kind::Overflow: return "overflow";
    }
    // Reached only for a value outside the three enumerators.
    return "arithmetic fault";
}

}  // namespace adatta
