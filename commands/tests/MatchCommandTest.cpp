/*
 * Tests the match command through the `CommandsTest` fixture: `m_input` stands in for the window,
 * `Match()` runs the command, `Messages()` collects what the user is told, and `m_session` holds
 * the resulting record and whether the last match was accepted. The fields are checked in the
 * fixed order of `kSteps`: a character filter over all fields, then conversion and range field by
 * field, stopping at the first fault with exactly one message and an untouched record. Accepted
 * values go to the record, with phases in radians and Rf turned into a feedback admittance. The
 * tests then cover refusals of the iteration, arithmetic faults, the convergence threshold and
 * agreement with the closed-form conjugate match.
 */
#include <gtest/gtest.h>

#include <complex>
#include <cstddef>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "commands/tests/CommandsFixture.h"
#include "engine/Stability.h"

namespace adatta::testing {
namespace {

// One validation step: the control, its message when empty, the subject phrase `InvalidMessage`
// and range messages are built from, and the feedback option under which the field is visible.
struct Step {
    const char* field;
    const char* missing;
    const char* subject;
    const char* option = "Option4";  // selected while the field is checked
};

// The fields in the order they are checked.
const Step kSteps[] = {
    {"Text1", "Hai dimenticato di scrivere il modulo di S11", "il modulo di S11"},
    {"Text2", "Hai dimenticato di scrivere la fase di S11", "la fase di S11"},
    {"Text3", "Hai dimenticato di scrivere il modulo di S21", "il modulo di S21"},
    {"Text4", "Hai dimenticato di scrivere la fase di S21", "la fase di S21"},
    {"Text5", "Hai dimenticato di scrivere il modulo di S12", "il modulo di S12"},
    {"Text6", "Hai dimenticato di scrivere la fase di S12", "la fase di S12"},
    {"Text7", "Hai dimenticato di scrivere il modulo di S22", "il modulo di S22"},
    {"Text8", "Hai dimenticato di scrivere la fase di S22", "la fase di S22"},
    {"Text10", "Hai dimenticato di scrivere il valore di Re", "il valore di Re"},
    {"Text12", "Hai dimenticato di scrivere valore di RL", "valore di RL"},
    {"Text14", "Hai dimenticato di scrivere il valore della frequenza f in MHz", "il valore della frequenza f in MHz"},
    {"Text9", "Hai dimenticato di scrivere il valore della resistenza caratteristica dei parametri S. Ro = 50 ohm.",
     "il valore della resistenza di riferimento Ro"},
    {"Text11", "Hai dimenticato di scrivere il valore della resistenza Rf", "il valore della resistenza Rf in kohm",
     "Option1"},
    {"Text17", "Hai dimenticato di scrivere il valore dell'induttanza Lf", "il valore dell'induttanza Lf in uH",
     "Option2"},
    {"Text18", "Hai dimenticato di scrivere il valore della capacità Cf", "il valore della capacità Cf in pF",
     "Option3"},
};

// The record after a refused field: only the validation fields hold anything.
DesignState RefusedRecord(const Step& step, const std::string& text) {
    // The record compared with `operator==`, so a refused match that stored any number, or that
    // left any other field set, fails the comparison.
    DesignState record;
    record.fieldText = text;
    record.msgMissing = step.missing;
    record.msgInvalid = InvalidMessage(step.subject);
    record.fieldError = 1;
    return record;
}

// Parameters are an index into `kSteps` and whether the field is left empty or given an invalid
// text.
class ValidationOrderTest : public CommandsTest, public ::testing::WithParamInterface<std::tuple<std::size_t, bool>> {};

// Every later field is faulty too, so only the right order gives this step's message alone; a field of
// another feedback option is hidden and not checked.
TEST_P(ValidationOrderTest, FirstFaultyFieldAloneIsReportedAndNothingIsStored) {
    const auto [index, empty] = GetParam();
    const Step& step = kSteps[index];
    m_input.SelectOption(step.option);
    // "1O" ends in a letter, not a zero, so it fails the character filter.
    const std::string text = empty ? "" : "1O";
    m_input.SetFieldText(step.field, text);
    for (std::size_t later = index + 1; later < std::size(kSteps); ++later) {
        // Later fields alternate between empty and "?", so checking one of them before or along
        // with this step would add or change a message.
        m_input.SetFieldText(kSteps[later].field, later % 2 == 0 ? "" : "?");
    }

    Match();

    EXPECT_EQ(Messages(), std::vector<std::string>{empty ? step.missing : InvalidMessage(step.subject)});
    EXPECT_EQ(m_session.record, RefusedRecord(step, text));
    // A refusal must not change which feedback option is selected.
    EXPECT_TRUE(m_input.IsOptionSelected(step.option));
    EXPECT_EQ(m_input.ResultsWindow(), nullptr);
}

// 15 steps times empty or not gives 30 instances.
INSTANTIATE_TEST_SUITE_P(Steps, ValidationOrderTest,
                         ::testing::Combine(::testing::Range<std::size_t>(0, std::size(kSteps)), ::testing::Bool()));

struct MalformedCase {
    std::size_t step;
    std::string text;
    bool feedback;
};

// Gives readable parameter names in gtest failure output instead of a byte dump.
void PrintTo(const MalformedCase& c, std::ostream* os) { *os << kSteps[c.step].field << " " << c.text; }

class MalformedNumberTest : public CommandsTest, public ::testing::WithParamInterface<MalformedCase> {};

// Such a text passes the character filter but is refused as the field's disallowed character.
TEST_P(MalformedNumberTest, IsRefusedWithTheFieldsMessageBeforeAnythingIsStored) {
    const Step& step = kSteps[GetParam().step];
    // Only step 12, Text11, is given with feedback on; without feedback Text11 is hidden and not
    // checked, so its text could not be refused.
    if (GetParam().feedback) {
        UseFeedback("5");
    }
    m_input.SetFieldText(step.field, GetParam().text);

    Match();

    EXPECT_EQ(Messages(), std::vector<std::string>{InvalidMessage(step.subject)});
    EXPECT_EQ(m_session.record, RefusedRecord(step, GetParam().text));
    EXPECT_EQ(m_input.ResultsWindow(), nullptr);
}

// Each text uses only characters the filter allows but is not a number, for example "5-", "1e" or
// "1..5".
INSTANTIATE_TEST_SUITE_P(Texts, MalformedNumberTest,
                         ::testing::Values(MalformedCase{0, "1.2.3", false}, MalformedCase{3, "-", false},
                                           MalformedCase{7, "5-", false}, MalformedCase{9, "1e", false},
                                           MalformedCase{10, "1e5e", false}, MalformedCase{11, "e", false},
                                           MalformedCase{12, "+", true}, MalformedCase{12, "1..5", true}));

TEST_F(CommandsTest, CharacterFilterRunsOverEveryFieldBeforeAnyNumberIsConverted) {
    // Text1 passes the filter but is malformed, and Text2 is empty: the empty-field message wins,
    // so the filter and the empty check cover every field before Text1 is converted.
    m_input.SetFieldText("Text1", "1.2.3");
    m_input.SetFieldText("Text2", "");
    Match();
    EXPECT_EQ(Messages().back(), "Hai dimenticato di scrivere la fase di S11");

    // Of two malformed numbers the one checked first is reported.
    m_input.SetFieldText("Text2", "0");
    m_input.SetFieldText("Text1", "0.1");
    // Text3 and Text5 are both malformed; Text3 comes first in `kSteps`, so its message is the one
    // shown.
    m_input.SetFieldText("Text3", "1..2");
    m_input.SetFieldText("Text5", "1..3");
    Match();
    EXPECT_EQ(Messages().back(), InvalidMessage("il modulo di S21"));
    // One message per `Match()` call: the earlier missing-field message plus this one.
    EXPECT_EQ(Messages().size(), 2U);
}

// The user cannot see the Rf field without its option, so nothing in it can refuse the match.
TEST_F(CommandsTest, HiddenRfFieldIsNotChecked) {
    // Empty, malformed, negative and overflowing texts; any of them would be refused if the hidden
    // field were checked.
    for (const char* text : {"", "1.2.3", "?", "-5", "1e999"}) {
        m_input.SetFieldText("Text11", text);
        Match();
        EXPECT_TRUE(Messages().empty()) << text;
        EXPECT_TRUE(m_session.lastMatchAccepted) << text;
        // Without feedback the feedback admittance stays zero whatever Text11 holds.
        EXPECT_EQ(m_session.record.Yf, (Complex{0.0, 0.0}));
    }
}

struct StoreCase {
    const char* field;
    const char* text;
    // Picks the record member the field should land in, so one test body covers every field.
    std::function<double(const DesignState&)> stored;
    double expected;
};

void PrintTo(const StoreCase& c, std::ostream* os) { *os << c.field << " " << c.text; }

class StoreTest : public CommandsTest, public ::testing::WithParamInterface<StoreCase> {};

TEST_P(StoreTest, EachFieldGoesToItsRecordField) {
    m_input.SetFieldText(GetParam().field, GetParam().text);
    Match();
    EXPECT_EQ(GetParam().stored(m_session.record), GetParam().expected);
}

constexpr double kPi = 3.14159265358979;

// Magnitudes and the other values are stored as written, in forms such as "5E3", ".5" and "+90";
// phases are stored in radians, so 180 degrees becomes `kPi`.
INSTANTIATE_TEST_SUITE_P(
    Fields, StoreTest,
    ::testing::Values(
        StoreCase{"Text1", "1.23", [](const DesignState& s) { return s.Smag[kS11]; }, 1.23},
        StoreCase{"Text2", "-146.3", [](const DesignState& s) { return s.Sphase[kS11]; }, -146.3 * kPi / 180},
        StoreCase{"Text3", "5E3", [](const DesignState& s) { return s.Smag[kS21]; }, 5000.0},
        StoreCase{"Text4", "180", [](const DesignState& s) { return s.Sphase[kS21]; }, kPi},
        StoreCase{"Text5", "1E-5", [](const DesignState& s) { return s.Smag[kS12]; }, 0.00001},
        StoreCase{"Text6", "+90", [](const DesignState& s) { return s.Sphase[kS12]; }, 90 * kPi / 180},
        StoreCase{"Text7", ".5", [](const DesignState& s) { return s.Smag[kS22]; }, 0.5},
        StoreCase{"Text8", "-19.2", [](const DesignState& s) { return s.Sphase[kS22]; }, -19.2 * kPi / 180},
        StoreCase{"Text10", "47", [](const DesignState& s) { return s.RE; }, 47.0},
        StoreCase{"Text12", "75", [](const DesignState& s) { return s.RL; }, 75.0},
        StoreCase{"Text14", "433", [](const DesignState& s) { return s.fMHz; }, 433.0},
        StoreCase{"Text9", "75", [](const DesignState& s) { return s.Ro; }, 75.0}));

TEST_F(CommandsTest, FeedbackOptionSetsYfFromRfInKiloOhm) {
    UseFeedback("5");
    Match();
    // Rf is typed in kilohm: 5 kohm gives Yf = 0.001 / 5 = 0.0002 S, purely real.
    EXPECT_EQ(m_session.record.Yf, (Complex{0.001 / 5, 0.0}));
    // Turning feedback on must deselect the no-feedback option.
    EXPECT_FALSE(m_input.IsOptionSelected("Option4"));

    m_input.SelectOption("Option4");
    // With no feedback selected a typed Rf of 7 is ignored and Yf goes back to zero rather than
    // keeping the previous 0.0002.
    m_input.SetFieldText("Text11", "7");
    Match();
    EXPECT_EQ(m_session.record.Yf, (Complex{0.0, 0.0}));
}

TEST_F(CommandsTest, InitialValuesAreAcceptedAndOpenTheResultsWindowInItsInitialState) {
    // Initial field values need no typing and must match successfully.
    Match();

    EXPECT_TRUE(Messages().empty());
    EXPECT_TRUE(m_session.lastMatchAccepted);
    EXPECT_GT(m_session.record.PoPi, 0.0);
    ASSERT_NE(m_input.ResultsWindow(), nullptr);
    // The results window opens with its initial texts: 60 in Text13 and 0.547 in both Text15 and
    // Text16.
    EXPECT_EQ(Results().FieldText("Text13"), "60");
    EXPECT_EQ(Results().FieldText("Text15"), "0.547");
    EXPECT_EQ(Results().FieldText("Text16"), "0.547");
    // Every value box caption starts empty and the listed labels start hidden, so a first accepted
    // match does not fill them in.
    for (const ValueBox& box : kValueBoxes) {
        EXPECT_EQ(Results().Caption(box.label), "") << box.label;
    }
    for (const char* hidden : {"Label28", "Label32", "Label34", "Label10", "Label27"}) {
        EXPECT_FALSE(Results().IsVisible(hidden)) << hidden;
    }
}

TEST_F(CommandsTest, TestValuesNeedTheFeedbackResistorToConverge) {
    // The test values fail to converge without feedback (see `TestValuesWithoutRf` below).
    m_input.FillTestValues();
    Match();
    EXPECT_EQ(Messages(), std::vector<std::string>{kNoConvergence});
    EXPECT_FALSE(m_session.lastMatchAccepted);
    EXPECT_EQ(m_session.record.PoPi, 0.0);  // the power gain of a refused match is not computed
    EXPECT_EQ(m_input.ResultsWindow(), nullptr);

    UseFeedback("5");
    Match();
    // An accepted match adds no message, so only the earlier non-convergence message is there.
    EXPECT_EQ(Messages().size(), 1U);
    EXPECT_TRUE(m_session.lastMatchAccepted);
    EXPECT_NE(m_input.ResultsWindow(), nullptr);
}

// |S11| > 1 with no reverse transfer: the iteration settles at once on a negative input resistance.
TEST_F(CommandsTest, NegativeResistanceIsRefusedWithTheSignMessage) {
    m_input.SetFieldText("Text1", "1.5");
    m_input.SetFieldText("Text2", "0");
    m_input.SetFieldText("Text5", "0");
    Match();
    EXPECT_EQ(Messages(), std::vector<std::string>{kNegativeMatch});
    // The sign refusal still leaves the check impedance in the record, and its real part is
    // negative.
    EXPECT_LT(m_session.record.ZiCheck.re, 0.0);
    EXPECT_FALSE(m_session.lastMatchAccepted);
    EXPECT_EQ(m_input.ResultsWindow(), nullptr);
}

TEST_F(CommandsTest, RefusedMatchLeavesTheOpenResultsWindowAsItWas) {
    Match();
    // The window is edited and a design is run before the snapshot, so "as it was" covers user
    // edits and design output, not just the initial state.
    Results().SetFieldText("Text13", "50");
    Design();
    const std::vector<std::string> before = ResultsSnapshot();

    m_input.FillTestValues();
    Match();
    EXPECT_EQ(Messages().back(), kNoConvergence);
    EXPECT_EQ(ResultsSnapshot(), before);

    // An accepted match does not reset a window that is open either.
    UseFeedback("5");
    Match();
    EXPECT_EQ(ResultsSnapshot(), before);
    EXPECT_EQ(Results().FieldText("Text13"), "50");
}

struct FaultCase {
    // `kind` and `calculation` are the two variable parts of the single fault message assembled
    // below.
    const char* name;
    std::vector<std::pair<const char*, const char*>> fields;
    bool feedback;
    std::string kind;
    std::string calculation;
};

void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

class MatchFaultTest : public CommandsTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(MatchFaultTest, EndsWithOneMessageAndInvalidatesTheLastMatch) {
    // A first good match makes `lastMatchAccepted` true, so the fault has to reset it.
    Match();
    ASSERT_TRUE(m_session.lastMatchAccepted);
    if (GetParam().feedback) {
        m_input.SelectOption("Option1");
    }
    for (const auto& [field, text] : GetParam().fields) {
        m_input.SetFieldText(field, text);
    }

