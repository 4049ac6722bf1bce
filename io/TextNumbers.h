#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace adatta::io {

// A number as files write it, in the C locale: optional sign (a leading "+" too), digits with an
// optional ".", a leading "." allowed, an exponent of any width. No "inf", "nan" or hex. Nothing when
// the token is no number or lies outside the range of a double.
[[nodiscard]] std::optional<double> ReadFileNumber(std::string_view token);

// The double with 17 significant digits, C locale ("1.0000000000000001e-05", "50").
[[nodiscard]] std::string Write17(double value);

// The shortest text that reads back to exactly this double, C locale, no exponent where a plain
// decimal is as short ("15.544", "0.5", "1e-07").
[[nodiscard]] std::string WriteShortest(double value);

// ASCII-only case-insensitive comparison, as the file formats need.
[[nodiscard]] bool EqualsNoCase(std::string_view a, std::string_view b);

}  // namespace adatta::io
