#include "commands/EverydayText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace adatta {
namespace {

constexpr std::string_view kAbsent = "—";
constexpr std::array<std::string_view, 9> kPrefixes = {"p", "n", "µ", "m", "", "k", "M", "G", "T"};
constexpr int kUnprefixed = 4;  // kPrefixes' index of the unit itself

// `value` rounded to `decimals` places, "." whatever the locale, trailing zeros and "-0" dropped.
std::string Decimals(double value, int decimals) {
    std::array<char, 400> buffer{};
    const auto written =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed, decimals);
    std::string text(buffer.data(), written.ptr);
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0') {
            text.pop_back();
        }
        if (text.back() == '.') {
            text.pop_back();
        }
    }
    if (text == "-0") {
        text = "0";
    }
    return text;
}

// `value` rounded to `digits` significant digits, as the decimal text of it would be.
double RoundSignificant(double value, int digits) {
    std::array<char, 64> buffer{};
    const auto written =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::scientific, digits - 1);
    double rounded = value;
    std::from_chars(buffer.data(), written.ptr, rounded);
    return rounded;
}

// Decimals that leave `digits` significant digits in |value| (none for large values).
int DecimalsFor(double value, int digits) {
    if (value == 0.0) {
        return 0;
    }
    const int magnitude = static_cast<int>(std::floor(std::log10(std::fabs(value))));
    return std::max(0, digits - 1 - magnitude);
}

}  // namespace

Prefixed WithPrefix(double value) {
    const double size = std::fabs(value);
    if (!std::isfinite(value) || size == 0.0 || size < 1e-12 || size >= 1e15) {
        return {value, kPrefixes[kUnprefixed]};
    }
    int index = kUnprefixed + static_cast<int>(std::floor(std::log10(size) / 3.0));
    // The logarithm of an exact power of a thousand can land a hair either side of it.
    if (const double mantissa = size / std::pow(1000.0, index - kUnprefixed); mantissa >= 1000.0) {
        ++index;
    } else if (mantissa < 1.0) {
        --index;
    }
    index = std::max(0, std::min(index, static_cast<int>(kPrefixes.size()) - 1));
    return {value / std::pow(1000.0, index - kUnprefixed), kPrefixes[static_cast<std::size_t>(index)]};
}

std::string Significant(double value, int digits) {
    if (!std::isfinite(value)) {
        return std::string(kAbsent);
    }
    const double rounded = RoundSignificant(value, digits);
    return Decimals(rounded, DecimalsFor(rounded, digits));
}

std::string Quantity(std::optional<double> value, std::string_view unit, int digits) {
    if (!value || !std::isfinite(*value)) {
        return std::string(kAbsent);
    }
    // Rounded first, so 999.96 MHz to four digits reads 1 GHz rather than 1000 MHz.
    const Prefixed scaled = WithPrefix(RoundSignificant(*value, digits));
    return Significant(scaled.mantissa, digits) + " " + std::string(scaled.prefix) + std::string(unit);
}

std::string Plain(std::optional<double> value, std::string_view unit, int digits) {
    if (!value || !std::isfinite(*value)) {
        return std::string(kAbsent);
    }
    return Significant(*value, digits) + " " + std::string(unit);
}

std::string Polar(std::optional<std::complex<double>> value, int magnitudeDecimals, int angleDecimals) {
    if (!value || !std::isfinite(value->real()) || !std::isfinite(value->imag())) {
        return std::string(kAbsent);
    }
    constexpr double kPi = 3.14159265358979;
    return Decimals(std::abs(*value), magnitudeDecimals) + " ∠ " +
           Decimals(std::arg(*value) * 180.0 / kPi, angleDecimals) + "°";
}

}  // namespace adatta
