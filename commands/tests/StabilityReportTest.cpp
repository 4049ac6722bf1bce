/*
 * Tests the stability window: how its inputs are read from the same fields and with the same
 * messages as the match, and how AnalyzeStability builds a report from them. The report holds the
 * bare device's figures and gain circles, and the same with the series feedback admittance at f0
 * when an option chooses feedback. It also holds a suggested Rf with its stable span. The verdict
 * and number texts the window shows are checked exactly. The figures are also checked against hand
 * calculations for a unilateral device and for K's limits when S12·S21 = 0.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <utility>

#include "commands/Commands.h"
#include "commands/MemoryViews.h"
#include "commands/Messages.h"
#include "commands/StabilityReport.h"

namespace adatta {
namespace {

TEST(StabilityReportTest, ReadsTheFieldsTheMatchReads) {
    MemoryInputView view;
    // A default view already reads cleanly: S21 6.02∠84°, S12 0.06, Ro 50 ohm, f 500 MHz.
    StabilityInputsRead read = ReadStabilityInputs(view);
    ASSERT_TRUE(read.inputs);
    EXPECT_FALSE(read.problem);
    EXPECT_NEAR(std::abs(read.inputs->s.s21), 6.02, 1e-15);
    EXPECT_NEAR(std::arg(read.inputs->s.s21) * 180 / 3.14159265358979, 84, 1e-12);
    EXPECT_NEAR(std::abs(read.inputs->s.s12), 0.06, 1e-15);
    EXPECT_EQ(read.inputs->z0, 50);
    EXPECT_EQ(read.inputs->fMHz, 500);
    EXPECT_FALSE(read.inputs->rfKohm);  // the Rf text is not read without feedback

    // An unreadable Rf text is no problem while no feedback option is selected. Once Option1 is
    // chosen, the problem names Text11.
    view.SetFieldText("Text11", "abc");
    EXPECT_TRUE(ReadStabilityInputs(view).inputs);
    view.SelectOption("Option1");
    read = ReadStabilityInputs(view);
    ASSERT_TRUE(read.problem);
    EXPECT_EQ(read.problem->field, "Text11");
    view.SetFieldText("Text11", "1.1");
    read = ReadStabilityInputs(view);
    ASSERT_TRUE(read.inputs && read.inputs->rfKohm);
    // Rf is read in kohm as typed, so "1.1" stays 1.1 here.
    EXPECT_EQ(*read.inputs->rfKohm, 1.1);

    // The match's own messages, so the window says what a press of the match button would.
    const struct {
        const char* field;
        const char* text;
        std::string message;
    } problems[] = {
        {"Text3", "", std::string(messages::kMissingS21Mod)},
        {"Text8", "1,5", messages::Invalid(messages::kSubjectS22Phase)},
        {"Text14", "1e999", messages::OutOfRange(messages::kSubjectFrequency)},
        {"Text14", "0", "Valore non ammesso per il valore della frequenza f in MHz: deve essere maggiore di zero."},
        {"Text9", "0",
         "Valore non ammesso per il valore della resistenza di riferimento Ro: deve essere maggiore di zero."},
        {"Text11", "-2", "Valore non ammesso per il valore della resistenza Rf in kohm: deve essere maggiore di zero."},
    };
    // Each case starts from a fresh view with Option1 selected, so Rf is read, and spoils one
    // field. The problem must name that field with the match's exact message. A zero frequency or
    // Ro and a negative Rf get the "must be greater than zero" form.
    for (const auto& p : problems) {
        SCOPED_TRACE(p.field);
        MemoryInputView bad;
        bad.SelectOption("Option1");
        bad.SetFieldText(p.field, p.text);
        const StabilityInputsRead r = ReadStabilityInputs(bad);
        EXPECT_FALSE(r.inputs);
        ASSERT_TRUE(r.problem);
        EXPECT_EQ(r.problem->field, p.field);
        EXPECT_EQ(r.problem->message, p.message);
    }
}

// Yf by hand at 500 MHz: Rf = 1.1 kohm with Lf = 0.33 uH (ωL = 1036.73 ohm) or Cf = 4.7 pF
// (1/ωC = 67.7255 ohm), each as 1 / (R + jX).
TEST(StabilityReportTest, TheSeriesElementAtTheWorkingFrequencyIsTheFeedback) {
    // ω at 500 MHz. For example, ωL for 0.33 uH is 1036.73 ohm, so with Option2 Yf = 1/(1100 +
    // j1036.73).
    const double omega = 2 * 3.14159265358979 * 500e6;
    const struct {
        const char* option;
        rf::Cplx yf;
        const char* text;
    } cases[] = {
        {"Option1", {1 / 1100.0, 0}, "Rf = 1.1 kohm"},
        {"Option2", 1.0 / rf::Cplx(1100, omega * 0.33e-6), "Rf = 1.1 kohm + Lf = 0.33 uH"},
        {"Option3", 1.0 / rf::Cplx(1100, -1 / (omega * 4.7e-12)), "Rf = 1.1 kohm + Cf = 4.7 pF"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.option);
        MemoryInputView view;
        view.SelectOption(c.option);
        view.SetFieldText("Text11", "1.1");
        view.SetFieldText("Text17", "0.33");
        view.SetFieldText("Text18", "4.7");
        const StabilityInputsRead read = ReadStabilityInputs(view);
        ASSERT_TRUE(read.inputs);
        EXPECT_EQ(FeedbackText(*read.inputs), c.text);
        const StabilityReport report = AnalyzeStability(*read.inputs);
        ASSERT_TRUE(report.yf && report.withFeedback);
        EXPECT_NEAR(report.yf->real(), c.yf.real(), 1e-15);
        EXPECT_NEAR(report.yf->imag(), c.yf.imag(), 1e-15);
        // The report's feedback S must agree with AddFeedback of the same S, Yf and 50 ohm done
        // directly.
        const std::optional<rf::TwoPort> expected = stability::AddFeedback(read.inputs->s, c.yf, 50);
        ASSERT_TRUE(expected);
        EXPECT_NEAR(std::abs(report.withFeedback->s.s21 - expected->s21), 0, 1e-12);

        // Rf is read with every element; the element's own field only with its option.
        view.SetFieldText("Text11", "");
        // The field of the element the option does not use is made unreadable, yet the problem
        // reported is still Rf's.
        view.SetFieldText(c.option == std::string("Option2") ? "Text18" : "Text17", "x");
        ASSERT_TRUE(ReadStabilityInputs(view).problem);
        EXPECT_EQ(ReadStabilityInputs(view).problem->field, "Text11");
    }

    MemoryInputView view;
    view.SelectOption("Option2");
    view.SetFieldText("Text11", "1.1");
    // A zero Lf is refused under Option2, with the problem on its own field.
    view.SetFieldText("Text17", "0");
    ASSERT_TRUE(ReadStabilityInputs(view).problem);
    EXPECT_EQ(ReadStabilityInputs(view).problem->field, "Text17");
}

TEST(StabilityReportTest, TestValuesAreExplainedAndGetASuggestion) {
    MemoryInputView view;
    view.FillTestValues();
    // The filled test values put Rf at 5 kohm.
    view.SelectOption("Option1");  // Rf = 5 kohm
    const StabilityReport report = AnalyzeStability(*ReadStabilityInputs(view).inputs);
    EXPECT_EQ(StabilityVerdict(report.bare.figures).rfind("Potenzialmente instabile: K = ", 0), 0U);
    ASSERT_TRUE(report.withFeedback);
    // Chosen gives the feedback analysis whenever there is one, compared here by address, and the
    // bare analysis otherwise.
    EXPECT_EQ(&report.Chosen(), &*report.withFeedback);
    // 5 kohm lies in the stable span 495.7 ohm – 6.084 kohm.
    EXPECT_EQ(StabilityVerdict(report.withFeedback->figures),
              "Stabile incondizionatamente: l'adattamento coniugato simultaneo esiste");
    EXPECT_EQ(SuggestionVerdict(report.suggestion), "Rf consigliata: 1.1 kohm (μ = 1.050, μ′ = 1.119, MAG = 15.83 dB)");
    // RfFieldText writes the suggested ohms back as the kohm text the Rf field takes, so the
    // suggestion can be typed in directly.
    EXPECT_EQ(RfFieldText(report.suggestion.suggested->rfOhm), "1.1");
    // Available gain 1, 2, 3 dB below MAG, all inside the chart.
    ASSERT_EQ(report.withFeedback->gainCircles.size(), 3U);
    // The first circle lies 1 dB below MAG, in dB.
    EXPECT_NEAR(report.withFeedback->gainCircles[0].gainDb,
                *stability::ToDecibels(report.withFeedback->figures.MAG) - 1, 1e-12);
    // Without MAG the bare device gets circles below MSG.
    EXPECT_EQ(report.bare.gainCircles.size(), 2U);
}

TEST(StabilityReportTest, DefaultsNeedNoFeedback) {
    MemoryInputView view;
    // The default inputs are already stable (μ = 1.053), so no feedback option is chosen and
    // withFeedback stays empty.
    const StabilityReport report = AnalyzeStability(*ReadStabilityInputs(view).inputs);
    EXPECT_FALSE(report.withFeedback);
    EXPECT_EQ(&report.Chosen(), &report.bare);
    EXPECT_EQ(StabilityVerdict(report.bare.figures),
              "Stabile incondizionatamente: l'adattamento coniugato simultaneo esiste");
    EXPECT_EQ(SuggestionVerdict(report.suggestion),
              "Nessuna retroazione necessaria: il transistore è già stabile incondizionatamente (μ = 1.053)");
    // SuggestionText is the verdict followed by the stable Rf span, with its upper end written as
    // 1 Mohm.
    EXPECT_EQ(SuggestionText(report.suggestion),
              SuggestionVerdict(report.suggestion) + ". Stabile con Rf in: 963.4 ohm – 1 Mohm");
}

// The report reads the matched record, not the fields: both must give the same figures.
TEST(StabilityReportTest, TheMatchedRecordGivesWhatTheFieldsGive) {
    // Each option in turn: a match on the same view stores a record, and StabilityInputsOf must
    // rebuild from it exactly what reading the fields gives.
    for (const char* option : {"Option4", "Option1", "Option2", "Option3"}) {
        MemoryInputView view;
        view.FillTestValues();
        view.SelectOption(option);
        Session session;
        MatchCommand(session, view);
        const StabilityInputs typed = *ReadStabilityInputs(view).inputs;
        const StabilityInputs matched = StabilityInputsOf(session.record);
        EXPECT_EQ(matched.s.s11, typed.s.s11) << option;
        EXPECT_EQ(matched.s.s21, typed.s.s21) << option;
        EXPECT_EQ(matched.z0, typed.z0) << option;
        EXPECT_EQ(matched.fMHz, typed.fMHz) << option;
        EXPECT_EQ(FeedbackText(matched), FeedbackText(typed)) << option;
        EXPECT_EQ(FeedbackAdmittance(matched), FeedbackAdmittance(typed)) << option;
    }
}

// S12 = 0: K is infinite and the maximum gain is GTU,max = |S21|²/((1 − |S11|²)(1 − |S22|²)) =
// 16/(0.75·0.91), which the match reaches. Its available-gain circles are the unilateral source-gain
// circles, gs = G/GTU,max: centre gs·S11*/(1 − (1 − gs)|S11|²), radius √(1 − gs)(1 − |S11|²)/(1 − (1 − gs)|S11|²).
TEST(StabilityReportTest, AUnilateralDeviceHasItsMaximumGainAndGainCircles) {
    MemoryInputView view;
    // S11 = 0.5∠30°, S21 = 4, S12 = 0, S22 = 0.3∠−40°. All other fields keep their defaults.
    for (const auto& [field, text] : {std::pair{"Text1", "0.5"},
                                      {"Text2", "30"},
                                      {"Text3", "4"},
                                      {"Text4", "0"},
                                      {"Text5", "0"},
                                      {"Text6", "0"},
                                      {"Text7", "0.3"},
                                      {"Text8", "-40"}}) {
        view.SetFieldText(field, text);
    }
    const StabilityReport report = AnalyzeStability(*ReadStabilityInputs(view).inputs);
    const stability::Figures& f = report.bare.figures;
    ASSERT_TRUE(f.MAG);
    // 16/(0.75·0.91) = 16/0.6825 ≈ 23.4432, which is 13.70 dB.
    EXPECT_NEAR(*f.MAG, 23.443223443223443, 1e-12);
    // K prints as ∞ when S12·S21 = 0 and the numerator is positive.
    EXPECT_EQ(KText(f, 4), "∞");
    EXPECT_EQ(StabilityVerdict(f), "Stabile incondizionatamente: l'adattamento coniugato simultaneo esiste");

    const struct {
        double belowDb;
        rf::Cplx center;
        double radius;
    } circles[] = {
        {1, {0.36259827176731524, -0.2093462098125525}, 0.3585697884495603},
        {2, {0.3009812769378279, -0.17377162126109216}, 0.5019244954346948},
        {3, {0.24793925455051585, -0.14314779535741542}, 0.6051662486256788},
    };
    ASSERT_EQ(report.bare.gainCircles.size(), std::size(circles));
    for (std::size_t i = 0; i < std::size(circles); ++i) {
        const GainCircle& circle = report.bare.gainCircles[i];
        // MAG in dB minus 1, 2 and 3 dB. With gs = G/GTU,max, each centre and radius follows the
        // unilateral source-gain circle formulas above.
        EXPECT_NEAR(circle.gainDb, 13.70017326943131 - circles[i].belowDb, 1e-12) << i;
        EXPECT_LT(std::abs(circle.circle.center - circles[i].center), 1e-12) << i;
        EXPECT_NEAR(circle.circle.radius, circles[i].radius, 1e-12) << i;
    }

    Session session;
    MatchCommand(session, view);
    ASSERT_TRUE(session.lastMatchAccepted);
    // The match's power gain must reach MAG to within a relative 1e-9.
    EXPECT_NEAR(session.record.PoPi, *f.MAG, 1e-9 * *f.MAG);
}

