/*
 * Tests the design command through the CommandsTest fixture. Each test types into the in-memory
 * input window, runs the match, then presses design on the results window and checks the messages
 * shown, the value boxes' captions and visibility, and the document's record. The parameterized
 * suites cover the full chain to a verified design, a press after a refused match, refused line
 * parameters, the sign test on the matched record, and arithmetic faults. Several tests snapshot
 * the results window before a press and compare it afterwards, to show that a refused press
 * changed nothing. Match must come before Design, because Results() throws while the results
 * window is not open.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "commands/NumberText.h"
#include "commands/tests/CommandsFixture.h"

namespace adatta::testing {
namespace {

// Builds the expected Italian fault text from the fault's kind word and the calculation it names,
// for example FaultMessage("overflow", "nella verifica del progetto").
std::string FaultMessage(const std::string& kind, const std::string& calculation) {
    return "Errore di calcolo: " + kind + " " + calculation +
           ". Il calcolo è stato interrotto e non ha dato risultati validi: controlla i valori inseriti.";
}

// One full run: the optional test values, the typed fields and feedback resistor, the messages a
// single press shows, and the captions expected afterwards.
struct ChainCase {
    const char* name;
    bool testValues;
    const char* rf;  // nullptr: no feedback resistor
    std::vector<std::string> messages;
    std::map<std::string, std::string> labels;
    std::vector<std::pair<const char*, const char*>> fields = {};  // typed after the test values
};

void PrintTo(const ChainCase& c, std::ostream* os) { *os << c.name; }

class ChainTest : public CommandsTest, public ::testing::WithParamInterface<ChainCase> {};

// From the typed fields to the verified design, twice: a second press shows the same figures.
TEST_P(ChainTest, FillsTheValueBoxesAndASecondPressShowsTheSame) {
    // The order matters. The test values are filled first, the case's fields are typed over them,
    // and UseFeedback last selects Option1 and types Rf into Text11.
    if (GetParam().testValues) {
        m_input.FillTestValues();
    }
    for (const auto& [field, text] : GetParam().fields) {
        m_input.SetFieldText(field, text);
    }
    if (GetParam().rf != nullptr) {
        UseFeedback(GetParam().rf);
    }
    Match();
    // The chain needs an accepted match, or every press below would only show the refused-match
    // notice.
    ASSERT_TRUE(m_document.HasAcceptedMatch());

    // The input window keeps every message, so after press n the expected list is the case's
    // messages repeated n times. InitialValues, for example, expects kNoFeedback once and then
    // twice.
    for (int press = 1; press <= 2; ++press) {
        SCOPED_TRACE(press);
        Design();

        std::vector<std::string> expectedMessages;
        for (int i = 0; i < press; ++i) {
            expectedMessages.insert(expectedMessages.end(), GetParam().messages.begin(), GetParam().messages.end());
        }
        EXPECT_EQ(Messages(), expectedMessages);
        for (const auto& [label, caption] : GetParam().labels) {
            EXPECT_EQ(Results().Caption(label), caption) << label;
        }
        // Zero in theory: only rounding residue is left.
        for (const char* label : {"Label11", "Label25"}) {
            // The residue boxes are hidden but still captioned, and the caption must parse back to
            // a number within 1e-12 of zero.
            const std::optional<double> residue = ParseNumber(Results().Caption(label));
            ASSERT_TRUE(residue.has_value()) << label;
            EXPECT_LT(std::fabs(*residue), 1e-12) << label;
        }
        for (const char* shown : {"Label32", "Label28", "Label34"}) {
            EXPECT_TRUE(Results().IsVisible(shown)) << shown;
        }
        for (const char* hidden : {"Label10", "Label11", "Label25", "Label26", "Label27"}) {
            EXPECT_FALSE(Results().IsVisible(hidden)) << hidden;
        }
    }
}

// Each case's name becomes the test's name, so a failure points to its inputs.
INSTANTIATE_TEST_SUITE_P(Inputs, ChainTest,
                         ::testing::Values(ChainCase{"InitialValues",
                                                     false,
                                                     nullptr,
                                                     {kNoFeedback},
                                                     {{"Label28", "infinito"},
                                                      {"Label38", "6.65E+01"},
                                                      {"Label37", "8.16E+00"},
                                                      {"Label2", "2.70E+01"},
                                                      {"Label19", "1.37E+02"},
                                                      {"Label3", "8.20E+01"},
                                                      {"Label1", "8.12E+01"},
                                                      {"Label20", "7.10E+01"},
                                                      {"Label10", "5.00E+01"},
                                                      {"Label26", "5.00E+01"}}},
                                           ChainCase{"FeedbackResistor",
                                                     false,
                                                     "5",
                                                     {},
                                                     {{"Label28", "5.00E+00"},
                                                      {"Label38", "6.22E+01"},
                                                      {"Label37", "7.89E+00"},
                                                      {"Label2", "2.98E+01"},
                                                      {"Label19", "1.30E+02"},
                                                      {"Label3", "8.20E+01"},
                                                      {"Label1", "1.24E+02"},
                                                      {"Label20", "7.39E+01"},
                                                      {"Label10", "5.00E+01"},
                                                      {"Label26", "5.00E+01"}}},
                                           ChainCase{"TestValuesWithFeedback",
                                                     true,
                                                     "5",
                                                     {},
                                                     {{"Label28", "5.00E+00"},
                                                      {"Label3", "4.10E+01"},
                                                      {"Label10", "5.00E+01"},
                                                      {"Label26", "5.00E+01"}}},
                                           // RE and RL apart, so a swap shows. Zoin = 27.0 sqrt(75 / 50),
                                           // |Vo/Vi| = sqrt(50 * 66.5 / 75).
                                           ChainCase{"GeneratorOf75Ohm",
                                                     false,
                                                     nullptr,
                                                     {kNoFeedback},
                                                     {{"Label37", "6.66E+00"},
                                                      {"Label2", "3.31E+01"},
                                                      {"Label19", "1.37E+02"},
                                                      {"Label10", "7.50E+01"},
                                                      {"Label26", "5.00E+01"}},
                                                     {{"Text10", "75"}}},
                                           // Zoout = 269 sqrt(75 / 50) with the 50 ohm load's 2.69E+02.
                                           ChainCase{"LoadOf75OhmWithFeedback",
                                                     true,
                                                     "5",
                                                     {},
                                                     {{"Label2", "1.75E+01"},
                                                      {"Label19", "3.29E+02"},
                                                      {"Label37", "9.23E+00"},
                                                      {"Label10", "5.00E+01"},
                                                      {"Label26", "7.50E+01"}},
                                                     {{"Text12", "75"}}}),
                         [](const ::testing::TestParamInfo<ChainCase>& info) { return std::string(info.param.name); });

// At Ro = 1e18 the match exists on paper, but the design's figures have lost all precision: the
// verification says so, and shows what it found.
TEST_F(CommandsTest, VerificationThatContradictsTheDesignIsReported) {
    // A huge value in Text9 still lets the match be accepted, so the refusal can only come from
    // the design press.
    m_input.SetFieldText("Text9", "1e18");
    Match();
    ASSERT_TRUE(m_document.HasAcceptedMatch());

    // The press returns false when its own verification disagrees with the design, even though it
    // did show results.
    EXPECT_FALSE(DesignCommand(m_document, Results()));

    EXPECT_EQ(Messages(),
              (std::vector<std::string>{kNoFeedback,
                                        "La verifica non conferma il progetto: Zitot = 1.02E+01 - j6.54E+01 ohm "
                                        "invece di RE = 5.00E+01 ohm, Zotot = 2.84E+01 - j1.69E+03 ohm invece di "
                                        "RL = 5.00E+01 ohm. I valori calcolati non sono affidabili."}));
    // The boxes show what the verification found, not the intended values: Label10 holds Zitot's
    // 1.02E+01 real part, and Label25 holds Zotot's -1.69E+03 imaginary part from the message.
    EXPECT_EQ(Results().Caption("Label10"), "1.02E+01");
    EXPECT_EQ(Results().Caption("Label25"), "-1.69E+03");

    // With Text9 back to 50 and a new match, the press succeeds. The two earlier messages plus
    // this press's kNoFeedback make three, so the match itself showed nothing.
    m_input.SetFieldText("Text9", "50");
    Match();
    EXPECT_TRUE(DesignCommand(m_document, Results()));
    EXPECT_EQ(Messages().size(), 3U);
}

// Fields typed after a first good design to make the second match fail. When feedback is set,
// Option1 is selected first so that Text11 is read.
struct RefusedMatchCase {
    const char* name;
    std::vector<std::pair<const char*, const char*>> fields;
    bool feedback;
};

void PrintTo(const RefusedMatchCase& c, std::ostream* os) { *os << c.name; }

class DesignAfterRefusedMatchTest : public CommandsTest, public ::testing::WithParamInterface<RefusedMatchCase> {};

// The window stays open from an earlier accepted match; the refused match has left its unsettled
// values in the record, and the press must not present a design made from them.
TEST_P(DesignAfterRefusedMatchTest, IsRefusedAndChangesNothing) {
    // A first match and design open the results window and fill it, so the later refused match has
    // real content to leave untouched.
    Match();
    Design();
    if (GetParam().feedback) {
        m_input.SelectOption("Option1");
    }
    for (const auto& [field, text] : GetParam().fields) {
        m_input.SetFieldText(field, text);
    }
    Match();
    ASSERT_FALSE(m_document.HasAcceptedMatch());
    // The record, the snapshot and the message count are taken after the refused match, so the
    // comparison isolates the design press alone.
    const DesignState record = m_document.Record();
    const std::vector<std::string> shown = ResultsSnapshot();
    const std::size_t messageCount = Messages().size();

    Design();

    // Exactly one new message, the refused-match notice, and neither the window nor the record
    // moves.
    ASSERT_EQ(Messages().size(), messageCount + 1);
    EXPECT_EQ(Messages().back(), kMatchNotValid);
    EXPECT_EQ(ResultsSnapshot(), shown);
    EXPECT_EQ(m_document.Record(), record);
}

// Three ways a match is refused: no conjugate match with the case's S-parameter values, a negative
// resistance, and an arithmetic fault from 1e-320 typed in Text11 under Option1.
INSTANTIATE_TEST_SUITE_P(
    Refusals, DesignAfterRefusedMatchTest,
    ::testing::Values(RefusedMatchCase{"NoConvergence",
                                       {{"Text1", "0.14"},
                                        {"Text2", "-142.2"},
                                        {"Text3", "4.55"},
                                        {"Text4", "78.0"},
                                        {"Text5", "0.07"},
                                        {"Text6", "76.3"},
                                        {"Text7", "0.66"},
                                        {"Text8", "-31.0"},
                                        {"Text14", "1000"}},
                                       false},
                      RefusedMatchCase{"NegativeResistance", {{"Text1", "1.5"}, {"Text2", "0"}, {"Text5", "0"}}, false},
                      RefusedMatchCase{"ArithmeticFault", {{"Text11", "1e-320"}}, true}),
    [](const ::testing::TestParamInfo<RefusedMatchCase>& info) { return std::string(info.param.name); });

// A field refused before anything is stored leaves the accepted match in the record, so it still counts.
TEST_F(CommandsTest, DesignStillRunsAfterAMatchRefusedForAFieldText) {
    // The first match is accepted. The second is refused at Text1's empty text before anything is
    // stored, so the press designs from the first one and shows the same 6.65E+01 as the
    // InitialValues case.
    Match();
    m_input.SetFieldText("Text1", "");
    Match();
    Design();
    EXPECT_EQ(Messages(), (std::vector<std::string>{"Hai dimenticato di scrivere il modulo di S11", kNoFeedback}));
    EXPECT_EQ(Results().Caption("Label38"), "6.65E+01");
}

// With no match there is no results window, so the press goes to a standalone MemoryResultsView
// that writes into a local list. The record must stay a default DesignState.
TEST_F(CommandsTest, DesignWithoutAnyMatchIsRefused) {
    std::vector<std::string> shown;
    MemoryResultsView results(shown);
    DesignCommand(m_document, results);
    EXPECT_EQ(shown, std::vector<std::string>{kMatchNotValid});
    EXPECT_EQ(m_document.Record(), DesignState{});
}

// A line-parameter field on the results window, the text typed into it, and the one message the
// press must show.
struct LineParameterCase {
    const char* field;
    const char* text;
    std::string message;
};

void PrintTo(const LineParameterCase& c, std::ostream* os) {
    *os << c.field << " " << ::testing::PrintToString(std::string(c.text));
}

// Zero and negative values of Zos both give this text, because the check asks for more than zero.
const std::string kZosNotPositive = "Valore non ammesso per Zos: deve essere maggiore di zero.";

std::string VelocityFactorMessage(const std::string& subject) {
    return "Valore non ammesso per " + subject + ": deve essere compreso tra 0 (escluso) e 1.";
}

// Shown for texts whose value falls outside the double range, both 1e999 and the too-small 1e-400.
std::string OutOfRangeMessage(const std::string& subject) {
    return "Il valore scritto per " + subject + " è fuori dall'intervallo dei numeri rappresentabili.";
}

class LineParameterTest : public CommandsTest, public ::testing::WithParamInterface<LineParameterCase> {};

TEST_P(LineParameterTest, TextThatIsNoPossibleValueStopsThePressWhereItIsRead) {
    Match();
    const std::string field = GetParam().field;
    Results().SetFieldText(field, GetParam().text);
    // The press reads Text13, Text15 and Text16 in that order, and stores each accepted value
    // before a later field stops it. A refusal in Text15 therefore leaves Zos at 60, and one in
    // Text16 also leaves kvs at 0.547, the values in the untouched fields.
    DesignState expected = m_document.Record();
    if (field != "Text13") {
        expected.Zos = 60;
    }
    if (field == "Text16") {
        expected.kvs = 0.547;
    }
    const std::vector<std::string> shown = ResultsSnapshot();

    Design();

    EXPECT_EQ(Messages(), std::vector<std::string>{GetParam().message});
    EXPECT_EQ(m_document.Record(), expected);
    EXPECT_EQ(ResultsSnapshot(), shown);
}

// Character-level refusals come first ("60 " fails on its trailing space), then range refusals,
// then texts whose value is out of range.
INSTANTIATE_TEST_SUITE_P(Fields, LineParameterTest,
                         ::testing::Values(LineParameterCase{"Text13", "", InvalidMessage("Zos")},
                                           LineParameterCase{"Text13", "60 ", InvalidMessage("Zos")},
                                           LineParameterCase{"Text15", "abc", InvalidMessage("kvs")},
                                           LineParameterCase{"Text16", "0,547", InvalidMessage("kva")},
                                           LineParameterCase{"Text13", "0", kZosNotPositive},
                                           LineParameterCase{"Text13", "-60", kZosNotPositive},
                                           LineParameterCase{"Text15", "0", VelocityFactorMessage("kvs")},
                                           LineParameterCase{"Text15", "-1", VelocityFactorMessage("kvs")},
                                           LineParameterCase{"Text16", "1.0001", VelocityFactorMessage("kva")},
                                           LineParameterCase{"Text16", "-0", VelocityFactorMessage("kva")},
                                           LineParameterCase{"Text15", "1e999", OutOfRangeMessage("kvs")},
                                           LineParameterCase{"Text13", "1e-400", OutOfRangeMessage("Zos")}));

TEST_F(CommandsTest, VelocityFactorOfOneIsTheSpeedOfLight) {
    Match();
    // Both factors at 1 are accepted, and "1E0" shows that the exponent form passes for the upper
    // end.
    Results().SetFieldText("Text15", "1");
    Results().SetFieldText("Text16", "1E0");
    Design();
    EXPECT_EQ(Messages(), std::vector<std::string>{kNoFeedback});
    EXPECT_EQ(Results().Caption("Label3"), "1.50E+02");  // a quarter of 600 mm at 500 MHz
}

// The real parts written into the record before the press, and whether the press must accept them.
struct SignCase {
    double ziCheckRe;
    double zoCheckRe;
    bool passes;
};

void PrintTo(const SignCase& c, std::ostream* os) {
    *os << "ZiCheck.re " << c.ziCheckRe << " ZoCheck.re " << c.zoCheckRe;
}

class DesignSignTest : public CommandsTest, public ::testing::WithParamInterface<SignCase> {};

// The press repeats the match's sign test on the record it finds.
TEST_P(DesignSignTest, RefusesANegativeOrIncomparableRealPart) {
    // The feedback resistor makes a good press silent, so any message is the sign refusal. The
    // real parts are overwritten in the record after the match and before the press.
    UseFeedback("5");
    Match();
    m_document.Record().ZiCheck.re = GetParam().ziCheckRe;
    m_document.Record().ZoCheck.re = GetParam().zoCheckRe;

    Design();

    // Zero passes as not negative. NaN is refused like a negative value, and a refused press
    // leaves Label28 empty and hidden.
    if (GetParam().passes) {
        EXPECT_TRUE(Messages().empty());
        EXPECT_EQ(Results().Caption("Label28"), "5.00E+00");
    } else {
        EXPECT_EQ(Messages(), std::vector<std::string>{kNegativeDesign});
        EXPECT_EQ(Results().Caption("Label28"), "");
        EXPECT_FALSE(Results().IsVisible("Label28"));
        EXPECT_EQ(m_document.Record().Zos, 60.0);  // the line parameters are read all the same
    }
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(Values, DesignSignTest,
                         ::testing::Values(SignCase{0.0, 0.0, true}, SignCase{-0.001, 100.0, false},
                                           SignCase{100.0, -0.001, false}, SignCase{kNaN, 100.0, false},
                                           SignCase{100.0, kNaN, false}));

// A line-parameter field with a text whose value is accepted but makes a calculation fail, the
// fault messages, and the boxes that must end up empty.
struct DesignFaultCase {
    const char* name;
    const char* field;
    const char* text;
    std::vector<std::string> messages;  // after the notice about the missing feedback resistor
    std::vector<std::string> emptied;
};

void PrintTo(const DesignFaultCase& c, std::ostream* os) { *os << c.name; }

class DesignFaultTest : public CommandsTest, public ::testing::WithParamInterface<DesignFaultCase> {};

// After a good press, a press with a faulty line parameter: the boxes it could not renew are emptied,
// never left showing the earlier design. A corrected press then works again.
TEST_P(DesignFaultTest, EmptiesTheBoxesItCouldNotRenew) {
    Match();
    Design();
    // Compared without residues, because the corrected press at the end may round the zero
    // imaginary parts differently from the first.
    const std::vector<std::string> first = ResultsSnapshot(false);
    Results().SetFieldText(GetParam().field, GetParam().text);

    Design();

    // One kNoFeedback for each press, then the fault message of the second.
    std::vector<std::string> expected{kNoFeedback, kNoFeedback};
    expected.insert(expected.end(), GetParam().messages.begin(), GetParam().messages.end());
    EXPECT_EQ(Messages(), expected);
    // Each box's caption must be empty exactly when the case lists it, so boxes outside the list
    // must hold renewed, non-empty values.
    for (const ValueBox& box : kValueBoxes) {
        const bool emptied =
            std::find(GetParam().emptied.begin(), GetParam().emptied.end(), box.label) != GetParam().emptied.end();
        EXPECT_EQ(Results().Caption(box.label).empty(), emptied) << box.label;
    }

    // Puts back the field's usual text: 60 for Text13, and 0.547 for Text15, the only other field
    // the cases use.
    Results().SetFieldText(GetParam().field, GetParam().field == std::string("Text13") ? "60" : "0.547");
    Design();
    EXPECT_EQ(ResultsSnapshot(false), first);
}

// A fault inside the verification empties only its four boxes. A fault in the stub calculation
// empties all twelve.
const std::vector<std::string> kVerificationBoxes{"Label10", "Label11", "Label26", "Label25"};
const std::vector<std::string> kAllBoxes{"Label1", "Label20", "Label37", "Label2",  "Label19", "Label38",
                                         "Label3", "Label28", "Label10", "Label11", "Label26", "Label25"};

// A tiny stub velocity factor overflows before anything is renewed. A tiny Zos survives the design
// and only overflows in the verification.
INSTANTIATE_TEST_SUITE_P(
    Faults, DesignFaultTest,
    ::testing::Values(DesignFaultCase{"StubVelocityTiny",
                                      "Text15",
                                      "1e-311",
                                      {FaultMessage("overflow",
                                                    "nel calcolo degli stub e dei trasformatori in lambda / 4")},
                                      kAllBoxes},
                      // The stubs' susceptance 1 / (Zos tan(beta Ls)) leaves the double range in the verification.
                      DesignFaultCase{"StubImpedanceTiny",
                                      "Text13",
                                      "1e-300",
                                      {FaultMessage("overflow", "nella verifica del progetto")},
                                      kVerificationBoxes}),
    [](const ::testing::TestParamInfo<DesignFaultCase>& info) { return std::string(info.param.name); });

TEST_F(CommandsTest, ShowVerificationRevealsTheGroupAndLaterPressesFillItInView) {
    Match();
    // A second press leaves the group shown, so the command reveals it and does not toggle it.
    ShowVerificationCommand(Results());
    ShowVerificationCommand(Results());
    for (const char* shown :
         {"Label10", "Label11", "Label21", "Label22", "Label23", "Label24", "Label25", "Label26", "Label27"}) {
        EXPECT_TRUE(Results().IsVisible(shown)) << shown;
    }
    // Before any design the revealed boxes stay empty. The design press then fills Label10 and
    // keeps it visible.
    EXPECT_EQ(Results().Caption("Label10"), "");
    EXPECT_FALSE(Results().IsVisible("Label28"));  // it reveals nothing else

    Design();
    EXPECT_EQ(Results().Caption("Label10"), "5.00E+01");
    EXPECT_TRUE(Results().IsVisible("Label10"));
}

}  // namespace
}  // namespace adatta::testing