    Match();

    EXPECT_EQ(Messages(),
              std::vector<std::string>{"Errore di calcolo: " + GetParam().kind + " " + GetParam().calculation +
                                       ". Il calcolo è stato interrotto e non ha dato risultati "
                                       "validi: controlla i valori inseriti."});
    EXPECT_FALSE(m_session.lastMatchAccepted);
}

// Each case names the calculation where a representable input first overflows or divides by zero.
INSTANTIATE_TEST_SUITE_P(
    Faults, MatchFaultTest,
    ::testing::Values(
        FaultCase{
            "RfTiny", {{"Text11", "1e-320"}}, true, "overflow", "nel calcolo dell'ammettenza di reazione Yf = 1 / Rf"},
        FaultCase{
            "PhaseHuge", {{"Text2", "1e308"}}, false, "overflow", "nella conversione delle fasi da gradi a radianti"},
        FaultCase{"HugeReflections",
                  {{"Text1", "1e300"}, {"Text7", "1e300"}},
                  false,
                  "overflow",
                  "nella conversione dei parametri S in parametri Y"},
        // No reverse transfer keeps the device stable, so the huge gain reaches the power gain.
        FaultCase{
            "HugeGain", {{"Text3", "1e155"}, {"Text5", "0"}}, false, "overflow", "nel calcolo del guadagno di potenza"},
        // S11 = 1 and S12 = 0 make Yin vanish, so Zi = 1/Yin cannot be formed.
        FaultCase{"InputAdmittanceZero",
                  {{"Text1", "1"}, {"Text2", "0"}, {"Text5", "0"}},
                  false,
                  "divisione per zero",
                  "nella ricerca dell'adattamento coniugato"}),
    [](const ::testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

// Finds a step by its control name; an unknown name throws, which fails the test with that name.
const Step& StepOf(const std::string& field) {
    for (const Step& step : kSteps) {
        if (step.field == field) {
            return step;
        }
    }
    throw std::out_of_range(field);
}

struct RangeCase {
    // `message` is the exact full text, built below from a subject and one of two tails.
    const char* field;
    const char* text;
    std::string message;
};

void PrintTo(const RangeCase& c, std::ostream* os) { *os << c.field << " " << c.text; }

class ValueRangeTest : public CommandsTest, public ::testing::WithParamInterface<RangeCase> {};

// A value no device or circuit can have is refused like a malformed number: one message, nothing stored.
TEST_P(ValueRangeTest, ImpossibleValueIsRefusedBeforeAnythingIsStored) {
    const Step& step = StepOf(GetParam().field);
    // Feedback is always on so Text11 is visible; a series element's option replaces it only for
    // Text17 and Text18.
    UseFeedback("5");
    if (std::string(step.option) != "Option4") {
        m_input.SelectOption(step.option);  // a series element's field is checked with its option only
    }
    m_input.SetFieldText(step.field, GetParam().text);

    Match();

    EXPECT_EQ(Messages(), std::vector<std::string>{GetParam().message});
    EXPECT_EQ(m_session.record, RefusedRecord(step, GetParam().text));
    EXPECT_EQ(m_input.ResultsWindow(), nullptr);
}

// Magnitudes only need to be zero or more; every other value must be strictly positive.
const std::string kNotNegativeTail = ": deve essere maggiore o uguale a zero.";
const std::string kPositiveTail = ": deve essere maggiore di zero.";

std::string OutOfRange(const std::string& subject) {
    return "Il valore scritto per " + subject + " è fuori dall'intervallo dei numeri rappresentabili.";
}

// The cases cover tiny negatives such as -1e-300, "-0" (not greater than zero), overflow such as
// 1e999, and underflow such as 0.00001e-330 = 1e-335, below the smallest subnormal of about
// 4.9e-324.
INSTANTIATE_TEST_SUITE_P(
    Values, ValueRangeTest,
    ::testing::Values(
        RangeCase{"Text1", "-0.1", "Valore non ammesso per il modulo di S11" + kNotNegativeTail},
        RangeCase{"Text3", "-6", "Valore non ammesso per il modulo di S21" + kNotNegativeTail},
        RangeCase{"Text5", "-1e-300", "Valore non ammesso per il modulo di S12" + kNotNegativeTail},
        RangeCase{"Text7", "-0.57", "Valore non ammesso per il modulo di S22" + kNotNegativeTail},
        RangeCase{"Text10", "0", "Valore non ammesso per il valore di Re" + kPositiveTail},
        RangeCase{"Text12", "-50", "Valore non ammesso per valore di RL" + kPositiveTail},
        RangeCase{"Text14", "-1", "Valore non ammesso per il valore della frequenza f in MHz" + kPositiveTail},
        RangeCase{"Text9", "-0", "Valore non ammesso per il valore della resistenza di riferimento Ro" + kPositiveTail},
        RangeCase{"Text11", "0", "Valore non ammesso per il valore della resistenza Rf in kohm" + kPositiveTail},
        RangeCase{"Text11", "-5", "Valore non ammesso per il valore della resistenza Rf in kohm" + kPositiveTail},
        RangeCase{"Text17", "0", "Valore non ammesso per il valore dell'induttanza Lf in uH" + kPositiveTail},
        RangeCase{"Text18", "-1000", "Valore non ammesso per il valore della capacità Cf in pF" + kPositiveTail},
        RangeCase{"Text18", "1e999", OutOfRange("il valore della capacità Cf in pF")},
        RangeCase{"Text10", "1e999", OutOfRange("il valore di Re")},
        RangeCase{"Text2", "-1E400", OutOfRange("la fase di S11")},
        RangeCase{"Text3", "1e-400", OutOfRange("il modulo di S21")},
        RangeCase{"Text9", "0.00001e-330", OutOfRange("il valore della resistenza di riferimento Ro")}));

TEST_F(CommandsTest, ValuesAtTheEdgeOfTheirRangeAreAccepted) {
    // Zero is allowed for a magnitude, the lower end of its range.
    m_input.SetFieldText("Text5", "0");  // no reverse transfer
    // "0e-999" is exactly zero however large its exponent, so it neither underflows nor is
    // refused.
    m_input.SetFieldText("Text6", "0e-999");
    // -1e-320 is subnormal but nonzero and representable, so a phase this small is accepted.
    m_input.SetFieldText("Text2", "-1e-320");
    Match();
    EXPECT_TRUE(Messages().empty());
    EXPECT_TRUE(m_session.lastMatchAccepted);
}

// Conversion and range go field by field in the validation order.
TEST_F(CommandsTest, RangeIsCheckedInTheValidationOrder) {
    // First call: Text14 has a range fault and Text9 is malformed; Text14 comes first, so its
    // range message is shown.
    m_input.SetFieldText("Text14", "-1");
    m_input.SetFieldText("Text9", "1.2.3");
    Match();
    // Second call swaps the faults, and Text14's malformed number wins, so conversion and range
    // are not done as two passes over all fields.
    m_input.SetFieldText("Text14", "1..2");
    m_input.SetFieldText("Text9", "-1");
    Match();
    EXPECT_EQ(Messages(),
              (std::vector<std::string>{"Valore non ammesso per il valore della frequenza f in MHz" + kPositiveTail,
                                        InvalidMessage("il valore della frequenza f in MHz")}));
}

// |S22| > 1 with no reverse transfer: the mirror of the input side's negative resistance.
TEST_F(CommandsTest, NegativeOutputResistanceIsRefusedWithTheSignMessage) {
    m_input.SetFieldText("Text7", "1.5");
    m_input.SetFieldText("Text8", "0");
    m_input.SetFieldText("Text5", "0");
    Match();
    EXPECT_EQ(Messages(), std::vector<std::string>{kNegativeMatch});
    EXPECT_LT(m_session.record.ZoCheck.re, 0.0);
    // The input side is fine here, so the refusal comes from the output check alone.
    EXPECT_GE(m_session.record.ZiCheck.re, 0.0);
    EXPECT_FALSE(m_session.lastMatchAccepted);
}

struct SettleCase {
    const char* name;
    // Pointer to the real or imaginary member of `Complex`, so one body shifts either component.
    double Complex::*part;
    bool output;
    double difference;
    bool converged;
};

class ConvergenceTest : public ::testing::TestWithParam<SettleCase> {};

// Each of the four components alone decides, 0.01 ohm itself being too far.
TEST_P(ConvergenceTest, CheckPassMustAgreeToLessThanOneHundredthOfAnOhm) {
    DesignState s;
    s.Zi = {50.0, -20.0};
    s.Zo = {30.0, 10.0};
    s.ZiCheck = s.Zi;
    s.ZoCheck = s.Zo;
    // Only the chosen check impedance is shifted; the other three components stay equal to their
    // targets.
    Complex& check = GetParam().output ? s.ZoCheck : s.ZiCheck;
    check.*GetParam().part += GetParam().difference;
    EXPECT_EQ(HasConverged(s), GetParam().converged);
}

// 0.0099 ohm is inside the limit and 0.0100001 ohm outside, in both signs and on both sides.
INSTANTIATE_TEST_SUITE_P(Components, ConvergenceTest,
                         ::testing::Values(SettleCase{"ReZiInside", &Complex::re, false, 0.0099, true},
                                           SettleCase{"ReZiAtLimit", &Complex::re, false, -0.0100001, false},
                                           SettleCase{"ImZiAtLimit", &Complex::im, false, 0.0100001, false},
                                           SettleCase{"ReZoAtLimit", &Complex::re, true, -0.0100001, false},
                                           SettleCase{"ImZoAtLimit", &Complex::im, true, 0.0100001, false},
                                           SettleCase{"ImZoInside", &Complex::im, true, -0.0099, true}),
                         [](const ::testing::TestParamInfo<SettleCase>& info) { return std::string(info.param.name); });

struct DeviceCase {
    const char* name;
    std::vector<std::pair<const char*, const char*>> fields;
    // The Rf text in kilohm that `UseFeedback` applies.
    const char* rf;  // nullptr: no feedback
    bool accepted;
};

void PrintTo(const DeviceCase& c, std::ostream* os) { *os << c.name; }

class ConjugateMatchTest : public CommandsTest, public ::testing::WithParamInterface<DeviceCase> {};

using Cx = std::complex<double>;

// The impedance the transistor must see for reflection gamma, conjugated: what Zi or Zo must be.
Cx MatchedImpedance(Cx gamma, double ro) { return std::conj(ro * (1.0 + gamma) / (1.0 - gamma)); }

// A match is accepted exactly where the closed form says a simultaneous conjugate match exists, and
// then the iteration found it.
TEST_P(ConjugateMatchTest, AcceptedOnlyWhereTheClosedFormExistsAndAgreesWithIt) {
    for (const auto& [field, text] : GetParam().fields) {
        m_input.SetFieldText(field, text);
    }
    if (GetParam().rf != nullptr) {
        UseFeedback(GetParam().rf);
    }

    Match();

    ASSERT_EQ(m_session.lastMatchAccepted, GetParam().accepted);
    if (!GetParam().accepted) {
        EXPECT_EQ(Messages(), std::vector<std::string>{kNoConvergence});
        EXPECT_EQ(m_input.ResultsWindow(), nullptr);
        return;
    }
    EXPECT_TRUE(Messages().empty());
    const DesignState& s = m_session.record;
    // Converts the record's `Complex` into `std::complex` for the reference calculation.
    const auto cx = [](const Complex& z) { return Cx(z.re, z.im); };
    const Cx yf = cx(s.Yf);
    // A feedback admittance between input and output adds to the two self admittances and
    // subtracts from the two transfer admittances.
    const rf::YMatrix y{cx(s.Y11) + yf, cx(s.Y12) - yf, cx(s.Y21) - yf, cx(s.Y22) + yf};
    const std::optional<rf::TwoPort> withFeedback = rf::SByCayley(y, s.Ro);
    // The Y to S conversion at Ro returns nothing where it cannot be formed; the test requires it
    // here.
    ASSERT_TRUE(withFeedback);
    const stability::Figures figures = stability::Analyze(*withFeedback);
    // The closed form must give both simultaneous-match reflections for an accepted case.
    ASSERT_TRUE(figures.gammaMS && figures.gammaML);
    const Cx zi = MatchedImpedance(*figures.gammaMS, s.Ro);
    const Cx zo = MatchedImpedance(*figures.gammaML, s.Ro);
    // Relative tolerance of one part in a million of the closed-form impedance.
    EXPECT_LE(std::abs(cx(s.Zi) - zi), 1e-6 * std::abs(zi)) << cx(s.Zi) << " " << zi;
    EXPECT_LE(std::abs(cx(s.Zo) - zo), 1e-6 * std::abs(zo)) << cx(s.Zo) << " " << zo;
}

const std::vector<std::pair<const char*, const char*>> kNoMatchDevice{
    {"Text1", "0.408"}, {"Text2", "87.8"}, {"Text3", "14.97"}, {"Text4", "41.5"},
    {"Text5", "0.066"}, {"Text6", "9.8"},  {"Text7", "0.345"}, {"Text8", "161.9"}};
const std::vector<std::pair<const char*, const char*>> kTestValues{
    {"Text1", "0.14"}, {"Text2", "-142.2"}, {"Text3", "4.55"},  {"Text4", "78.0"}, {"Text5", "0.07"},
    {"Text6", "76.3"}, {"Text7", "0.66"},   {"Text8", "-31.0"}, {"Text14", "1000"}};

// Takes the list by value and returns a copy with one more field, leaving the shared device list
// unchanged.
std::vector<std::pair<const char*, const char*>> With(std::vector<std::pair<const char*, const char*>> fields,
                                                      std::pair<const char*, const char*> more) {
    fields.push_back(more);
    return fields;
}

INSTANTIATE_TEST_SUITE_P(
    Devices, ConjugateMatchTest,
    ::testing::Values(DeviceCase{"InitialValues", {}, nullptr, true},
                      DeviceCase{"InitialValuesAt75Ohm", {{"Text9", "75"}}, nullptr, true},
                      DeviceCase{"TestValuesWithRf5", kTestValues, "5", true},
                      DeviceCase{"TestValuesWithoutRf", kTestValues, nullptr, false},
                      // A wideband transistor at 1.55 GHz: potentially unstable alone, stable with 1 kohm of feedback.
                      DeviceCase{"WidebandDeviceWithRf1",
                                 {{"Text1", "0.4637"},
                                  {"Text2", "177.73"},
                                  {"Text3", "5.0342"},
                                  {"Text4", "73.94"},
                                  {"Text5", "0.072732"},
                                  {"Text6", "51.07"},
                                  {"Text7", "0.35229"},
                                  {"Text8", "-62.52"}},
                                 "1",
                                 true},
                      DeviceCase{"WidebandDeviceWithRf05",
                                 {{"Text1", "0.4637"},
                                  {"Text2", "177.73"},
                                  {"Text3", "5.0342"},
                                  {"Text4", "73.94"},
                                  {"Text5", "0.072732"},
                                  {"Text6", "51.07"},
                                  {"Text7", "0.35229"},
                                  {"Text8", "-62.52"}},
                                 "0.5",
                                 false},
                      // K = 0.999, |Delta| = 1.12: the iteration settles on a gain above the stable limit.
                      DeviceCase{"SettlesWithoutAConjugateMatch", kNoMatchDevice, nullptr, false},
                      DeviceCase{"SettlesWithoutAConjugateMatchAtTinyRo", With(kNoMatchDevice, {"Text9", "0.001"}),
                                 nullptr, false},
                      DeviceCase{"UnilateralStable", {{"Text5", "0"}}, nullptr, true}),
    [](const ::testing::TestParamInfo<DeviceCase>& info) { return std::string(info.param.name); });

// Without reverse transfer the closed form is plain: Zi is the input impedance of the bare port.
TEST_F(CommandsTest, UnilateralMatchIsThePortsOwnImpedance) {
    m_input.SetFieldText("Text5", "0");
    Match();
    const DesignState& s = m_session.record;
    // S11 0.06 at -146.3 degrees in radians, the same degree conversion the record uses.
    const Cx s11 = std::polar(0.06, -146.3 * kPi / 180);
    const Cx zi = 50.0 * (1.0 + s11) / (1.0 - s11);
    // Compared within one part in a million of |Zi|, like the parameterised match test.
    EXPECT_NEAR(s.Zi.re, zi.real(), 1e-6 * std::abs(zi));
    EXPECT_NEAR(s.Zi.im, zi.imag(), 1e-6 * std::abs(zi));
}

}  // namespace
}  // namespace adatta::testing
