#pragma once

#include <complex>
#include <optional>
#include <string>
#include <string_view>

namespace adatta {

// Values as people write them beside a figure: "500 MHz", "2.18 mm", "27 ohm", "0.5474 ∠ 179.9°". Never
// with an exponent, "." as the separator whatever the locale; a value that does not exist is "—".

// An engineering prefix and the number that goes with it: 1 ≤ |mantissa| < 1000 from 1e-12 to below
// 1e15, the value itself at zero and outside that range.
struct Prefixed {
    double mantissa = 0.0;
    std::string_view prefix;  // "p", "n", "µ", "m", "", "k", "M", "G", "T"
};
[[nodiscard]] Prefixed WithPrefix(double value);

// At most `digits` significant digits, trailing zeros dropped, zero without a sign.
[[nodiscard]] std::string Significant(double value, int digits = 4);

// A quantity in `unit` with the prefix that keeps its number between 1 and 1000: 5e8 and "Hz" give
// "500 MHz", 1500 and "ohm" give "1.5 kohm", 0.01e-6 and "H" give "10 nH".
[[nodiscard]] std::string Quantity(std::optional<double> value, std::string_view unit, int digits = 4);

// A quantity kept in the unit it is given in, for units people never prefix further ("2.18 mm", "27 ohm").
[[nodiscard]] std::string Plain(std::optional<double> value, std::string_view unit, int digits = 4);

// A reflection coefficient as magnitude and angle in degrees: "0.5474 ∠ 179.9°".
[[nodiscard]] std::string Polar(std::optional<std::complex<double>> value, int magnitudeDecimals = 4,
                                int angleDecimals = 1);

}  // namespace adatta
