#pragma once

#include <string>
#include <utility>
#include <variant>

namespace adatta::io {

// What went wrong reading or writing a file: the line it concerns (0 when no single line does) and the
// whole message in the program's language, ready to be shown.
struct IoError {
    int line = 0;
    std::string text;
};

// Either the value or the error: files fail in ordinary ways, so failure is a value, not an exception.
template <typename T>
class Result {
public:
    Result(T value) : m_content(std::move(value)) {}        // NOLINT(google-explicit-constructor)
    Result(IoError error) : m_content(std::move(error)) {}  // NOLINT(google-explicit-constructor)

    [[nodiscard]] bool ok() const { return std::holds_alternative<T>(m_content); }
    explicit operator bool() const { return ok(); }

    [[nodiscard]] const T& value() const& { return std::get<T>(m_content); }
    [[nodiscard]] T& value() & { return std::get<T>(m_content); }
    [[nodiscard]] T&& value() && { return std::get<T>(std::move(m_content)); }
    [[nodiscard]] const IoError& error() const { return std::get<IoError>(m_content); }

    const T& operator*() const& { return value(); }
    const T* operator->() const { return &value(); }

private:
    std::variant<T, IoError> m_content;
};

// For operations that give nothing back but may fail.
struct Done {};
using Status = Result<Done>;

}  // namespace adatta::io
