/*
 * Tests DesignMatchingNetworks and VerifyDesign. A fixture holds a hand-worked design, and every
 * figure of it is checked; edge-case tests each change one input of that design. A second fixture
 * feeds VerifyDesign an ideal design. A parameter table runs both procedures on the TestSupport
 * inputs with and without feedback, comparing figures to three significant digits.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "TestSupport.h"
#include "engine/NetworkDesign.h"
#include "engine/TwoPort.h"
#include "engine/Verification.h"

namespace adatta {
namespace {

using test::Sig3;

// The hand example: no reverse transfer, ports Yin = 0.02 - j0.01 and Yo = 0.005 + j0.002.
class WorkedExample : public testing::Test {
protected:
    void SetUp() override {
        s.RE = 50;
        s.RL = 50;
        s.fMHz = 500;
        s.Zos = 60;
        s.kvs = 0.547;
        s.kva = 0.547;
        s.PoPi = 16;
        s.feedback = Feedback::Rf;
        s.Rf = 5;
        // Yf of 0.0002 is 1 / 5000, so Rf = 5 here stands for 5000 ohm.
        s.Yf = {0.0002, 0};
        s.Yin = {0.02, -0.01};
        s.Yo = {0.005, 0.002};
    }

    DesignState s;
};

TEST_F(WorkedExample, DesignGivesTheWorkedNetworks) {
    const double voVi = DesignMatchingNetworks(s);
    EXPECT_DOUBLE_EQ(s.RfShown, 5);
    EXPECT_DOUBLE_EQ(voVi, 4);
    // Transformer impedances: √(50 · 1/0.02) = 50 at the input and √(50 · 1/0.005) = 100 at the
    // output.
    EXPECT_DOUBLE_EQ(s.Zoin, 50);
    EXPECT_DOUBLE_EQ(s.Zoout, 100);
    // The guided wavelength is 300000 · 0.547 / 500 = 328.2, a quarter of it is 82.05, and beta =
    // 2π / 328.2 ≈ 0.0191444.
    EXPECT_DOUBLE_EQ(s.lambdaQuarter, 82.05);
    EXPECT_NEAR(s.beta, 0.0191444, 5e-8);
    // Stub arguments are −Zos·B: −60 · (−0.01) = 0.6 and −60 · 0.002 = −0.12. LsIn = (atan(−1/0.6)
    // + π) / beta ≈ 2.1112 / 0.0191444 ≈ 110.28.
    EXPECT_DOUBLE_EQ(s.stubInArg, 0.6);
    EXPECT_NEAR(s.LsIn, 110.2786, 5e-5);
    EXPECT_DOUBLE_EQ(s.stubOutArg, -0.12);
    EXPECT_NEAR(s.LsOut, 75.8117, 5e-5);

    // Each stub cancels its port's susceptance.
    EXPECT_NEAR(-1 / (std::tan(s.beta * s.LsIn) * 60), 0.01, 1e-12);
    EXPECT_NEAR(-1 / (std::tan(s.beta * s.LsOut) * 60), -0.002, 1e-12);
}

TEST_F(WorkedExample, DesignIsRepeatableAndKeepsRfWithoutFeedback) {
    // RfShown gets a value the design would not produce, so the test shows that running without
    // feedback leaves it untouched.
    s.RfShown = 7;
    s.feedback = Feedback::None;
    s.Yf = {0, 0};
    DesignMatchingNetworks(s);
    const DesignState first = s;
    DesignMatchingNetworks(s);
    EXPECT_EQ(s, first);
    EXPECT_EQ(s.RfShown, 7);
}

TEST_F(WorkedExample, QuarterWaveTransformerOfZeroLength) {
    // With kva zero the transformer length comes out exactly zero, not as a fault.
    s.kva = 0;
    DesignMatchingNetworks(s);
    EXPECT_EQ(s.lambdaQuarter, 0.0);
}

// A stub whose susceptance is already zero is a quarter wave long: it adds nothing at the port.
TEST_F(WorkedExample, ZeroStubArgumentGivesAQuarterWaveStub) {
    s.LsIn = 123;  // a previous design's length must not survive
    s.Yin.im = 0;
    DesignMatchingNetworks(s);
    // Compared exactly, so when the argument is zero the design must use this same π value, halved
    // and divided by beta.
    EXPECT_EQ(s.LsIn, (3.14159265358979 / 2) / s.beta);
    EXPECT_LT(std::fabs(1 / std::tan(s.beta * s.LsIn)), 1e-12);
}

class Verification : public WorkedExample {
protected:
    void SetUp() override {
        WorkedExample::SetUp();
        s.Yf = {0, 0};
        s.Y11 = {0.02, -0.01};
        s.Y22 = {0.005, 0.002};
        s.Zoin = 50;
        s.Zoout = 100;
        // The worked example's beta and stub lengths are written out from their formulas, so
        // VerifyDesign sees ideal networks.
        s.beta = 500 * kPi / (0.547 * 150000);
        s.LsIn = (std::atan(-1 / 0.6) + kPi) / s.beta;
        s.LsOut = std::atan(-1 / -0.12) / s.beta;
        s.Yin = {9, 9};  // not read
        s.Yo = {9, 9};
    }
};

TEST_F(Verification, PerfectDesignShowsREAndRL) {
    VerifyDesign(s);
    // The load seen is conj(Y22) and the source seen is conj(Y11), and both totals come back as
    // the 50 ohm of RE and RL.
    EXPECT_NEAR(s.YLoadSeen.re, 0.005, 1e-15);
    EXPECT_NEAR(s.YLoadSeen.im, -0.002, 1e-12);
    EXPECT_NEAR(s.Yin.re, 0.02, 1e-15);
    EXPECT_NEAR(s.Yin.im, -0.01, 1e-15);
    EXPECT_NEAR(s.YSourceSeen.re, 0.02, 1e-15);
    EXPECT_NEAR(s.YSourceSeen.im, 0.01, 1e-12);
    EXPECT_NEAR(s.Zitot.re, 50, 1e-9);
    EXPECT_LT(std::fabs(s.Zitot.im), 1e-9);
    EXPECT_NEAR(s.Zotot.re, 50, 1e-9);
    EXPECT_LT(std::fabs(s.Zotot.im), 1e-9);

    const DesignState first = s;
    VerifyDesign(s);
    EXPECT_EQ(s, first);
}

TEST_F(Verification, WrongInputStubShows) {
    // About 10 below the ideal 110.28: the real part stays at 50 to three digits while a reactance
    // near −10.1 appears.
    s.LsIn = 100;
    VerifyDesign(s);
    EXPECT_EQ(Sig3(s.Zitot.re), "5.00e+01");
    EXPECT_EQ(Sig3(s.Zitot.im), "-1.01e+01");
}

struct ChainCase {
    const char* name;
    double rf;
    const char *voVi, *zoin, *zoout, *lsIn, *lsOut;
};

class WholeChain : public testing::TestWithParam<ChainCase> {};

TEST_P(WholeChain, InitialValuesDesignAndVerify) {
    const auto& k = GetParam();
    // test::Matched(rf) supplies the inputs, and the expected strings are in Sig3's
    // three-significant-digit form.
    DesignState s = test::Matched(k.rf);

    const double voVi = DesignMatchingNetworks(s);
    EXPECT_EQ(Sig3(voVi), k.voVi);
    EXPECT_EQ(Sig3(s.Zoin), k.zoin);
    EXPECT_EQ(Sig3(s.Zoout), k.zoout);
    EXPECT_EQ(Sig3(s.LsIn), k.lsIn);
    EXPECT_EQ(Sig3(s.LsOut), k.lsOut);

    const Complex yin = s.Yin;
    const Complex yo = s.Yo;
    VerifyDesign(s);
    EXPECT_NEAR(s.Zitot.re, 50, 1e-9);
    EXPECT_NEAR(s.Zotot.re, 50, 1e-9);
    EXPECT_LT(std::fabs(s.Zitot.im), 1e-9);
    EXPECT_LT(std::fabs(s.Zotot.im), 1e-9);
    // The verification rewrites the match's admittances with what the networks give back.
    EXPECT_NEAR(s.Yin.re, yin.re, 1e-12);
    EXPECT_NEAR(s.Yin.im, yin.im, 1e-12);
    EXPECT_NEAR(s.Yo.re, yo.re, 1e-12);
    EXPECT_NEAR(s.Yo.im, yo.im, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(
    Table, WholeChain,
    testing::Values(ChainCase{"NoFeedback", 0, "8.16e+00", "2.70e+01", "1.37e+02", "8.12e+01", "7.10e+01"},
                    ChainCase{"Rf5", 5, "7.89e+00", "2.98e+01", "1.30e+02", "1.24e+02", "7.39e+01"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace adatta