TEST(StabilityReportTest, KOfAUnilateralDeviceIsInfinite) {
    using rf::Cplx;
    const struct {
        rf::TwoPort s;
        const char* k;
    } rows[] = {
        {{Cplx(0.5, 0), Cplx(0, 0), Cplx(4, 0), Cplx(0.3, 0)}, "∞"},
        {{Cplx(1.2, 0), Cplx(0, 0), Cplx(4, 0), Cplx(0.3, 0)}, "−∞"},
        {{Cplx(0.5, 0), Cplx(0, 0), Cplx(4, 0), Cplx(0, 1.1)}, "−∞"},
        {{Cplx(1.2, 0), Cplx(0, 0), Cplx(4, 0), Cplx(1.1, 0)}, "∞"},
        {{Cplx(1, 0), Cplx(0, 0), Cplx(4, 0), Cplx(0.3, 0)}, "—"},           // 0/0
        {{Cplx(0.5, 0), Cplx(0, 0), Cplx(0, 0), Cplx(0.3, 0)}, "—"},         // no transfer either way
        {{Cplx(0.5, 0), Cplx(0.1, 0), Cplx(4, 0), Cplx(0.3, 0)}, "0.9031"},  // (1 − .25 − .09 + .0625)/.8
    };
    for (const auto& row : rows) {
        EXPECT_EQ(KText(stability::Analyze(row.s), 4), row.k) << row.k;
    }
}

