// Noise parameters, their correlation matrix, and the transistor with its feedback element, against
// published circles and circuits solved by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <optional>
#include <vector>

#include "engine/Amplifier.h"
#include "engine/Constants.h"
#include "engine/Noise.h"

namespace adatta {
namespace {

using rf::Cplx;

Cplx Polar(double mag, double deg) { return std::polar(mag, deg * kPi / 180.0); }

// The test values' transistor at 1 GHz.
const rf::TwoPort kTestS{Polar(0.14, -142.2), Polar(0.07, 76.3), Polar(4.55, 78.0), Polar(0.66, -31.0)};

// 22 nH at 1 GHz in series with 500 ohm.
const Cplx kRfLf = 1.0 / Cplx(500.0, 2.0 * kPi * 1e9 * 22e-9);

TEST(Noise, CirclesOfPublishedExamples) {
    struct Row {
        const char* name;
        rf::NoiseParameters p;
        double nfDb;
        Cplx center;
        double radius;
        double tolerance;  // the digits given
    };
    const Row rows[] = {
        {"GammaOptZero", {0.5, Cplx(0.0), 0.1159 * 50.0, 50.0}, 1.0, Cplx(0.0), 0.47748, 5e-6},
        {"GammaOptAt100Degrees", {1.6, Polar(0.62, 100.0), 20.0, 50.0}, 2.0, Polar(0.563, 100.0), 0.245, 5e-4},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::optional<stability::GammaCircle> c = rf::NoiseFigureCircle(row.p, row.nfDb);
        ASSERT_TRUE(c);
        EXPECT_NEAR(std::abs(c->center - row.center), 0.0, row.tolerance);
        EXPECT_NEAR(c->radius, row.radius, row.tolerance);
    }
}

// The correlation matrix gives the parameters back, and its noise factor is the reflection formula's
// (F(Γs) = Fmin + 4 rn |Γs − Γopt|² / ((1 − |Γs|²)|1 + Γopt|²)) at sources near and far from Γopt, and at
// another reference. With Rn = 0 every source gives NFmin and there is no Γopt.
TEST(Noise, ParametersAndCorrelationMatrixAgree) {
    const rf::NoiseParameters rows[] = {
        {1.0, Polar(0.45, 75.0), 12.0, 50.0},
        {0.35, Polar(0.8, -160.0), 3.5, 50.0},
        {2.5, Polar(0.1, 10.0), 40.0, 75.0},
        {0.7, std::nullopt, 0.0, 50.0},
    };
    const Cplx sources[] = {Cplx(0.0), Polar(0.45, 75.0), Polar(0.3, -20.0), Polar(0.9, 170.0)};
    for (const rf::NoiseParameters& p : rows) {
        SCOPED_TRACE(p.nfMinDb);
        const std::optional<rf::ChainNoise> c = rf::ChainOf(p);
        ASSERT_TRUE(c);
        const std::optional<rf::NoiseParameters> back = rf::ParametersOf(*c, p.referenceOhm);
        ASSERT_TRUE(back);
        EXPECT_NEAR(back->nfMinDb, p.nfMinDb, 1e-12);
        EXPECT_NEAR(back->rnOhm, p.rnOhm, 1e-12);
        ASSERT_EQ(back->gammaOpt.has_value(), p.gammaOpt.has_value());
        if (p.gammaOpt) {
            EXPECT_NEAR(std::abs(*back->gammaOpt - *p.gammaOpt), 0.0, 1e-12);
        }
        for (const Cplx gs : sources) {
            double f = std::pow(10.0, p.nfMinDb / 10.0);
            if (p.gammaOpt) {
                f += 4.0 * p.rnOhm / p.referenceOhm * std::norm(gs - *p.gammaOpt) /
                     ((1.0 - std::norm(gs)) * std::norm(1.0 + *p.gammaOpt));
            }
            const std::optional<double> byMatrix = rf::NoiseFactor(*c, rf::AdmittanceOf(gs, p.referenceOhm));
            ASSERT_TRUE(byMatrix);
            EXPECT_NEAR(*byMatrix, f, 1e-12 * f);
            const std::optional<double> db = rf::NoiseFigureDb(p, gs);
            ASSERT_TRUE(db);
            EXPECT_NEAR(*db, 10.0 * std::log10(f), 1e-12);
        }
    }
    EXPECT_FALSE(rf::NoiseFigureCircle(rows[3], 1.0));
}

TEST(Noise, ParametersThatDescribeNoTwoPort) {
    struct Row {
        const char* name;
        rf::NoiseParameters p;
    };
    const Row rows[] = {
        {"NegativeNfMin", {-0.1, Cplx(0.2), 10.0, 50.0}},         {"NegativeRn", {1.0, Cplx(0.2), -1.0, 50.0}},
        {"NoGammaOpt", {1.0, std::nullopt, 10.0, 50.0}},          {"GammaOptMinusOne", {1.0, Cplx(-1.0), 10.0, 50.0}},
        {"GammaOptOutside", {1.0, Polar(1.2, 30.0), 10.0, 50.0}}, {"ZeroReference", {1.0, Cplx(0.2), 10.0, 0.0}},
        {"NaN", {std::nan(""), Cplx(0.2), 10.0, 50.0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_FALSE(rf::ChainOf(row.p));
        EXPECT_FALSE(rf::NoiseFigureDb(row.p, Cplx(0.1)));
        EXPECT_FALSE(rf::TransistorWithFeedback(kTestS, 0.002, row.p));
    }
    // A matrix no two-port has, |C12|² > C11 C22: no source minimises its noise.
    EXPECT_FALSE(rf::ParametersOf({1.0, Cplx(0.0, 0.5), 0.001}, 50.0));
    // No source outside the chart.
    const rf::NoiseParameters fine{1.0, Cplx(0.2), 10.0, 50.0};
    EXPECT_FALSE(rf::NoiseFigureDb(fine, Cplx(1.0)));
    EXPECT_FALSE(rf::NoiseFactor(*rf::ChainOf(fine), Cplx(-0.01)));
}

// A noiseless transistor, Y = [[g1, 0], [gm, g2]], with Yf between its ports, fed from Ys, its output
// shorted (the noise figure does not depend on the load). With the source current is, the element's
// noise current in (from input to output, <|in|²> = 4kT Re Yf: the resistor's alone, in series with an
// ideal inductor), and KCL at the input node:
//   is = V1 (Ys + g1 + Yf) + in               ->  V1 = (is − in) / (Ys + g1 + Yf)
//   Isc = (gm − Yf) V1 − in = ((gm − Yf) is − (gm + Ys + g1) in) / (Ys + g1 + Yf)
//   F = 1 + |gm + Ys + g1|² Re Yf / (|gm − Yf|² Gs)
// g1 = 10 mS, gm = 100 mS, g2 = 4 mS, Ro = 50:
//   Rf 500:         Γs = 0: F = 1 + 0.13² 0.002 / (0.098² 0.02) = 1.1759683465222823
//                   Γs = 0.3∠40°:                                     1.2632446186650164
//   Rf 500 + 22 nH at 1 GHz, Γs = 0:                                 1.1629967928340446
//                   Γs = 0.3∠40°:                                     1.2438394712527765
TEST(Noise, NoiselessTransistorWithFeedbackHasTheElementsNoise) {
    const std::optional<rf::TwoPort> s = rf::SOfY({0.01, 0.0, 0.1, 0.004}, {50.0, 50.0});
    ASSERT_TRUE(s);
    const rf::NoiseParameters noiseless{0.0, std::nullopt, 0.0, 50.0};
    struct Row {
        const char* name;
        Cplx yf;
        Cplx gammaS;
        double f;
    };
    const Row rows[] = {
        {"RfMatched", 0.002, Cplx(0.0), 1.1759683465222823},
        {"Rf", 0.002, Polar(0.3, 40.0), 1.2632446186650164},
        {"RfLfMatched", kRfLf, Cplx(0.0), 1.1629967928340446},
        {"RfLf", kRfLf, Polar(0.3, 40.0), 1.2438394712527765},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::optional<rf::NoisyTwoPort> t = rf::TransistorWithFeedback(*s, row.yf, noiseless);
        ASSERT_TRUE(t);
        const std::optional<double> f = rf::NoiseFactor(t->noise, rf::AdmittanceOf(row.gammaS, 50.0));
        ASSERT_TRUE(f);
        EXPECT_NEAR(*f, row.f, 1e-12);
    }
}

// A noisy transistor (the test values' S with NFmin 1 dB, Γopt 0.45∠75°, Rn 12 ohm) with its feedback
// element, against the same circuit solved node by node with the transistor's noise as a voltage and
// a current source at its input and the element's as a current beside it, F minimised over Ys by a
// simplex search (the parameters to its precision), and F at Γs = 0 from the circuit directly.
TEST(Noise, NoisyTransistorWithFeedbackAgainstTheCircuit) {
    const rf::NoiseParameters device{1.0, Polar(0.45, 75.0), 12.0, 50.0};
    struct Row {
        const char* name;
        Cplx yf;
        double nfMinDb;
        double gammaOptMag;
        double gammaOptDeg;
        double rnOhm;
        double nfAtZeroDb;
    };
    const Row rows[] = {
        {"NoFeedback", 0.0, 1.0, 0.45, 75.0, 12.0, 1.4437321495550492},
        {"Rf", 0.002, 1.7468835110, 0.2769780914, 94.95842023, 12.23882260, 1.953933980731832},
        {"RfLf", kRfLf, 1.7175027087, 0.2722091721, 91.51754213, 12.34309400, 1.9148690760551232},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::optional<rf::NoisyTwoPort> t = rf::TransistorWithFeedback(kTestS, row.yf, device);
        ASSERT_TRUE(t);
        const std::optional<rf::NoiseParameters> p = rf::ParametersOf(t->noise, 50.0);
        ASSERT_TRUE(p);
        ASSERT_TRUE(p->gammaOpt);
        EXPECT_NEAR(p->nfMinDb, row.nfMinDb, 1e-8);
        EXPECT_NEAR(std::abs(*p->gammaOpt), row.gammaOptMag, 1e-7);
        EXPECT_NEAR(std::arg(*p->gammaOpt) * 180.0 / kPi, row.gammaOptDeg, 1e-5);
        EXPECT_NEAR(p->rnOhm, row.rnOhm, 1e-6);
        const std::optional<double> f = rf::NoiseFactor(t->noise, 1.0 / 50.0);
        ASSERT_TRUE(f);
        EXPECT_NEAR(10.0 * std::log10(*f), row.nfAtZeroDb, 1e-11);
    }
}

}  // namespace
}  // namespace adatta
