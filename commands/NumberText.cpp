/*
 * Reads and writes numbers as text without depending on the locale. ReadNumber first checks the
 * whole text against the grammar in IsWellFormed, drops a leading "+", and only then lets
 * std::from_chars convert it. The result is then sorted into Ok, Malformed or OutOfRange.
 * ParseNumber keeps only an Ok value. FormatNumber writes scientific notation with two decimals
 * and an uppercase "E".
 */
#include "commands/NumberText.h"

#include <array>
#include <charconv>
#include <cmath>
#include <system_error>

namespace adatta {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The grammar itself, so that nothing from_chars would take on its own ("inf", "nan", hex digits
// without a prefix) slips through.
bool IsWellFormed(std::string_view t) {
    // Examples: "-1.5e3" passes. "1e" fails because the exponent has no digits. "1.2.3" fails
    // because the second "." leaves i short of the end.
    std::size_t i = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) {
        ++i;
    }
    std::size_t digits = 0;
    while (i < t.size() && IsDigit(t[i])) {
        ++i;
        ++digits;
    }
    if (i < t.size() && t[i] == '.') {
        ++i;
        while (i < t.size() && IsDigit(t[i])) {
            ++i;
            ++digits;
        }
    }
    // Digits on both sides of the point count together, so ".5" and "5." pass but "." or "+" alone
    // do not.
    if (digits == 0) {
        return false;
    }
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) {
            ++i;
        }
        std::size_t exponentDigits = 0;
        while (i < t.size() && IsDigit(t[i])) {
            ++i;
            ++exponentDigits;
        }
        if (exponentDigits == 0) {
            return false;
        }
    }
    return i == t.size();
}

// Whether the digits before the exponent are all zero.
bool IsZeroMantissa(std::string_view t) {
    // Signs and the point are not digits, so they are skipped. For "-0.00e5" the result is true.
    for (const char c : t) {
        if (c == 'e' || c == 'E') {
            break;
        }
        if (IsDigit(c) && c != '0') {
            return false;
        }
    }
    return true;
}

}  // namespace

NumberReading ReadNumber(std::string_view text) {
    if (!IsWellFormed(text)) {
        return {};
    }
    // from_chars refuses a leading "+"; the grammar above has already allowed it.
    if (text.front() == '+') {
        text.remove_prefix(1);
    }
    double value = 0.0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A text such as "1e-400" may convert to 0 without an error, and its nonzero mantissa marks it
    // OutOfRange. "0e-400" has a zero mantissa and stays Ok with 0.
    if (ec == std::errc::result_out_of_range || (ec == std::errc{} && !std::isfinite(value)) ||
        (ec == std::errc{} && value == 0.0 && !IsZeroMantissa(text))) {
        return {NumberStatus::OutOfRange, 0.0};
    }
    // Any other from_chars error, or conversion stopping short, keeps the default Malformed
    // reading.
    if (ec != std::errc{} || end != text.data() + text.size()) {
        return {};
    }
    return {NumberStatus::Ok, value};
}

std::optional<double> ParseNumber(std::string_view text) {
    const NumberReading reading = ReadNumber(text);
    if (reading.status != NumberStatus::Ok) {
        return std::nullopt;
    }
    return reading.value;
}

std::string FormatNumber(double value) {
    // Without this, to_chars would print "-0.00e+00" for negative zero.
    if (value == 0.0) {
        return "0.00E+00";  // also for -0
    }
    std::array<char, 32> buffer{};
    const auto [end, ec] =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::scientific, 2);
    if (ec != std::errc{}) {
        return {};
    }
    // For example, 1234.5 becomes "1.23e+03" from to_chars, then "1.23E+03" here.
    std::string text(buffer.data(), end);
    for (char& c : text) {
        if (c == 'e') {
            c = 'E';
        }
    }
    return text;
}

}  // namespace adatta