TEST(StabilityReportTest, TextsOfNumbers) {
    // Four significant digits, with trailing zeros dropped: 14.40 becomes "14.4". Units change to
    // kohm and Mohm as the value grows.
    EXPECT_EQ(ResistanceText(14.40243), "14.4 ohm");
    EXPECT_EQ(ResistanceText(495.6512), "495.7 ohm");
    EXPECT_EQ(ResistanceText(6083.746), "6.084 kohm");
    EXPECT_EQ(ResistanceText(1.0e6), "1 Mohm");
    // 910000 ohm is written as 910, the kohm the Rf field takes.
    EXPECT_EQ(RfFieldText(910000), "910");
    EXPECT_EQ(Fixed(1.05049, 3), "1.050");
    // A missing number is shown as a dash.
    EXPECT_EQ(Fixed(std::nullopt, 3), "—");
    EXPECT_EQ(
        StabilityVerdict(stability::Analyze({rf::Cplx(1.2, 0), rf::Cplx(0.01, 0), rf::Cplx(0.5, 0), rf::Cplx(1.2, 0)})),
        "Potenzialmente instabile: K > 1 ma |Δ| = 1.4350 ≥ 1; l'adattamento coniugato simultaneo non esiste");
}

}  // namespace
}  // namespace adatta
