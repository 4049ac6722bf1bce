#pragma once

#include <stdexcept>
#include <string>

namespace adatta {

// The one error of the engine: a floating-point fault, found at the operation that made it.
class ArithmeticFault : public std::runtime_error {
public:
    enum class Kind { DivisionByZero, InvalidOperation, Overflow };

    ArithmeticFault(Kind kind, std::string procedure);

    [[nodiscard]] Kind kind() const noexcept { return m_kind; }
    [[nodiscard]] const std::string& procedure() const noexcept { return m_procedure; }

private:
    Kind m_kind;
    std::string m_procedure;
};

[[nodiscard]] const char* ToString(ArithmeticFault::Kind kind) noexcept;

}  // namespace adatta
