/*
 * Exercises the four feedback option buttons of the input window. The tests check which row of
 * fields each button shows, that typed values survive while hidden, arrow-key movement within the
 * group, and that the new controls overlap nothing. The last test runs a full match with Rf in
 * series with Lf or Cf and compares the shown numbers with a closed-form result. That result takes
 * the initial S parameters, converts them to Y, adds the feedback admittance, converts back to S
 * at 50 ohm and runs the stability analysis.
 */
#include <QApplication>
#include <QRadioButton>

#include <cmath>
#include <complex>

#include "WindowsFixture.h"
#include "engine/Stability.h"

namespace adatta::ui {
namespace {

using FeedbackOptions = Windows;

// Which of the three feedback rows each option button shows.
TEST_F(FeedbackOptions, EachOptionShowsItsFieldsAndTheOthersKeepTheirText) {
    // Checks a row as a whole: every named control must share the visibility of the first one, and
    // that shared value is returned.
    const auto shown = [this](std::initializer_list<const char*> names) {
        const bool first = Shown(Input(), *names.begin());
        for (const char* name : names) {
            EXPECT_EQ(Shown(Input(), name), first) << name;
        }
        return first;
    };
    EXPECT_EQ(Text(Input(), "Text17"), "10");
    EXPECT_EQ(Text(Input(), "Text18"), "1000");
    // The sequence returns to Option2 and Option4 after other options, so it also checks that a
    // row comes back correctly after switching away.
    const struct {
        const char* option;
        bool rf, lf, cf;
    } rows[] = {
        {"Option4", false, false, false}, {"Option2", true, true, false}, {"Option3", true, false, true},
        {"Option1", true, false, false},  {"Option2", true, true, false}, {"Option4", false, false, false},
    };
    for (const auto& r : rows) {
        Click(Input(), r.option);
        EXPECT_TRUE(Input().IsOptionSelected(r.option)) << r.option;
        // Exactly one option is selected after each click: the group is exclusive.
        for (const char* other : {"Option1", "Option2", "Option3", "Option4"}) {
            EXPECT_EQ(Input().IsOptionSelected(other), std::string(other) == r.option) << r.option << " " << other;
        }
        EXPECT_EQ(shown({"Text11", "Label17", "Label23"}), r.rf) << r.option;
        EXPECT_EQ(shown({"Text17", "Label42", "Label43"}), r.lf) << r.option;
        EXPECT_EQ(shown({"Text18", "Label44", "Label45"}), r.cf) << r.option;
        if (std::string(r.option) == "Option2") {
            // Set on the first visit to Option2 only. It is checked at the end, after Option4 has
            // hidden the row.
            SetText(Input(), "Text17", "0.5");  // typed while shown, kept while hidden
        }
    }
    EXPECT_EQ(Text(Input(), "Text17"), "0.5");
    EXPECT_EQ(Text(Input(), "Label42"), "Lf");
    EXPECT_EQ(Text(Input(), "Label43"), "[uH]");
    EXPECT_EQ(Text(Input(), "Label44"), "Cf");
    EXPECT_EQ(Text(Input(), "Label45"), "[pF]");
}

TEST_F(FeedbackOptions, ArrowKeysMoveWithinTheGroup) {
    // Key clicks go to the focus widget, and focus needs an active window.
    Input().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Input()));
    auto* start = Control<QRadioButton>(Input(), "Option4");
    start->setFocus(Qt::TabFocusReason);
    const struct {
        Qt::Key key;
        const char* selected;
    } steps[] = {{Qt::Key_Down, "Option2"},
                 {Qt::Key_Down, "Option3"},
                 {Qt::Key_Up, "Option2"},
                 {Qt::Key_Up, "Option4"},
                 {Qt::Key_Up, "Option1"}};
    for (const auto& step : steps) {
        QTest::keyClick(QApplication::focusWidget(), step.key);
        EXPECT_TRUE(Input().IsOptionSelected(step.selected)) << step.selected;
        EXPECT_EQ(QApplication::focusWidget()->objectName(), step.selected);
    }
    // The sequence ends on Option1, so the Rf row is shown and the Lf row is hidden.
    EXPECT_TRUE(Shown(Input(), "Text11"));
    EXPECT_FALSE(Shown(Input(), "Text17"));
}

