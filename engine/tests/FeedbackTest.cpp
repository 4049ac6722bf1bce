#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

#include "TestSupport.h"
#include "engine/ArithmeticFault.h"
#include "engine/Feedback.h"
#include "engine/NetworkDesign.h"
#include "engine/TwoPort.h"
#include "engine/Verification.h"

namespace adatta {
namespace {

DesignState WithFeedback(Feedback kind, double rf, double element, double fMHz) {
    DesignState s = test::Inputs(test::kInitialValues, 0, fMHz);
    s.feedback = kind;
    s.Rf = rf;
    (kind == Feedback::RfCf ? s.Cf : s.Lf) = element;
    return s;
}

// Rf = 5 kohm throughout. By hand, with X the series element's reactance:
//   Lf = 10 uH, 1000 MHz: X = 2π·1e9·1e-5 = 62831.853 ohm, G = 5000 / (5000² + X²), B = −X / (5000² + X²)
//   Lf = 10 uH,  100 MHz: X = 6283.1853 ohm
//   Cf = 10 pF, 1000 MHz: X = −1 / (2π·1e9·1e-11) = −15.915494 ohm
//   Cf = 10 pF,  100 MHz: X = −159.15494 ohm
//   Cf = 1000 pF, 1000 MHz: X = −0.15915494 ohm
struct AdmittanceCase {
    const char* name;
    Feedback kind;
    double element;
    double fMHz;
    Complex yf;
};

class FeedbackAdmittance : public testing::TestWithParam<AdmittanceCase> {};

TEST_P(FeedbackAdmittance, MatchesTheHandCalculation) {
    const auto& c = GetParam();
    DesignState s = WithFeedback(c.kind, 5, c.element, c.fMHz);
    ComputeFeedbackAdmittance(s);
    EXPECT_NEAR(s.Yf.re, c.yf.re, std::fabs(c.yf.re) * 1e-12);
    EXPECT_NEAR(s.Yf.im, c.yf.im, std::fabs(c.yf.im) * 1e-12);
}

INSTANTIATE_TEST_SUITE_P(
    Engine, FeedbackAdmittance,
    testing::Values(
        AdmittanceCase{"Rf", Feedback::Rf, 0, 1000, {2e-4, 0}},
        AdmittanceCase{"RfLf1000MHz", Feedback::RfLf, 10, 1000, {1.2585449664251404e-06, -1.581534248293454e-05}},
        AdmittanceCase{"RfLf100MHz", Feedback::RfLf, 10, 100, {7.754532734783028e-05, -9.744633228646371e-05}},
        AdmittanceCase{"RfCf1000MHz", Feedback::RfCf, 10, 1000, {1.999979735968589e-04, 6.366133221260495e-07}},
        AdmittanceCase{"RfCf100MHz", Feedback::RfCf, 10, 100, {1.997975627445387e-04, 6.359753945701289e-06}},
        AdmittanceCase{"RfCf1000pF", Feedback::RfCf, 1000, 1000, {1.9999999979735764e-04, 6.366197717225505e-09}}),
    [](const auto& info) { return info.param.name; });

TEST(FeedbackAdmittance, NoFeedbackIsAnOpenCircuit) {
    DesignState s = WithFeedback(Feedback::None, 5, 0, 1000);
    s.Yf = {1, 1};  // a previous run's
    ComputeFeedbackAdmittance(s);
    EXPECT_EQ(s.Yf, (Complex{0, 0}));
}

TEST(FeedbackAdmittance, FaultsNameTheElement) {
    const struct {
        Feedback kind;
        double rf, element;
        const char* procedure;
    } rows[] = {
        {Feedback::Rf, 0, 0, "FeedbackAdmittance.Rf"},
        {Feedback::RfLf, 0, 0, "FeedbackAdmittance.RfLf"},       // 1 / (0 + j0)
        {Feedback::RfLf, 5, 1e300, "FeedbackAdmittance.RfLf"},   // X² overflows
        {Feedback::RfCf, 5, 1e-320, "FeedbackAdmittance.RfCf"},  // zero farad, so 1 / (ωC)
    };
    for (const auto& r : rows) {
        DesignState s = WithFeedback(r.kind, r.rf, r.element, 1000);
        try {
            ComputeFeedbackAdmittance(s);
            ADD_FAILURE() << r.procedure << ": no fault";
        } catch (const ArithmeticFault& fault) {
            EXPECT_EQ(fault.procedure(), r.procedure);
        }
    }
}

// Every figure of a whole chain: the match, the gain, the networks and their verification.
std::vector<double> ChainFigures(DesignState s) {
    ConvertSToY(s);
    ComputeFeedbackAdmittance(s);
    SolveConjugateMatch(s);
    ComputeMatchImpedances(s);
    ComputePowerGain(s);
    s.Zos = 60;
    s.kvs = 0.547;
    s.kva = 0.547;
    const double voVi = DesignMatchingNetworks(s);
    VerifyDesign(s);
    return {s.Yf.re, s.Yf.im, s.Zi.re, s.Zi.im, s.Zo.re,    s.Zo.im,    s.PoPi,     voVi,      s.RfShown,
            s.Zoin,  s.Zoout, s.LsIn,  s.LsOut, s.Zitot.re, s.Zitot.im, s.Zotot.re, s.Zotot.im};
}

// A capacitor too large to block anything, or an inductor too small to matter, leaves the resistor.
TEST(FeedbackAdmittance, NegligibleSeriesElementGivesPlainRfFigures) {
    const std::vector<double> plain = ChainFigures(WithFeedback(Feedback::Rf, 5, 0, 500));
    double scale = 0;
    for (const double x : plain) {
        scale = std::max(scale, std::fabs(x));
    }
    for (const auto& [name, kind, element] :
         {std::tuple{"LargeCf", Feedback::RfCf, 1e12}, std::tuple{"SmallLf", Feedback::RfLf, 1e-12}}) {
        const std::vector<double> figures = ChainFigures(WithFeedback(kind, 5, element, 500));
        for (std::size_t i = 0; i < plain.size(); ++i) {
            // Figures that are zero in theory (Bf, Im Zitot, Im Zotot) get a floor far below any shown digit.
            EXPECT_NEAR(figures[i], plain[i], std::max(std::fabs(plain[i]) * 1e-9, scale * 1e-15))
                << name << " figure " << i;
        }
    }
}

}  // namespace
}  // namespace adatta
