/*
 * Checks that a DesignDocument offers a current design only while its inputs are exactly the texts
 * that design was made from, and that it reads sweep bands and round-trips through design files.
 * The CurrentDesign fixture drives the commands fixture's Match and Design presses on its input
 * view, then sends the view's texts to the document through SetInput, as the input window would.
 * Revision must move on every real change of texts and stay put when the same texts are sent
 * again. Replace moves Generation even when the inputs are the same.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "commands/DesignDocument.h"
#include "commands/FileCommands.h"
#include "commands/tests/CommandsFixture.h"

namespace adatta {
namespace {

using testing::CommandsTest;

// Presses must run in order, Match before Design, since the design press works on the last match.
class CurrentDesign : public CommandsTest {
protected:
    // A match and a design of the initial values with Rf = 5 kohm, which both complete.
    void DesignWithRf() {
        UseFeedback("5");
        Match();
        Design();
        // Stops the test at once when the design press did not complete, printing the latest
        // message if there is one, so that later checks never run against a missing design.
        ASSERT_TRUE(m_document.HasDesignOfLastMatch()) << (Messages().empty() ? "" : Messages().back());
    }
    // Null whenever the document holds no design of its inputs as they stand now.
    [[nodiscard]] const DesignState* Current() const { return m_document.Design(); }
    // What the input window would tell the document after an edit.
    void Typed(const char* field, const std::string& text) {
        m_input.SetFieldText(field, text);
        // Setting a field on the view does not reach the document by itself; the whole set of
        // texts is read back from the view and sent, as after an edit.
        m_document.SetInput(ReadInputTexts(m_input));
    }
};

TEST_F(CurrentDesign, IsTheCompletedDesignOfExactlyTheInputsAsTheyStand) {
    EXPECT_EQ(Current(), nullptr);
    DesignWithRf();
    ASSERT_NE(Current(), nullptr);
    // The current design is the record's own: the same computed impedances.
    EXPECT_EQ(Current()->Zoin, m_document.Record().Zoin);
    EXPECT_EQ(Current()->LsOut, m_document.Record().LsOut);

    // Any change of what it was made from leaves no design; the same texts again bring it back.
    struct Edit {
        const char* name;
        std::function<void(DesignDocument&)> change;
        std::function<void(DesignDocument&)> undo;
    };
    // A copy of the inputs as designed, so the line-text edit can be undone with exactly the same
    // texts.
    const DesignInputs made = m_document.Inputs();
    // Each row changes one kind of input and then restores the very texts it replaced. The second
    // row shows that inputs are compared as texts, so 500.0 counts as a change although it is the
    // same number as 500.
    const Edit edits[] = {
        {"a field", [this](DesignDocument&) { Typed("Text14", "501"); },
         [this](DesignDocument&) { Typed("Text14", "500"); }},
        {"the same number written otherwise", [this](DesignDocument&) { Typed("Text14", "500.0"); },
         [this](DesignDocument&) { Typed("Text14", "500"); }},
        {"the feedback choice",
         [this](DesignDocument& d) {
             m_input.SelectOption("Option4");
             d.SetInput(ReadInputTexts(m_input));
         },
         [this](DesignDocument& d) {
             m_input.SelectOption("Option1");
             d.SetInput(ReadInputTexts(m_input));
         }},
        {"a line text",
         [](DesignDocument& d) {
             d.SetLines({"60", "0.66", "0.547"});
         },
         [&made](DesignDocument& d) { d.SetLines(made.lines); }},
        {"the transistor's file",
         [](DesignDocument& d) {
             // The transistor file is an input too; setting it back to none restores what the
             // design was made from.
             d.SetTransistor(io::TouchstoneSource{"/x/bfu.s2p", 500}, std::nullopt);
         },
         [](DesignDocument& d) { d.SetTransistor(std::nullopt, std::nullopt); }},
    };
    for (const Edit& edit : edits) {
        const auto before = m_document.Revision();
        // A real change must both drop the design and move Revision. Restoring the texts must
        // bring the same design back without a new press.
        edit.change(m_document);
        EXPECT_EQ(Current(), nullptr) << edit.name;
        EXPECT_NE(m_document.Revision(), before) << edit.name;
        edit.undo(m_document);
        EXPECT_NE(Current(), nullptr) << edit.name;
    }

    // Telling it what it already holds changes nothing.
    const auto revision = m_document.Revision();
    // Sending input and line texts equal to the ones held must leave Revision where it is.
    m_document.SetInput(ReadInputTexts(m_input));
    m_document.SetLines(made.lines);
    EXPECT_EQ(m_document.Revision(), revision);
}

TEST_F(CurrentDesign, APressThatDoesNotCompleteLeavesNoDesign) {
    // A match alone drops the design before it, though it is accepted.
    DesignWithRf();
    // A second Match replaces the match the design was made on, so even an accepted match clears
    // the current design until Design is pressed again.
    Match();
    ASSERT_TRUE(m_document.HasAcceptedMatch());
    EXPECT_EQ(Current(), nullptr);

    // A design refused for its line texts, and one the match refused.
    Design();
    ASSERT_NE(Current(), nullptr);
    // A line text of 0 in the results window makes the next design press fail, and the design made
    // just before it is dropped rather than kept.
    Results().SetFieldText("Text13", "0");
    Design();
    EXPECT_EQ(Current(), nullptr);
    Results().SetFieldText("Text13", "60");
    // An unreadable field makes the match refused, so the design press after it has no accepted
    // match to design on.
    Typed("Text1", "x");
    Match();
    Design();
    EXPECT_EQ(Current(), nullptr);
}

// The design press designs on the last match: fields typed since then are not what it was made from.
TEST_F(CurrentDesign, ADesignOnAMatchOfOtherInputsIsNotTheirs) {
    DesignWithRf();
    // The typed 600 reaches the document, but no Match follows, so Design still works on the match
    // made at 500.
    Typed("Text14", "600");
    Design();
    // The press completes, yet the document's inputs now hold 600, so this is no design of the
    // inputs as they stand.
    EXPECT_TRUE(m_document.HasDesignOfLastMatch());
    EXPECT_EQ(Current(), nullptr);
    EXPECT_EQ(m_document.Record().fMHz, 500);  // the record still holds the match of 500 MHz
}

TEST_F(CurrentDesign, AReplacedDocumentStandsOnlyForTheSameInputs) {
    DesignWithRf();
    const DesignInputs made = m_document.Inputs();
    const auto generation = m_document.Generation();
    // Replacing with the same inputs keeps the design current, while the board and response
    // settings are taken over and Generation moves on.
    m_document.Replace(made, BoardTexts{.er = "3.55"}, ResponseSettings{.band = {}, .microstripLines = true});
    EXPECT_NE(Current(), nullptr);
    EXPECT_NE(m_document.Generation(), generation);
    EXPECT_EQ(m_document.Board().er, "3.55");

    DesignInputs other = made;
    // Changing a single field text is enough for the replacement to drop the design.
    other.input.fields["Text3"] = "7";
    m_document.Replace(other, {}, {});
    EXPECT_EQ(Current(), nullptr);
}

TEST(ReadBand, TakesWhatTheWindowAndTheCommandLineAccept) {
    using response::SweepScale;
    struct Case {
        const char* name;
        BandTexts band;
        bool valid;
    };
    // Points must be plain digits from 2 to 1000000, with no sign or fraction; start must be above
    // zero and not above stop; only a decimal point is read, and an empty text is refused.
    const Case cases[] = {
        {"linear", {"100", "1000", "201", SweepScale::Linear}, true},
        {"logarithmic", {"1e2", "3E3", "2", SweepScale::Logarithmic}, true},
        {"the most points", {"1", "2", "1000000", SweepScale::Linear}, true},
        {"too many points", {"1", "2", "1000001", SweepScale::Linear}, false},
        {"one point", {"1", "2", "1", SweepScale::Linear}, false},
        {"points not whole", {"1", "2", "5.5", SweepScale::Linear}, false},
        {"points with a sign", {"1", "2", "+5", SweepScale::Linear}, false},
        {"start at zero", {"0", "2", "5", SweepScale::Linear}, false},
        {"start above stop", {"3", "2", "5", SweepScale::Linear}, false},
        {"decimal comma", {"1,5", "2", "5", SweepScale::Linear}, false},
        {"empty", {"", "2", "5", SweepScale::Linear}, false},
    };
    for (const Case& c : cases) {
        const std::optional<response::SweepPlan> plan = ReadBand(c.band);
        EXPECT_EQ(plan.has_value(), c.valid) << c.name;
    }
    // The logarithmic row traced: 1e2 reads as 100 MHz and 3E3 as 3000, so an exponent letter
    // works in either case.
    const std::optional<response::SweepPlan> log = ReadBand(cases[1].band);
    ASSERT_TRUE(log);
    EXPECT_EQ(log->startMHz, 100);
    EXPECT_EQ(log->stopMHz, 3000);
    EXPECT_EQ(log->points, 2U);
    EXPECT_EQ(log->scale, SweepScale::Logarithmic);
}

// The document's board and response settings go into a design file and come back; a file from before
// they were kept gives the windows' initial ones.
TEST(DesignFileOfTheDocument, KeepsTheBoardAndTheResponseSettings) {
    DesignDocument document;
    MemoryInputView input;
    // A field text is stored as typed, even one from which no number can be read.
    input.SetFieldText("Text3", "1,5 typed");
    document.SetInput(ReadInputTexts(input));
    // The empty first line text must come back empty, not replaced by a default.
    document.SetLines({"", "0.7", "0.547"});
    // tUm is left empty to check that an empty board text also survives the round trip.
    const BoardTexts board{.er = "3.66", .hMm = "0.508", .tUm = "", .tand = "0.004"};
    const ResponseSettings settings{.band = BandTexts{"100", "2e3", "51", response::SweepScale::Logarithmic},
                                    .microstripLines = true};
    document.SetBoard(board);
    document.SetResponse(settings);

    // Written to text and read back, so the check covers both WriteDesign and ReadDesign.
    const io::Result<io::DesignFile> reopened = io::ReadDesign(io::WriteDesign(DocumentDesignFile(document)));
    ASSERT_TRUE(reopened.ok()) << reopened.error().text;
    EXPECT_EQ(DesignBoardTexts(reopened.value()).er, "3.66");
    EXPECT_EQ(DesignBoardTexts(reopened.value()).tUm, "");
    EXPECT_EQ(DesignResponseSettings(reopened.value()), settings);
    EXPECT_EQ(DesignLineTexts(reopened.value()), (LineTexts{"", "0.7", "0.547"}));
    EXPECT_EQ(reopened->input.at("Text3"), "1,5 typed");

    io::DesignFile old = reopened.value();
    // Dropping the board and response stands for a file that never stored them; reading it must
    // give the defaults of BoardTexts and ResponseSettings.
    old.board.reset();
    old.response.reset();
    const io::Result<io::DesignFile> before = io::ReadDesign(io::WriteDesign(old));
    ASSERT_TRUE(before.ok());
    EXPECT_EQ(DesignBoardTexts(before.value()).er, BoardTexts{}.er);
    EXPECT_EQ(DesignBoardTexts(before.value()).tand, BoardTexts{}.tand);
    EXPECT_EQ(DesignResponseSettings(before.value()), ResponseSettings{});
}

}  // namespace
}  // namespace adatta
