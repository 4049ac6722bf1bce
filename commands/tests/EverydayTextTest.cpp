/*
 * Checks how numbers become the texts shown to the user. Quantity scales to an SI prefix, Plain
 * keeps the unit it is given, Significant prints a bare number and Polar writes a magnitude and an
 * angle in degrees, each rounded to four significant digits. Absent, NaN and infinite values all
 * show as a dash. The last test makes sure the decimal separator does not follow the C locale.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <complex>
#include <limits>

#include "commands/EverydayText.h"

namespace adatta {
namespace {

// One parameterized case; name becomes the gtest case name, so it must be a valid identifier.
struct Case {
    const char* name;
    std::string text;
    const char* expected;
};

class EverydayTextTest : public ::testing::TestWithParam<Case> {};

// The formatting runs while the Values list is built; the test only compares the finished text.
TEST_P(EverydayTextTest, ReadsAsPeopleWriteIt) { EXPECT_EQ(GetParam().text, GetParam().expected); }

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Rounding comes before the prefix is chosen: 999.96e6 Hz rounds to 1000 MHz at four digits and is
// then written as 1 GHz. Likewise 9.99996 becomes 10, and -0.0 prints as 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, EverydayTextTest,
    ::testing::Values(
        Case{"Frequency", Quantity(500e6, "Hz"), "500 MHz"}, Case{"KiloOhm", Quantity(1500.0, "ohm"), "1.5 kohm"},
        Case{"Nanohenry", Quantity(0.01e-6, "H"), "10 nH"}, Case{"ExactPowerOfAThousand", Quantity(1e-9, "F"), "1 nF"},
        Case{"NoPrefixBetweenOneAndAThousand", Quantity(27.0, "ohm"), "27 ohm"},
        Case{"RoundingCarriesToTheNextPrefix", Quantity(999.96e6, "Hz"), "1 GHz"},
        Case{"RoundedToFourDigits", Quantity(1234567.0, "Hz"), "1.235 MHz"},
        Case{"Negative", Quantity(-2.5e-3, "A"), "-2.5 mA"}, Case{"Zero", Quantity(0.0, "Hz"), "0 Hz"},
        Case{"NotANumber", Quantity(kNaN, "Hz"), "—"}, Case{"Infinite", Quantity(kInf, "Hz"), "—"},
        Case{"Absent", Quantity(std::nullopt, "Hz"), "—"}, Case{"Millimetres", Plain(2.18, "mm"), "2.18 mm"},
        Case{"MillimetresRounded", Plain(2.18449, "mm"), "2.184 mm"},
        Case{"SmallKeepsItsUnit", Plain(0.000123456, "mm"), "0.0001235 mm"},
        Case{"LargeRoundsToFourDigits", Plain(123456.0, "mm"), "123500 mm"},
        Case{"PlainAbsent", Plain(std::nullopt, "mm"), "—"}, Case{"NegativeZero", Significant(-0.0), "0"},
        Case{"NineCarries", Significant(9.99996), "10"},
        Case{"Reflection", Polar(std::complex(-0.5474, 0.0017)), "0.5474 ∠ 179.8°"},
        Case{"ReflectionWholeAngle", Polar(std::complex(0.0, -0.25)), "0.25 ∠ -90°"},
        Case{"ReflectionAbsent", Polar(std::nullopt), "—"},
        Case{"ReflectionNotANumber", Polar(std::complex(kNaN, 0.0)), "—"}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// The separator is "." whatever locale the program runs in.
TEST(EverydayText, PointWhateverTheLocale) {
    // setlocale may overwrite the string it returned on a later call, so the text is copied into
    // saved before the locale is switched.
    const char* before = std::setlocale(LC_ALL, nullptr);
    const std::string saved = before != nullptr ? before : "C";
    // Both locales write a comma as the decimal separator; if neither is installed the check
    // cannot be made and is skipped.
    if (std::setlocale(LC_ALL, "it_IT.UTF-8") == nullptr && std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) {
        GTEST_SKIP() << "no locale with a decimal comma installed";
    }
    const std::string text = Quantity(2.5e6, "Hz");
    // The locale is put back before the assertion, so a failure does not leave it changed for
    // later tests.
    std::setlocale(LC_ALL, saved.c_str());
    EXPECT_EQ(text, "2.5 MHz");
}

}  // namespace
}  // namespace adatta
