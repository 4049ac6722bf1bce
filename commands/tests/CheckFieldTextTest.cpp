/*
 * Checks CheckFieldText, which screens a field's text character by character against a
 * DesignState's two message texts and reports through a MessageView. The parameterized cases
 * assert that a refused text sets fieldError to 1 and shows msgInvalid once, while an accepted
 * text sets it to 0 and shows nothing. An empty text shows msgMissing instead, and a very long
 * text is scanned to its last character.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/Commands.h"

namespace adatta {
namespace {

// Collects each shown text in order, so a test can require exactly one message or none at all.
class RecordingView : public MessageView {
public:
    void ShowMessage(const std::string& text) override { shown.push_back(text); }
    std::vector<std::string> shown;
};

// One text to screen and whether the check must refuse it.
struct FilterCase {
    std::string text;
    bool refused;
};

// Names a failing case by its text through PrintToString, which escapes bytes such as the embedded
// NUL and the two-byte non-ASCII characters, so the test name stays readable.
void PrintTo(const FilterCase& c, std::ostream* os) { *os << ::testing::PrintToString(c.text); }

class CheckFieldTextTest : public ::testing::TestWithParam<FilterCase> {};

TEST_P(CheckFieldTextTest, PassesOnlyDigitsAndTheFiveNumberCharacters) {
    DesignState record;
    record.msgMissing = "missing";
    record.msgInvalid = "invalid";
    record.fieldError = 1;  // a previous refusal must not stick
    RecordingView view;

    CheckFieldText(record, GetParam().text, view);

    // A refused text must leave fieldError at 1, and an accepted one must bring it back to 0 from
    // the 1 set above.
    EXPECT_EQ(record.fieldError, GetParam().refused ? 1 : 0);
    EXPECT_EQ(view.shown, GetParam().refused ? std::vector<std::string>{"invalid"} : std::vector<std::string>{});
}

// The filter tests characters, not numbers: malformed numbers pass it.
INSTANTIATE_TEST_SUITE_P(Texts, CheckFieldTextTest,
                         ::testing::Values(FilterCase{"1.23", false}, FilterCase{"1E-5", false},
                                           FilterCase{"5E3", false}, FilterCase{"-146.3", false},
                                           FilterCase{"+0123456789", false}, FilterCase{"1.2.3", false},
                                           FilterCase{"-", false}, FilterCase{"e", false}, FilterCase{"1e+-.E", false},
                                           FilterCase{" 1", true}, FilterCase{"1 ", true}, FilterCase{"1,5", true},
                                           FilterCase{"1x", true}, FilterCase{"0x1A", true}, FilterCase{"inf", true},
                                           FilterCase{"\xC2\xB2", true}, FilterCase{"\xD9\xA3", true},
                                           FilterCase{std::string("1\0", 2), true}));

TEST(CheckFieldText, EmptyTextShowsTheMissingMessage) {
    DesignState record;
    record.msgMissing = "missing";
    record.msgInvalid = "invalid";
    RecordingView view;

    // The record sets msgMissing and msgInvalid apart, so the single shown text proves the empty
    // case takes the missing branch and not the invalid one.
    CheckFieldText(record, "", view);

    EXPECT_EQ(record.fieldError, 1);
    EXPECT_EQ(view.shown, std::vector<std::string>{"missing"});
}

// No 16-bit count: a refused character far past position 32767 is still found.
TEST(CheckFieldText, LongTextsAreFilteredToTheEnd) {
    DesignState record;
    record.msgInvalid = "invalid";
    RecordingView view;

    CheckFieldText(record, std::string(70000, '7'), view);
    EXPECT_EQ(record.fieldError, 0);

    // The view keeps the messages of both calls, so a single entry proves the all-digit text
    // showed nothing and only the trailing x was refused.
    CheckFieldText(record, std::string(70000, '7') + "x", view);
    EXPECT_EQ(record.fieldError, 1);
    EXPECT_EQ(view.shown, std::vector<std::string>{"invalid"});
}

}  // namespace
}  // namespace adatta
