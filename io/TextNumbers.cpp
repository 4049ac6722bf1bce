/*
 * Reads and writes numbers in the fixed C-locale form the file formats use, through from_chars and
 * to_chars, so no locale setting changes them, and compares ASCII words without regard to case.
 */
#include "io/TextNumbers.h"

#include <array>
#include <charconv>
#include <cmath>
#include <system_error>

namespace adatta::io {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

std::optional<double> ReadFileNumber(std::string_view token) {
    std::string_view body = token;
    if (!body.empty() && body.front() == '+') {
        body.remove_prefix(1);  // from_chars takes "-" but not "+"
        // "+-5" is refused: once the plus is stripped, from_chars would accept what is left.
        if (!body.empty() && body.front() == '-') {
            return std::nullopt;
        }
    }
    // Used only to check the first character after an optional minus, so "-.5" passes and "-inf"
    // does not.
    const std::string_view unsigned_part = !body.empty() && body.front() == '-' ? body.substr(1) : body;
    // from_chars would also take "inf", "nan" and "infinity": only digits or "." may start a number.
    if (unsigned_part.empty() || !(IsDigit(unsigned_part.front()) || unsigned_part.front() == '.')) {
        return std::nullopt;
    }
    double value = 0.0;
    const char* end = body.data() + body.size();
    const auto [ptr, ec] = std::from_chars(body.data(), end, value, std::chars_format::general);
    // ptr != end refuses trailing text such as "1.5x"; a value beyond double's range such as
    // "1e400" sets ec; isfinite catches any infinity that still gets through.
    if (ec != std::errc() || ptr != end || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::string Write17(double value) {
    // 64 characters hold 17 significant digits with sign, point and exponent, so to_chars fits and
    // result.ptr marks the end of the text.
    std::array<char, 64> buffer{};
    const auto result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::general, 17);
    return {buffer.data(), result.ptr};
}

std::string WriteShortest(double value) {
    std::array<char, 64> buffer{};
    // With no precision given, to_chars writes the shortest text that reads back to the same
    // double.
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return {buffer.data(), result.ptr};
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (Lower(a[i]) != Lower(b[i])) {
            return false;
        }
    }
    return true;
}

}  // namespace adatta::io