// The new buttons and fields sit in free space: none touches another control shown with it.
TEST_F(FeedbackOptions, NewControlsTouchNothing) {
    // Only Option2 and Option3 show the Lf and Cf rows.
    for (const char* option : {"Option2", "Option3"}) {
        Click(Input(), option);
        for (const char* name :
             {"Option2", "Option3", "Text17", "Label42", "Label43", "Text18", "Label44", "Label45"}) {
            const QWidget* control = Control<QWidget>(Input(), name);
            // Hidden controls are skipped, because only controls shown together can collide.
            if (!control->isVisible()) {
                continue;
            }
            // Only direct children are compared, because geometry() is in parent coordinates and
            // nested widgets would use other coordinates.
            for (const QWidget* other : Input().findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                if (other != control && other->isVisible()) {
                    EXPECT_FALSE(control->geometry().intersects(other->geometry()))
                        << option << ": " << name << " touches " << other->objectName().toStdString();
                }
            }
        }
    }
}

using Cx = std::complex<double>;

// The closed-form match of the initial transistor with Yf added in Y at 50 ohm.
struct Expected {
    // Compared with Label2, Label19 and Label38 of the results window, in that order.
    double zoin, zoout, poPi;
};

Expected ClosedForm(Cx yf) {
    constexpr double kDegree = 3.14159265358979 / 180;
    // The default S parameters of the input window, as magnitude and angle in degrees.
    const rf::TwoPort s{std::polar(0.06, -146.3 * kDegree), std::polar(0.06, 70.7 * kDegree),
                        std::polar(6.02, 84.0 * kDegree), std::polar(0.57, -19.2 * kDegree)};
    // Convert S to Y, add yf in parallel, convert back to S at 50 ohm, then analyse.
    const stability::Figures f = stability::Analyze(*rf::SByCayley(rf::WithFeedback(*rf::YByCayley(s), yf), 50));
    EXPECT_TRUE(f.gammaMS && f.gammaML && f.MAG);
    // The transistor sees Γms and ΓmL; its own input and output admittances are their conjugates.
    const Cx yin = std::conj((1.0 - *f.gammaMS) / (50.0 * (1.0 + *f.gammaMS)));
    const Cx yo = std::conj((1.0 - *f.gammaML) / (50.0 * (1.0 + *f.gammaML)));
    // Both ports conjugately matched: the power gain is the maximum available gain.
    return {std::sqrt(50 / yin.real()), std::sqrt(50 / yo.real()), *f.MAG};
}

double Shown3(const QWidget& window, const char* box) { return Text(window, box).toDouble(); }

// The initial values at 500 MHz with Rf = 5 kohm and a series element, through both windows.
TEST_F(FeedbackOptions, WholeChainWithASeriesElement) {
    // Angular frequency at 500 MHz, about 3.14e9 rad/s.
    constexpr double kOmega = 2 * 3.14159265358979 * 500e6;
    const struct {
        const char* option;
        const char* field;
        const char* text;
        Cx yf;
        const char* toolTip;
    } rows[] = {
        {"Option2", "Text17", "10", 1.0 / Cx(5000, kOmega * 10e-6), "Rf = 5.00E+00 kohm in serie con Lf = 1.00E+01 uH"},
        {"Option3", "Text18", "1", 1.0 / Cx(5000, -1 / (kOmega * 1e-12)),
         "Rf = 5.00E+00 kohm in serie con Cf = 1.00E+00 pF"},
    };
    for (const auto& r : rows) {
        // The option is clicked and the series value typed before the match, so the match includes
        // the element.
        Click(Input(), r.option);
        SetText(Input(), r.field, r.text);
        Form2* results = Match();
        ASSERT_NE(results, nullptr) << r.option;
        Click(*results, "Command1");
        Click(*results, "Command2");
        EXPECT_TRUE(m_messages.empty()) << r.option;

        EXPECT_EQ(Text(*results, "Label28"), "5.00E+00") << r.option;
        // The tooltip names both feedback elements in the same three-digit notation as the boxes.
        EXPECT_EQ(Control<QWidget>(*results, "Label28")->toolTip(), r.toolTip) << r.option;
        const Expected expected = ClosedForm(r.yf);
        // Three shown digits: half a unit of the third is 0.5 %.
        EXPECT_NEAR(Shown3(*results, "Label2"), expected.zoin, expected.zoin * 5e-3) << r.option;
        EXPECT_NEAR(Shown3(*results, "Label19"), expected.zoout, expected.zoout * 5e-3) << r.option;
        EXPECT_NEAR(Shown3(*results, "Label38"), expected.poPi, expected.poPi * 5e-3) << r.option;
        EXPECT_EQ(Text(*results, "Label10"), "5.00E+01") << r.option;
        EXPECT_EQ(Text(*results, "Label26"), "5.00E+01") << r.option;
        // Closing the window makes the next row's Match open a new one.
        CloseResults();
    }
}

}  // namespace
}  // namespace adatta::ui
