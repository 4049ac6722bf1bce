// The strict number conversion on any text, checked against the C library's strtod, and the shown
// format of every value it accepts: a shown value reads back as itself and shows the same again.

#include <bit>
#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "commands/NumberText.h"
#include "fuzz/FuzzSupport.h"

namespace {

using adatta::fuzz::Require;

// "0.00E+00": an optional minus, one digit, ".", two digits, "E", a sign, two or three digits.
bool IsShownPattern(std::string_view t) {
    std::size_t i = 0;
    if (i < t.size() && t[i] == '-') {
        ++i;
    }
    auto digit = [&t](std::size_t at) { return at < t.size() && t[at] >= '0' && t[at] <= '9'; };
    if (!(digit(i) && i + 1 < t.size() && t[i + 1] == '.' && digit(i + 2) && digit(i + 3))) {
        return false;
    }
    i += 4;
    if (!(i + 1 < t.size() && t[i] == 'E' && (t[i + 1] == '+' || t[i + 1] == '-'))) {
        return false;
    }
    i += 2;
    const std::size_t exponentDigits = t.size() - i;
    if (exponentDigits < 2 || exponentDigits > 3) {
        return false;
    }
    for (; i < t.size(); ++i) {
        if (!digit(i)) {
            return false;
        }
    }
    return true;
}

void CheckShown(double value) {
    const std::string shown = adatta::FormatNumber(value);
    Require(IsShownPattern(shown), "a value is shown as 0.00E+00", shown);

    const std::optional<double> back = adatta::ParseNumber(shown);
    // The largest doubles round to 1.80E+308, past the range: shown honestly, so not typed back.
    if (shown.ends_with("1.80E+308")) {
        Require(!back.has_value() && std::fabs(value) > 1.79e308, "only the top of the range shows as 1.80E+308",
                shown);
        return;
    }
    Require(back.has_value(), "a shown value can be typed back", shown);
    // Three significant digits: half a unit of the last one, relative to the value.
    const double rounding = 0.005 * std::fabs(value) * (1 + 1e-12);
    if (std::fabs(value) >= std::numeric_limits<double>::min()) {
        Require(adatta::FormatNumber(*back) == shown, "a value typed back shows the same", shown);
        Require(std::fabs(*back - value) <= rounding, "a shown value is rounded", shown);
    } else {
        // Below the normal range the doubles are too sparse for three digits: a shown value reads back
        // as the nearest of them, which may show one step away (1.00E-321 reads back as 9.98E-322).
        Require(std::fabs(*back - value) <= rounding + std::numeric_limits<double>::denorm_min(),
                "a shown tiny value reads back to a neighbour", shown);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Exactly the bytes given, with nothing after them: a read past the end is a finding.
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::optional<double> value = adatta::ParseNumber(text);

    // strtod in the "C" locale takes more (blanks, "inf", hexadecimal), never less, so on the typed
    // characters alone both must agree, and anything ParseNumber accepts strtod reads the same way.
    const std::string terminated(text);
    char* end = nullptr;
    errno = 0;
    const double reference = std::strtod(terminated.c_str(), &end);
    const bool outOfRange = errno == ERANGE;
    const bool wholeText = !terminated.empty() && end == terminated.c_str() + terminated.size();
    const bool typedCharacters = terminated.find_first_not_of("0123456789eE.+-") == std::string::npos;

    if (value) {
        Require(std::isfinite(*value), "an accepted number is finite", terminated);
        Require(wholeText && typedCharacters, "an accepted number is a decimal number", terminated);
        // Bit for bit, so that -0 and 0 differ.
        Require(std::bit_cast<std::uint64_t>(*value) == std::bit_cast<std::uint64_t>(reference),
                "an accepted number has its value", terminated);
        CheckShown(*value);
    } else if (typedCharacters && wholeText && !outOfRange) {
        Require(false, "a well-formed number in range is accepted", terminated);
    }
    return 0;
}
