/*
 * Tests the feedback choice of the match press. Each option reads only its own Rf and series
 * element fields, builds the feedback admittance Yf and reports faults in its own words. The match
 * left in the session record is compared with a closed form that adds Yf to the test transistor in
 * Y parameters and takes the conjugate match from the stability figures. The last test checks what
 * the results window shows for Rf and its series element after Design.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <optional>
#include <string>
#include <vector>

#include "commands/tests/CommandsFixture.h"
#include "engine/Stability.h"

namespace adatta::testing {
namespace {

using Cx = std::complex<double>;

class FeedbackCommandTest : public CommandsTest {
protected:
    // Selects an option and fills Rf and one series field. Rf is in kohm, Lf in uH and Cf in pF,
    // as the admittances below bear out.
    void UseSeries(const char* option, const char* field, const std::string& rf, const std::string& element) {
        m_input.SelectOption(option);
        m_input.SetFieldText("Text11", rf);
        m_input.SetFieldText(field, element);
    }
};

// Rf = 5 kohm at 1000 MHz; the admittances by hand as in the engine's tests.
TEST_F(FeedbackCommandTest, EachOptionSetsItsElementAndYf) {
    // Worked values at 1000 MHz: Rf alone gives 1/5000 = 2e-4 S. Lf = 10 uH gives X = 2π·1e9·1e-5
    // ≈ 62832 ohm, and Yf = (5000 - j62832)/(5000² + 62832²) ≈ 1.2585e-6 - j1.5815e-5. Cf = 10 pF
    // gives X ≈ 15.92 ohm, so Yf stays near 2e-4 with a small positive imaginary part.
    const struct {
        const char* option;
        const char* field;
        const char* text;
        Feedback feedback;
        Complex yf;
    } rows[] = {
        {"Option1", "Text17", "", Feedback::Rf, {2e-4, 0}},
        {"Option2", "Text17", "10", Feedback::RfLf, {1.2585449664251404e-06, -1.581534248293454e-05}},
        {"Option3", "Text18", "10", Feedback::RfCf, {1.999979735968589e-04, 6.366133221260495e-07}},
    };
    m_input.SetFieldText("Text14", "1000");
    for (const auto& r : rows) {
        UseSeries(r.option, r.field, "5", r.text);
        Match();
        EXPECT_EQ(m_session.record.feedback, r.feedback) << r.option;
        EXPECT_EQ(m_session.record.Rf, 5.0) << r.option;
        // The tolerance is relative to each part, since the real and imaginary parts differ by
        // orders of magnitude.
        EXPECT_NEAR(m_session.record.Yf.re, r.yf.re, std::fabs(r.yf.re) * 1e-12) << r.option;
        EXPECT_NEAR(m_session.record.Yf.im, r.yf.im, std::fabs(r.yf.im) * 1e-12) << r.option;
        // The options are a single choice: selecting a series option leaves Option4 unselected.
        EXPECT_FALSE(m_input.IsOptionSelected("Option4"));
    }
    EXPECT_TRUE(Messages().empty());
}

// Only the selected option's fields are read: the others may hold anything.
TEST_F(FeedbackCommandTest, HiddenSeriesFieldsAreNotChecked) {
    // An empty Lf and an unreadable Cf are left in place while Option1 is selected.
    m_input.SetFieldText("Text17", "");
    m_input.SetFieldText("Text18", "?");
    UseFeedback("5");
    Match();
    EXPECT_TRUE(Messages().empty());
    EXPECT_TRUE(m_session.lastMatchAccepted);

    m_input.SelectOption("Option2");
    Match();
    // Once Option2 is selected, the empty Lf field is read and refused by name.
    EXPECT_EQ(Messages(), std::vector<std::string>{"Hai dimenticato di scrivere il valore dell'induttanza Lf"});

    m_input.SelectOption("Option3");
    Match();
    EXPECT_EQ(Messages().back(), InvalidMessage("il valore della capacità Cf in pF"));

    // Rf comes before its series element.
    m_input.SetFieldText("Text11", "");
    // With Rf empty as well, Rf is the one reported, although the Cf field is bad too.
    Match();
    EXPECT_EQ(Messages().back(), "Hai dimenticato di scrivere il valore della resistenza Rf");
}

TEST_F(FeedbackCommandTest, SeriesElementFaultNamesItsCalculation) {
    const std::string tail =
        ". Il calcolo è stato interrotto e non ha dato risultati validi: controlla i valori inseriti.";
    // 1e300 uH times 2π·1e9 is a reactance whose square exceeds the largest double.
    UseSeries("Option2", "Text17", "5", "1e300");  // the reactance squared leaves the double range
    Match();
    // 1e-320 pF is 1e-332 F, which is zero as a double, so the reactance divides by zero.
    UseSeries("Option3", "Text18", "5", "1e-320");  // zero farad
    Match();
    EXPECT_EQ(
        Messages(),
        (std::vector<std::string>{
            "Errore di calcolo: overflow nel calcolo dell'ammettenza di reazione Yf = 1 / (Rf + j·2π·f·Lf)" + tail,
            "Errore di calcolo: divisione per zero nel calcolo dell'ammettenza di reazione Yf = 1 / (Rf - j / "
            "(2π·f·Cf))" +
                tail}));
    // Each fault leaves the last match refused.
    EXPECT_FALSE(m_session.lastMatchAccepted);
}

// The closed-form conjugate match of the test transistor with Yf added in Y at Ro = 50 ohm: what the
// transistor must see, conjugated, is the record's Zi and Zo.
struct ClosedForm {
    stability::Figures figures;
    Cx zi, zo;
};

// Converts the test transistor's S parameters to Y, adds Yf, converts back to S at 50 ohm and
// analyses stability. Zi and Zo are filled only when both matching reflections exist, and stay
// zero otherwise.
ClosedForm Closed(Cx yf) {
    const rf::TwoPort s{std::polar(0.14, -142.2 * M_PI / 180), std::polar(0.07, 76.3 * M_PI / 180),
                        std::polar(4.55, 78.0 * M_PI / 180), std::polar(0.66, -31.0 * M_PI / 180)};
    const auto withFeedback = rf::SByCayley(rf::WithFeedback(*rf::YByCayley(s), yf), 50);
    ClosedForm c{stability::Analyze(*withFeedback), {}, {}};
    if (c.figures.gammaMS && c.figures.gammaML) {
        // Z = 50(1 + Γ)/(1 − Γ) turns a reflection into an impedance; its conjugate is what the
        // transistor must see.
        c.zi = std::conj(50.0 * (1.0 + *c.figures.gammaMS) / (1.0 - *c.figures.gammaMS));
        c.zo = std::conj(50.0 * (1.0 + *c.figures.gammaML) / (1.0 - *c.figures.gammaML));
    }
    return c;
}

// The test values at 1000 MHz with Rf = 5 kohm: a series capacitor of 1000 pF leaves the match as it is
// with Rf alone; an inductor of 10 uH (63 kohm) makes the feedback too weak; 0.01 uH does not.
TEST_F(FeedbackCommandTest, TestValuesWithASeriesElement) {
    const struct {
        const char* name;
        const char* option;
        const char* field;
        const char* text;
        bool accepted;
        double k;
    } rows[] = {
        {"Cf1000pF", "Option3", "Text18", "1000", true, 1.0095},
        {"Lf10uH", "Option2", "Text17", "10", false, 0.95},
        {"Lf0.01uH", "Option2", "Text17", "0.01", true, 1.0095},
    };
    m_input.FillTestValues();
    ASSERT_EQ(m_input.FieldText("Text14"), "1000");
    for (const auto& r : rows) {
        UseSeries(r.option, r.field, "5", r.text);
        // Counted before the press, so an accepted match can be shown to add no message.
        const std::size_t before = Messages().size();
        Match();
        const DesignState& s = m_session.record;
        // K is computed from the record's own Yf, so it describes the stability that the match had
        // to work with.
        const ClosedForm c = Closed({s.Yf.re, s.Yf.im});
        ASSERT_TRUE(c.figures.K) << r.name;
        // The 10 uH row gives K near 0.95, below 1, where the match must fail to converge; the
        // other rows stay just above 1.
        EXPECT_NEAR(*c.figures.K, r.k, 0.005) << r.name;
        EXPECT_EQ(m_session.lastMatchAccepted, r.accepted) << r.name;
        if (!r.accepted) {
            EXPECT_EQ(Messages().back(), kNoConvergence) << r.name;
            continue;
        }
        EXPECT_EQ(Messages().size(), before) << r.name;
        ASSERT_TRUE(c.figures.unconditionallyStable) << r.name;
        // Compared as distances relative to the closed-form values, so both parts must agree to
        // about one part in a million.
        EXPECT_NEAR(std::abs(Cx{s.Zi.re, s.Zi.im} - c.zi), 0.0, std::abs(c.zi) * 1e-6) << r.name;
        EXPECT_NEAR(std::abs(Cx{s.Zo.re, s.Zo.im} - c.zo), 0.0, std::abs(c.zo) * 1e-6) << r.name;
    }
}

TEST_F(FeedbackCommandTest, ResultsShowTheTypedRfAndNameTheWholeElement) {
    const struct {
        const char* option;
        const char* field;
        const char* caption;
        const char* toolTip;
    } rows[] = {
        {"Option1", "Text17", "5.00E+00", "Rf = 5.00E+00 kohm"},
        {"Option2", "Text17", "5.00E+00", "Rf = 5.00E+00 kohm in serie con Lf = 1.00E-02 uH"},
        {"Option3", "Text18", "5.00E+00", "Rf = 5.00E+00 kohm in serie con Cf = 1.00E+01 pF"},
        {"Option4", "Text17", "infinito", ""},
    };
    for (const auto& r : rows) {
        // Lf gets 0.01 uH and Cf gets 10 pF; the Option4 row also fills Text17, although it has no
        // series element.
        UseSeries(r.option, r.field, "5", std::string(r.field) == "Text17" ? "0.01" : "10");
        const std::size_t before = Messages().size();
        Match();
        ASSERT_TRUE(m_session.lastMatchAccepted) << r.option;
        Design();
        // Label28 shows Rf in exponent form as typed, or infinito for the open circuit. Its tool
        // tip also names the series element, and is empty for Option4.
        EXPECT_EQ(Results().Caption("Label28"), r.caption) << r.option;
        EXPECT_EQ(Results().ToolTip("Label28"), r.toolTip) << r.option;
        // Only an open circuit is told that Yf does not exist.
        const std::vector<std::string> expected =
            std::string(r.option) == "Option4" ? std::vector<std::string>{kNoFeedback} : std::vector<std::string>{};
        // Only the messages added by this row's presses are compared, since earlier rows leave
        // theirs in the list.
        EXPECT_EQ(std::vector<std::string>(Messages().begin() + static_cast<std::ptrdiff_t>(before), Messages().end()),
                  expected)
            << r.option;
    }
}

}  // namespace
}  // namespace adatta::testing
