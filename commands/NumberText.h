#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace adatta {

// Strict text to number: an optional sign, digits with at most one ".", an optional exponent "e"/"E"
// with an optional sign and digits. The whole text must be the number; "." is the separator whatever
// the locale. Anything else, or a value outside the range of a double, is no number.
[[nodiscard]] std::optional<double> ParseNumber(std::string_view text);

// The same conversion, telling a malformed text from a well-written number that a double cannot hold:
// beyond the largest double, or not zero yet below the smallest.
enum class NumberStatus { Ok, Malformed, OutOfRange };
struct NumberReading {
    NumberStatus status = NumberStatus::Malformed;
    double value = 0.0;  // only with Ok
};
[[nodiscard]] NumberReading ReadNumber(std::string_view text);

// "0.00E+00": one digit, ".", two decimals, "E", the exponent's sign, at least two exponent digits.
// Locale-independent, so a shown value can be typed back.
[[nodiscard]] std::string FormatNumber(double value);

}  // namespace adatta
