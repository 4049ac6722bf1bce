/*
 * Pins down the number texts the windows read and write. ParseNumber accepts only plain decimal or
 * exponent forms with a point, independent of the C locale, and gives nothing for any other text.
 * ReadNumber reports whether a text is malformed or only outside what a double can hold.
 * FormatNumber writes three significant digits in d.ddE±xx form. The format table also checks that
 * each written text parses back, except when rounding pushes it past the largest double.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <optional>
#include <string>

#include "commands/NumberText.h"

namespace adatta {
namespace {

// The expected value is empty for each text that must be refused.
struct ParseCase {
    const char* name;
    const char* text;
    std::optional<double> value;
};

class ParseNumberTable : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseNumberTable, TakesWellFormedNumbersOnly) {
    const auto& k = GetParam();
    // The text is printed in quotes so blanks in the failing cases show in the output.
    EXPECT_EQ(ParseNumber(k.text), k.value) << '"' << k.text << '"';
}

// Signs, a missing integer part or fraction, leading zeros and either exponent letter are all
// accepted. The largest finite double is at the edge and still reads.
INSTANTIATE_TEST_SUITE_P(WellFormed, ParseNumberTable,
                         testing::Values(ParseCase{"Decimal", "1.23", 1.23},
                                         ParseCase{"NegativeExponent", "1E-5", 0.00001},
                                         ParseCase{"Exponent", "5E3", 5000}, ParseCase{"Negative", "-146.3", -146.3},
                                         ParseCase{"LowerCaseExponent", "2.5e+2", 250},
                                         ParseCase{"LeadingPlus", "+7", 7},
                                         ParseCase{"PlusBeforeExponent", "+1.5E-1", 0.15},
                                         ParseCase{"NoIntegerPart", ".5", 0.5}, ParseCase{"NoFraction", "5.", 5},
                                         ParseCase{"MinusZero", "-0", -0.0}, ParseCase{"LeadingZeros", "007", 7},
                                         ParseCase{"Largest", "1.7976931348623157e308", 1.7976931348623157e308}),
                         [](const auto& info) { return std::string(info.param.name); });

// Overflow (1e309) and underflow (1e-400) are refused here like malformed text. ReadNumber below
// tells the two apart.
INSTANTIATE_TEST_SUITE_P(
    Malformed, ParseNumberTable,
    testing::Values(ParseCase{"Empty", "", std::nullopt}, ParseCase{"TwoPoints", "1.2.3", std::nullopt},
                    ParseCase{"LoneMinus", "-", std::nullopt}, ParseCase{"LoneE", "e", std::nullopt},
                    ParseCase{"ExponentWithoutDigits", "1e", std::nullopt},
                    ParseCase{"ExponentSignOnly", "1e+", std::nullopt}, ParseCase{"TwoSigns", "+-1", std::nullopt},
                    ParseCase{"DoublePlus", "++1", std::nullopt}, ParseCase{"SignInside", "1-2", std::nullopt},
                    ParseCase{"TrailingSign", "5-", std::nullopt}, ParseCase{"LonePoint", ".", std::nullopt},
                    ParseCase{"PointExponent", ".e5", std::nullopt}, ParseCase{"Infinity", "inf", std::nullopt},
                    ParseCase{"NotANumber", "nan", std::nullopt}, ParseCase{"Hex", "0x1A", std::nullopt},
                    ParseCase{"Comma", "1,5", std::nullopt}, ParseCase{"LeadingBlank", " 1", std::nullopt},
                    ParseCase{"TrailingBlank", "1 ", std::nullopt}, ParseCase{"Overflow", "1e309", std::nullopt},
                    ParseCase{"Underflow", "1e-400", std::nullopt}, ParseCase{"ExponentTwice", "1e5e5", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// The status ReadNumber should give for a text, with no value compared.
struct StatusCase {
    const char* text;
    NumberStatus status;
};

class ReadNumberTable : public testing::TestWithParam<StatusCase> {};

// Beyond the largest double, or a written non-zero number that would become zero, is no malformed text.
TEST_P(ReadNumberTable, TellsAnUnrepresentableNumberFromAMalformedOne) {
    // A written zero is never out of range, whatever its exponent ("0e-400", "-0.000e99999").
    // 1e-320 is Ok because it can be held as a subnormal. -0.0001e-322 = -1e-326 is below even
    // those, so it is out of range. A malformed text stays Malformed even when its number part
    // would overflow.
    EXPECT_EQ(ReadNumber(GetParam().text).status, GetParam().status) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ReadNumberTable,
    testing::Values(StatusCase{"1e999", NumberStatus::OutOfRange}, StatusCase{"-1.8e308", NumberStatus::OutOfRange},
                    StatusCase{"1e-400", NumberStatus::OutOfRange},
                    StatusCase{"-0.0001e-322", NumberStatus::OutOfRange}, StatusCase{"1e-320", NumberStatus::Ok},
                    StatusCase{"0e-400", NumberStatus::Ok}, StatusCase{"-0.000e99999", NumberStatus::Ok},
                    StatusCase{"1e999e", NumberStatus::Malformed}, StatusCase{"inf", NumberStatus::Malformed}));

TEST(ParseNumber, IgnoresTheLocale) {
    // The Italian numeric locale writes a comma as the decimal point. If the parser or formatter
    // followed the C locale, "82.05" would fail and the output would change.
    const char* italian = std::setlocale(LC_NUMERIC, "it_IT.UTF-8");
    EXPECT_EQ(ParseNumber("82.05"), 82.05);
    EXPECT_EQ(ParseNumber("82,05"), std::nullopt);
    EXPECT_EQ(FormatNumber(82.5), "8.25E+01");
    // The locale is put back to "C" only when the switch succeeded. Without it installed, the test
    // runs under the current locale.
    if (italian != nullptr) {
        std::setlocale(LC_NUMERIC, "C");
    }
}

// One formatting row: a test name, the double, and the exact text expected.
struct FormatCase {
    const char* name;
    double value;
    const char* text;
};

class FormatNumberTable : public testing::TestWithParam<FormatCase> {};

TEST_P(FormatNumberTable, WritesTheScientificPattern) {
    const auto& k = GetParam();
    EXPECT_EQ(FormatNumber(k.value), k.text);
    // What is shown can be typed back, unless rounding carried it past the largest double.
    EXPECT_EQ(ParseNumber(FormatNumber(k.value)).has_value(), std::fabs(k.value) < 1.795e308);
}

// Minus zero is written without its sign. 9.996 rounds up to 10.0, carrying into the exponent to
// give 1.00E+01. Exponents take three digits when needed, on both sides of the range.
INSTANTIATE_TEST_SUITE_P(
    Table, FormatNumberTable,
    testing::Values(FormatCase{"Five", 5, "5.00E+00"}, FormatCase{"StubLength", 110.2786, "1.10E+02"},
                    FormatCase{"Negative", -0.12, "-1.20E-01"}, FormatCase{"Beta", 0.0191444, "1.91E-02"},
                    FormatCase{"Zero", 0, "0.00E+00"}, FormatCase{"MinusZero", -0.0, "0.00E+00"},
                    // a hair below 82.05 as a double
                    FormatCase{"HalfwayBelow", 82.05, "8.20E+01"}, FormatCase{"RoundsUp", 9.996, "1.00E+01"},
                    FormatCase{"Residue", -3.5527136788005e-14, "-3.55E-14"},
                    FormatCase{"ThreeDigitExponent", 1.5e300, "1.50E+300"}, FormatCase{"Tiny", 2.5e-310, "2.50E-310"},
                    // rounded honestly, even though the text then lies past the largest double
                    FormatCase{"Largest", 1.7976931348623157e308, "1.80E+308"},
                    FormatCase{"LargestNegative", -1.7976931348623157e308, "-1.80E+308"},
                    FormatCase{"RoundsPastTheRange", 1.796e308, "1.80E+308"},
                    FormatCase{"LastThatReadsBack", 1.7949e308, "1.79E+308"},
                    // below the normal range: reads back as 9.98E-322, the nearest double to 1.00E-321
                    FormatCase{"SparseSubnormal", 1.003e-321, "1.00E-321"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace adatta
