#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "SameBits.h"
#include "TestSupport.h"
#include "engine/Amplifier.h"
#include "engine/BoardNetwork.h"
#include "engine/Constants.h"
#include "engine/Elements.h"
#include "engine/Feedback.h"
#include "engine/LowNoiseDesign.h"
#include "engine/Media.h"
#include "engine/Microstrip.h"
#include "engine/RecordAmplifier.h"
#include "engine/Response.h"
#include "engine/Stability.h"
#include "engine/Topology.h"
#include "engine/tests/support/DesignedRecord.h"

namespace adatta {
namespace {

using rf::Cplx;
using SMatrix = rf::TwoPort;

double Relative(Cplx got, Cplx want) { return std::abs(got - want) / std::abs(want); }

// A record after match, design and verification, as the two windows leave it.
DesignState Designed(const test::Transistor& t, double rfKiloOhm, double re, double rl, double fMHz = 500) {
    DesignState s = test::Inputs(t, rfKiloOhm, fMHz);
    s.RE = re;
    s.RL = rl;
    return test::Designed(s, 60, 0.547, 0.66);
}

// NXP BFR520 at 2 GHz, 6 V 10 mA: its simultaneous conjugate match gives GT = MAG = 9.584 dB.
constexpr test::Transistor kBfr520{0.118, 176.8, 2.503, 66.4, 0.207, 68.3, 0.365, -35.2};

struct F0Case {
    const char* name;
    test::Transistor transistor;
    double rfKiloOhm;
    double re;
    double rl;
    double fMHz;
};

class AtF0 : public testing::TestWithParam<F0Case> {};

// At f0 the cascade must see what the verification saw, and pass the match's gain.
TEST_P(AtF0, AgreesWithTheVerificationAndTheMatch) {
    const F0Case& c = GetParam();
    const DesignState s = Designed(c.transistor, c.rfKiloOhm, c.re, c.rl, c.fMHz);
    const response::ResponsePoint p = response::Evaluate(rf::HeldAmplifier(s), s.fMHz);
    ASSERT_TRUE(p.valid);

    const Cplx zin = c.re * (1.0 + p.s.s11) / (1.0 - p.s.s11);
    const Cplx zout = c.rl * (1.0 + p.s.s22) / (1.0 - p.s.s22);
    EXPECT_LT(Relative(zin, {s.Zitot.re, s.Zitot.im}), 1e-9) << zin;
    EXPECT_LT(Relative(zout, {s.Zotot.re, s.Zotot.im}), 1e-9) << zout;
    EXPECT_LT(std::abs(std::pow(std::abs(p.s.s21), 2) - s.PoPi) / s.PoPi, 1e-9);
    ASSERT_TRUE(p.gainDb);
    EXPECT_NEAR(*p.gainDb, 10 * std::log10(s.PoPi), 1e-8);
}

INSTANTIATE_TEST_SUITE_P(Designs, AtF0,
                         testing::Values(F0Case{"InitialValues", test::kInitialValues, 0, 50, 50, 500},
                                         F0Case{"InitialValuesRf5k", test::kInitialValues, 5, 50, 50, 500},
                                         F0Case{"TestValuesRE50RL75", test::kTestValues, 0, 50, 75, 500},
                                         F0Case{"TestValuesRf2kRE75RL50", test::kTestValues, 2, 75, 50, 900},
                                         F0Case{"Bfr520At2GHz", kBfr520, 0, 50, 50, 2000}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Response, Bfr520GainIsItsPublishedMag) {
    const DesignState s = Designed(kBfr520, 0, 50, 50, 2000);
    const response::ResponsePoint p = response::Evaluate(rf::HeldAmplifier(s), 2000);
    ASSERT_TRUE(p.gainDb);
    EXPECT_NEAR(*p.gainDb, 9.584, 0.0005);
}

// The record of a design whose feedback is Rf (kohm) in series with Lf (uH) or Cf (pF).
DesignState DesignedWithSeriesElement(const test::Transistor& t, Feedback kind, double rf, double element, double re,
                                      double rl, double fMHz) {
    DesignState s = test::Inputs(t, 0, fMHz);
    s.RE = re;
    s.RL = rl;
    s.feedback = kind;
    s.Rf = rf;
    (kind == Feedback::RfLf ? s.Lf : s.Cf) = element;
    ComputeFeedbackAdmittance(s);
    return test::Designed(s, 60, 0.547, 0.66);
}

// The amplifier worked out here apart from the engine, with the textbook two-port formulas:
//   Yf(f) = 1 / (1000 Rf + j 2 pi f Lf 1e-6)  or  1 / (1000 Rf - j / (2 pi f Cf 1e-12))
//   transistor Y = (I - S)(I + S)^-1 / Ro, plus Yf [[1, -1], [-1, 1]], then ABCD = -[[Y22, 1], [det Y, Y11]] / Y21
//   line [[cos t, j Z sin t], [j sin t / Z, cos t]] and shorted stub [[1, 0], [-j cot t / Z, 1]],
//   t = 2 pi f l / (kv c), c = 3e8 m/s; ABCD -> S at R1, R2 (Frickey, real references).
namespace hand {

struct Matrix {
    Cplx a, b, c, d;
};

Matrix operator*(const Matrix& x, const Matrix& y) {
    return {x.a * y.a + x.b * y.c, x.a * y.b + x.b * y.d, x.c * y.a + x.d * y.c, x.c * y.b + x.d * y.d};
}

Matrix Inverse(const Matrix& m) {
    const Cplx det = m.a * m.d - m.b * m.c;
    return {m.d / det, -m.b / det, -m.c / det, m.a / det};
}

Cplx SeriesElementY(const DesignState& s, double fMHz) {
    const double w = 2 * std::numbers::pi * fMHz * 1e6;
    const double x = s.feedback == Feedback::RfLf ? w * s.Lf * 1e-6 : -1 / (w * s.Cf * 1e-12);
    return 1.0 / Cplx(1000 * s.Rf, x);
}

// The transistor's Y at Ro with yf between its ports.
Matrix TransistorY(const DesignState& s, Cplx yf) {
    const Matrix sm{{s.S11.re, s.S11.im}, {s.S12.re, s.S12.im}, {s.S21.re, s.S21.im}, {s.S22.re, s.S22.im}};
    const Matrix y = Matrix{1.0 - sm.a, -sm.b, -sm.c, 1.0 - sm.d} * Inverse({1.0 + sm.a, sm.b, sm.c, 1.0 + sm.d});
    return {y.a / s.Ro + yf, y.b / s.Ro - yf, y.c / s.Ro - yf, y.d / s.Ro + yf};
}

SMatrix Amplifier(const DesignState& s, double fMHz) {
    const auto theta = [&](double lengthMm, double kv) {
        return 2 * std::numbers::pi * fMHz * 1e6 * lengthMm * 1e-3 / (kv * 3e8);
    };
    const auto line = [&](double z) {
        const double t = theta(s.lambdaQuarter, s.kva);
        return Matrix{std::cos(t), Cplx(0, z * std::sin(t)), Cplx(0, std::sin(t) / z), std::cos(t)};
    };
    const auto stub = [&](double lengthMm) {
        const double t = theta(lengthMm, s.kvs);
        return Matrix{1.0, 0.0, Cplx(0, -std::cos(t) / (std::sin(t) * s.Zos)), 1.0};
    };
    const Matrix y = TransistorY(s, SeriesElementY(s, fMHz));
    const Matrix transistor =
        Matrix{-y.d, -1.0, -(y.a * y.d - y.b * y.c), -y.a} * Matrix{1.0 / y.c, 0.0, 0.0, 1.0 / y.c};
    const Matrix m = line(s.Zoin) * stub(s.LsIn) * transistor * stub(s.LsOut) * line(s.Zoout);
    const double r1 = s.RE;
    const double r2 = s.RL;
    const Cplx dn = m.a * r2 + m.b + m.c * r1 * r2 + m.d * r1;
    return {(m.a * r2 + m.b - m.c * r1 * r2 - m.d * r1) / dn, 2.0 * (m.a * m.d - m.b * m.c) * std::sqrt(r1 * r2) / dn,
            2.0 * std::sqrt(r1 * r2) / dn, (-m.a * r2 + m.b - m.c * r1 * r2 + m.d * r1) / dn};
}

}  // namespace hand

double Distance(const SMatrix& x, const SMatrix& y) {
    return std::max(
        {std::abs(x.s11 - y.s11), std::abs(x.s12 - y.s12), std::abs(x.s21 - y.s21), std::abs(x.s22 - y.s22)});
}

// A resistor in series with an inductor or a capacitor has its own admittance at each frequency: every
// point of the sweep is the hand cascade with Yf(f), away from f0 as well as at it, and f0's point is
// exactly the one the match's Yf gives.
TEST(Response, SeriesFeedbackElementFollowsFrequency) {
    struct Case {
        const char* name;
        test::Transistor transistor;
        Feedback kind;
        double rf, element, re, rl, fMHz;
    };
    const Case cases[] = {
        {"RfCf", test::kInitialValues, Feedback::RfCf, 0.5, 1, 50, 50, 500},
        {"RfLfUnequalPorts", test::kTestValues, Feedback::RfLf, 2, 0.1, 75, 50, 900},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DesignState s = DesignedWithSeriesElement(c.transistor, c.kind, c.rf, c.element, c.re, c.rl, c.fMHz);
        const rf::Amplifier amp = rf::HeldAmplifier(s);
        const response::Sweep sweep = response::RunSweep(amp, response::Frequencies({c.fMHz / 2, 3 * c.fMHz / 2, 101}));
        for (const response::ResponsePoint& p : sweep.points) {
            ASSERT_TRUE(p.valid) << p.fMHz;
            EXPECT_LT(Distance(p.s, hand::Amplifier(s, p.fMHz)), 1e-6) << p.fMHz;
        }

        rf::Amplifier held = amp;
        held.feedback = rf::FeedbackBranch::Held({}, Cplx(s.Yf.re, s.Yf.im));
        const response::ResponsePoint atF0 = sweep.points[50];
        const response::ResponsePoint heldAtF0 = response::Evaluate(held, c.fMHz);
        ASSERT_EQ(atF0.fMHz, c.fMHz);
        EXPECT_TRUE(atF0.s.s11 == heldAtF0.s.s11 && atF0.s.s12 == heldAtF0.s.s12 && atF0.s.s21 == heldAtF0.s.s21 &&
                    atF0.s.s22 == heldAtF0.s.s22);
        EXPECT_GT(Distance(sweep.points.front().s, response::Evaluate(held, c.fMHz / 2).s), 1e-3);
    }
}

// At 2 f0, with RE = RL = Ro, the quarter-wave transformers are half-wave lines and drop out, and stubs
// an eighth of a wavelength long at f0 are quarter-wave shorted stubs, open circuits: what is left is the
// transistor with its element's Yf(2 f0), S' = (I - Ro Y')(I + Ro Y')^-1.
TEST(Response, AtTwiceF0OnlyTheTransistorAndItsFeedbackRemain) {
    DesignState s = DesignedWithSeriesElement(test::kTestValues, Feedback::RfCf, 2, 1, 50, 50, 1000);
    ASSERT_GT(std::fabs(s.Zoin - 50), 10);
    ASSERT_GT(std::fabs(s.Zoout - 50), 10);
    s.LsIn = s.kvs * 300000 / (8 * s.fMHz);
    s.LsOut = s.LsIn;
    const response::ResponsePoint p = response::Evaluate(rf::HeldAmplifier(s), 2 * s.fMHz);
    ASSERT_TRUE(p.valid);

    const hand::Matrix y = hand::TransistorY(s, hand::SeriesElementY(s, 2 * s.fMHz));
    const hand::Matrix ry{s.Ro * y.a, s.Ro * y.b, s.Ro * y.c, s.Ro * y.d};
    const hand::Matrix want =
        hand::Matrix{1.0 - ry.a, -ry.b, -ry.c, 1.0 - ry.d} * hand::Inverse({1.0 + ry.a, ry.b, ry.c, 1.0 + ry.d});
    EXPECT_LT(Distance(p.s, {want.a, want.b, want.c, want.d}), 1e-9);
}

// The designed networks around a lossless reciprocal 90-degree section make a lossless whole: no power
// may appear or vanish at any frequency.
TEST(Response, LosslessInsideGivesLosslessWhole) {
    const DesignState s = Designed(test::kInitialValues, 0, 50, 75);
    rf::Amplifier amp = rf::HeldAmplifier(s);
    const SMatrix section{0.0, Cplx{0, -1}, Cplx{0, -1}, 0.0, {s.Ro, s.Ro}};
    amp.transistor = rf::Transistor::Held(section);
    amp.feedback = rf::FeedbackBranch::Held({}, Cplx{});
    const response::SweepPlan plan{50, 1500, 301, response::SweepScale::Linear};
    for (const double f : response::Frequencies(plan)) {
        const response::ResponsePoint p = response::Evaluate(amp, f);
        ASSERT_TRUE(p.valid) << f;
        EXPECT_NEAR(std::norm(p.s.s11) + std::norm(p.s.s21), 1.0, 1e-12) << f;
        EXPECT_NEAR(std::norm(p.s.s22) + std::norm(p.s.s12), 1.0, 1e-12) << f;
        EXPECT_LT(std::abs(p.s.s12 - p.s.s21), 1e-12) << f;
    }
}

// A quarter-wave 70.71-ohm line between 50 and 100 ohm, by hand with ABCD = [[c, jZs], [js/Z, c]]:
//   f0/2 (45 deg): Dn = 75*sqrt2 + j100, S11 = 25*sqrt2/Dn, S21 = 100*sqrt2/Dn, S22 = -S11
//   2*f0 (180 deg): ABCD = -I, Dn = -150, S11 = 1/3, S21 = -sqrt(5000)*2/150, S22 = -1/3
//   0.9*f0: |S11| = 0.05522, |S21| = 0.99847 (ngspice)
TEST(Response, QuarterWaveLineAgainstHandValues) {
    const double zc = std::sqrt(5000.0);
    const double kv = 0.66;
    const double f0 = 1000;
    const double length = kv * 300000 / (4 * f0);
    const auto at = [&](double f) {
        const rf::Element line = rf::SeriesLine{{rf::IdealMedium{zc, kv}, length, 90, rf::Role::Match}};
        return rf::SOfAbcd(rf::AbcdAt(line, f), {50, 100}).value_or(SMatrix{});
    };
    const double r2 = std::sqrt(2.0);
    const Cplx dn{75 * r2, 100};
    struct Row {
        const char* name;
        double f;
        Cplx s11, s21, s22;
    };
    const Row rows[] = {
        {"HalfF0", f0 / 2, 25 * r2 / dn, 100 * r2 / dn, -25 * r2 / dn},
        {"F0", f0, 0.0, Cplx{0, -1}, 0.0},
        {"TwiceF0", 2 * f0, 1.0 / 3, -2 * zc / 150, -1.0 / 3},
    };
    for (const Row& row : rows) {
        const SMatrix s = at(row.f);
        EXPECT_LT(std::abs(s.s11 - row.s11), 1e-12) << row.name;
        EXPECT_LT(std::abs(s.s21 - row.s21), 1e-12) << row.name;
        EXPECT_LT(std::abs(s.s12 - row.s21), 1e-12) << row.name;
        EXPECT_LT(std::abs(s.s22 - row.s22), 1e-12) << row.name;
    }
    const SMatrix near = at(0.9 * f0);
    EXPECT_NEAR(std::abs(near.s11), 0.05522, 5e-6);
    EXPECT_NEAR(std::abs(near.s21), 0.99847, 5e-6);
}

// ngspice .sp of a Y two-port (y11 = 5 mS, y12 = -0.1 mS, y21 = 50 mS, y22 = 1 mS) with 500 ohm between
// its ports, referred to 50 and 75 ohm. The stability figures' own conversion gives its S at 50 ohm.
TEST(Response, TransistorWithFeedbackAtUnequalReferencesMatchesNgspice) {
    const double z0 = 50;
    const std::optional<rf::TwoPort> atZ0 = rf::SByCayley({5e-3, -0.1e-3, 50e-3, 1e-3}, z0);
    ASSERT_TRUE(atZ0);
    const SMatrix s{atZ0->s11, atZ0->s12, atZ0->s21, atZ0->s22, {z0, z0}};

    const rf::Abcd m = rf::TransistorAbcd(s, 1.0 / 500);
    const std::optional<SMatrix> model = rf::SOfAbcd(m, {50, 75});
    ASSERT_TRUE(model);
    const SMatrix got = *model;
    EXPECT_NEAR(got.s11.real(), 0.205857, 1e-6);
    EXPECT_NEAR(got.s21.real(), -2.89345, 1e-5);
    EXPECT_NEAR(got.s12.real(), 0.1265886, 1e-7);
    EXPECT_NEAR(got.s22.real(), 0.3289037, 1e-7);

    const std::optional<rf::Abcd> abcd = rf::AbcdOfS(got);
    ASSERT_TRUE(abcd);
    const SMatrix back = rf::SOfAbcd(*abcd, {50, 75}).value_or(SMatrix{});
    EXPECT_LT(std::abs(back.s11 - got.s11) + std::abs(back.s12 - got.s12) + std::abs(back.s21 - got.s21) +
                  std::abs(back.s22 - got.s22),
              1e-14);
}

TEST(Response, ShortedStubOfZeroLengthLeavesNoFigureAndNoNan) {
    DesignState s = Designed(test::kInitialValues, 0, 50, 50);
    s.LsIn = 0;
    const response::ResponsePoint p = response::Evaluate(rf::HeldAmplifier(s), 500);
    EXPECT_FALSE(p.valid);
    EXPECT_FALSE(p.gainDb || p.inputReturnLossDb || p.outputReturnLossDb || p.inputVswr || p.k || p.mu);
    EXPECT_TRUE(std::isfinite(p.s.s11.real()) && std::isfinite(p.s.s21.imag()));
}

// Every value of a wide sweep, including the stubs' half-wave points, is either finite or absent.
TEST(Response, WideSweepHasNoNonFiniteValue) {
    const DesignState s = Designed(test::kTestValues, 2, 75, 50);
    const response::Sweep sweep = response::RunSweep(
        rf::HeldAmplifier(s), response::Frequencies({1, 5000, 2001, response::SweepScale::Logarithmic}));
    for (const response::ResponsePoint& p : sweep.points) {
        for (const std::optional<double>& v :
             {p.gainDb, p.inputReturnLossDb, p.outputReturnLossDb, p.inputVswr, p.outputVswr, p.k, p.mu}) {
            EXPECT_TRUE(!v || std::isfinite(*v)) << p.fMHz;
        }
    }
    EXPECT_TRUE(sweep.transistorHeldConstant);
}

// A band long enough to be shared among the cores gives every point exactly as it alone would be
// evaluated, on a lossy microstrip board, whatever the split.
TEST(Response, ASharedLongSweepIsEveryPointAlone) {
    const DesignState s = Designed(test::kTestValues, 2, 75, 50);
    const std::optional<rf::Amplifier> amp = rf::OnBoard(rf::HeldAmplifier(s), microstrip::Board{});
    ASSERT_TRUE(amp);
    const std::vector<double> f = response::Frequencies({100, 900, 160001, response::SweepScale::Linear});
    const response::Sweep sweep = response::RunSweep(*amp, f);
    ASSERT_EQ(sweep.points.size(), f.size());
    for (std::size_t i = 0; i < f.size(); i += 997) {
        const response::ResponsePoint alone = response::Evaluate(*amp, f[i]);
        const response::ResponsePoint& p = sweep.points[i];
        ASSERT_EQ(p.fMHz, f[i]);
        ASSERT_EQ(p.valid, alone.valid) << f[i];
        EXPECT_TRUE(test::SameS(alone.s, p.s)) << f[i];
        EXPECT_EQ(p.gainDb, alone.gainDb) << f[i];
        EXPECT_EQ(p.mu, alone.mu) << f[i];
        EXPECT_EQ(p.GammaInMag(), alone.GammaInMag()) << f[i];
        EXPECT_EQ(p.GammaOutMag(), alone.GammaOutMag()) << f[i];
    }
    EXPECT_TRUE(test::SameS(response::Evaluate(*amp, f.back()).s, sweep.points.back().s));
}

TEST(Response, SweepFrequencies) {
    const std::vector<double> lin = response::Frequencies({100, 300, 5, response::SweepScale::Linear});
    EXPECT_EQ(lin, (std::vector<double>{100, 150, 200, 250, 300}));
    const std::vector<double> log = response::Frequencies({10, 1000, 3, response::SweepScale::Logarithmic});
    ASSERT_EQ(log.size(), 3U);
    EXPECT_DOUBLE_EQ(log[1], 100);
    EXPECT_EQ(log[2], 1000);
    for (const response::SweepPlan bad :
         {response::SweepPlan{0, 10, 5}, response::SweepPlan{10, 10, 5}, response::SweepPlan{20, 10, 5},
          response::SweepPlan{1, 10, 1}, response::SweepPlan{1, INFINITY, 5}}) {
        EXPECT_TRUE(response::Frequencies(bad).empty());
    }
}

TEST(Response, TableIsInterpolatedAndHeldAtItsEnds) {
    const rf::TwoPortTable table{{100, 200}, {{1.0, 0, Cplx{0, 2}, 0}, {3.0, 0, Cplx{2, 0}, 0}}};
    EXPECT_EQ(rf::Interpolate(table, 150)->s11, Cplx(2.0));
    EXPECT_EQ(rf::Interpolate(table, 150)->s21, Cplx(1, 1));
    EXPECT_EQ(rf::Interpolate(table, 50)->s11, Cplx(1.0));
    EXPECT_EQ(rf::Interpolate(table, 250)->s11, Cplx(3.0));
}

// Hand-made sweep: f = 1..9 MHz, f0 = 5 MHz, GT(f0) = 10 dB.
//   -1 dB (9 dB):  in 4..6, edges 3 + (9 - 8)/1.5 = 3.6667 and 6 + (9.5 - 9)/1.5 = 6.3333
//   -3 dB (7 dB):  in 3..7, edges 2 + (7 - 2)/6 = 2.8333 and 7 + (8 - 7)/3 = 7.3333; ripple 10 - 8 = 2
//   input RL 10 dB: |S11| = 0 at f0 counts as in; edges 2 + (10 - 5)/7 = 2.7143 and 8 + (11 - 10)/2 = 8.5
//   output RL stays above 10 dB up to the sweep's end: no band
std::vector<response::ResponsePoint> HandSweep() {
    const double gain[] = {0, 2, 8, 9.5, 10, 9.5, 8, 5, 0};
    const double inputRl[] = {2, 5, 12, 20, -1, 30, 15, 11, 9};
    const double outputRl[] = {2, 5, 12, 20, 25, 30, 15, 11, 11};
    std::vector<response::ResponsePoint> points;
    for (int i = 0; i < 9; ++i) {
        response::ResponsePoint p;
        p.fMHz = i + 1;
        p.valid = true;
        p.gainDb = gain[i];
        if (inputRl[i] >= 0) {
            p.inputReturnLossDb = inputRl[i];
        }
        p.outputReturnLossDb = outputRl[i];
        points.push_back(p);
    }
    return points;
}

TEST(ResponseFigures, HandComputedCrossings) {
    const response::Figures fig = response::ComputeFigures(HandSweep(), 5, 10.0);
    ASSERT_TRUE(fig.gain1Db && fig.gain3Db && fig.inputRl10Db && fig.rippleDb);
    EXPECT_NEAR(fig.gain1Db->loMHz, 3 + 1 / 1.5, 1e-12);
    EXPECT_NEAR(fig.gain1Db->hiMHz, 6 + 0.5 / 1.5, 1e-12);
    EXPECT_NEAR(fig.gain3Db->loMHz, 2 + 5.0 / 6, 1e-12);
    EXPECT_NEAR(fig.gain3Db->hiMHz, 7 + 1.0 / 3, 1e-12);
    EXPECT_DOUBLE_EQ(*fig.rippleDb, 2);
    EXPECT_NEAR(fig.inputRl10Db->loMHz, 2 + 5.0 / 7, 1e-12);
    EXPECT_NEAR(fig.inputRl10Db->hiMHz, 8.5, 1e-12);
    EXPECT_FALSE(fig.outputRl10Db);
}

response::ResponsePoint WithoutS(double fMHz) {
    response::ResponsePoint p;
    p.fMHz = fMHz;
    return p;
}

TEST(ResponseFigures, MissingCrossingsLeaveBandsEmpty) {
    std::vector<response::ResponsePoint> invalidInside = HandSweep();
    invalidInside[3] = WithoutS(4.0);
    std::vector<response::ResponsePoint> invalidOutside = HandSweep();
    invalidOutside[0] = WithoutS(1.0);
    std::vector<response::ResponsePoint> invalidAtEdge = HandSweep();
    invalidAtEdge[1] = WithoutS(2.0);
    const std::vector<response::ResponsePoint> all = HandSweep();
    const std::vector<response::ResponsePoint> fromF0(all.begin() + 2, all.end());

    const response::Figures outside = response::ComputeFigures(all, 12, 10.0);
    EXPECT_FALSE(outside.gain1Db || outside.gain3Db || outside.inputRl10Db || outside.rippleDb) << "f0 outside";

    // The sweep starts inside the -3 dB band (at 3 MHz): its lower edge is never crossed.
    const response::Figures started = response::ComputeFigures(fromF0, 5, 10.0);
    EXPECT_TRUE(started.gain1Db);
    EXPECT_FALSE(started.gain3Db || started.rippleDb);

    // A point without S inside a band breaks it, one just outside leaves no edge to interpolate to,
    // one beyond the edges changes nothing.
    const response::Figures broken = response::ComputeFigures(invalidInside, 5, 10.0);
    EXPECT_FALSE(broken.gain1Db || broken.inputRl10Db);
    const response::Figures atEdge = response::ComputeFigures(invalidAtEdge, 5, 10.0);
    EXPECT_TRUE(atEdge.gain1Db);
    EXPECT_FALSE(atEdge.gain3Db || atEdge.inputRl10Db);
    const response::Figures far = response::ComputeFigures(invalidOutside, 5, 10.0);
    EXPECT_TRUE(far.gain1Db && far.gain3Db && far.inputRl10Db);

    EXPECT_FALSE(response::ComputeFigures(all, 5, std::nullopt).gain1Db);
}

// The flatness is the whole sweep's, band or no band: 10 - 0 dB over the hand sweep, whose 10 dB peak and
// 0 dB ends lie outside the -3 dB band (2.83 - 7.33 MHz, ripple 2 dB).
TEST(ResponseFigures, FlatnessOverTheWholeSweep) {
    const std::vector<response::ResponsePoint> all = HandSweep();
    std::vector<response::ResponsePoint> endsMissing = all;
    endsMissing.front() = WithoutS(1.0);
    endsMissing.back() = WithoutS(9.0);
    const std::vector<response::ResponsePoint> none{WithoutS(1.0), WithoutS(2.0)};
    const struct {
        const char* name;
        const std::vector<response::ResponsePoint>& points;
        double f0MHz;
        std::optional<double> flatnessDb;
    } cases[] = {
        {"whole sweep", all, 5, 10.0},
        {"f0 outside the sweep", all, 12, 10.0},
        {"points without S left out", endsMissing, 5, 10.0 - 2.0},
        {"no point with a gain", none, 1, std::nullopt},
    };
    for (const auto& c : cases) {
        const response::Figures fig = response::ComputeFigures(c.points, c.f0MHz, 10.0);
        EXPECT_EQ(fig.gainFlatnessDb, c.flatnessDb) << c.name;
    }
    EXPECT_DOUBLE_EQ(*response::ComputeFigures(all, 5, 10.0).rippleDb, 2) << "the ripple stays the band's";
}

// The amplifier of a design with its lines realised on the board.
rf::Amplifier OnBoard(const DesignState& s, const microstrip::Board& board) {
    const std::optional<rf::Amplifier> amp = rf::OnBoard(rf::HeldAmplifier(s), board);
    EXPECT_TRUE(amp);
    return amp.value_or(rf::HeldAmplifier(s));
}

// A line element's propagation at fMHz.
rf::Propagation Along(const rf::Element& element, double fMHz) {
    const rf::LineSection* line = rf::LineOf(element);
    EXPECT_TRUE(line);
    return line == nullptr ? rf::Propagation{} : rf::Propagate(line->medium, fMHz, line->lengthMm);
}

// Neither dielectric nor conductor loss: tan delta 0 and a conductivity that makes Rs vanish.
constexpr microstrip::Board kLosslessFr4{.er = 4.4, .hMm = 1.6, .tUm = 35, .tand = 0, .sigmaSm = 1e40};

// With neither loss the realised lines are the design's: each strip's electrical length at f0 is the
// design's (90 degrees for a transformer) and the amplifier at f0 is the ideal one, matched at its input.
TEST(BoardResponse, LosslessBoardAtF0IsTheIdealDesign) {
    const DesignState s = Designed(test::kInitialValues, 0, 50, 50);
    const rf::Amplifier amp = OnBoard(s, kLosslessFr4);
    ASSERT_EQ(amp.input.elements.size(), 2U);
    ASSERT_EQ(amp.output.elements.size(), 2U);
    const double quarter = 3.14159265358979 / 2;
    struct Row {
        const char* name;
        const rf::Element& strip;
        double z0;
        double theta;
    };
    const Row rows[] = {{"transformerIn", amp.input.elements[0], s.Zoin, quarter},
                        {"stubIn", amp.input.elements[1], s.Zos, s.LsIn * s.beta},
                        {"stubOut", amp.output.elements[1], s.Zos, s.LsOut * s.beta},
                        {"transformerOut", amp.output.elements[0], s.Zoout, quarter}};
    for (const Row& row : rows) {
        const rf::Propagation at = Along(row.strip, s.fMHz);
        EXPECT_NEAR(at.zc, row.z0, 1e-6) << row.name;
        EXPECT_NEAR(at.gammaL.imag(), row.theta, 1e-12) << row.name;
        EXPECT_LT(at.gammaL.real(), 1e-15) << row.name;
    }

    const response::ResponsePoint ideal = response::Evaluate(rf::HeldAmplifier(s), s.fMHz);
    const response::ResponsePoint board = response::Evaluate(amp, s.fMHz);
    ASSERT_TRUE(board.valid && board.gainDb);
    EXPECT_LT(std::abs(board.s.s11), 1e-6);
    EXPECT_LT(std::abs(board.s.s21 - ideal.s.s21), 1e-6 * std::abs(ideal.s.s21));
    EXPECT_NEAR(*board.gainDb, 10 * std::log10(s.PoPi), 1e-6);
}

// On FR-4 (tan delta 0.02, copper) the lines' loss at f0, by hand from each line's matched loss (what the
// microstrip table gives: 0.147 dB in, 0.270 dB out, stubs 0.152 and 0.133 dB):
//   a transformer carries a standing wave, VSWR = 50/27.04 at the input and 137.41/50 at the output,
//   which raises its loss by (VSWR + 1/VSWR)/2: 0.147 * 1.195 + 0.270 * 1.556 = 0.596 dB;
//   a stub's conductance g = alpha l / (Zos sin^2 theta) across a node of conductance G on each side
//   costs 20 log10(1 + g/(2 G)): 0.019 dB at the input (G = 68.4 mS), 0.428 dB at the output (2.65 mS).
// About 1.04 dB in all, the through lines alone 0.42 dB.
TEST(BoardResponse, LossyBoardLowersTheGainByTheLinesLoss) {
    const DesignState s = Designed(test::kInitialValues, 0, 50, 50);
    const response::ResponsePoint board = response::Evaluate(OnBoard(s, microstrip::Board{}), s.fMHz);
    ASSERT_TRUE(board.valid && board.gainDb);
    EXPECT_NEAR(10 * std::log10(s.PoPi) - *board.gainDb, 1.04, 0.05);
    // The loss leaves a small mismatch, no longer the exact conjugate match.
    EXPECT_GT(std::abs(board.s.s11), 1e-3);
    EXPECT_LT(std::abs(board.s.s11), 0.1);
}

// Dispersion: a shorted stub is open (theta = 90 degrees) where its length is a quarter of the guided
// wavelength. Without dispersion, for a stub lambda_g/8 long at 3 GHz, that is 6 GHz; eps_eff rising with
// f brings it lower, and the stub's admittance vanishes there.
TEST(BoardResponse, DispersionMovesTheStubResonanceDown) {
    const microstrip::Board board = kLosslessFr4;
    const double f0 = 3000;
    const double w = *microstrip::SynthesizeWidth(board, 50);
    const double epsAtF0 = microstrip::Analyze(board, w, f0 * 1e6).epsEff;
    const rf::ShuntStub stub{{rf::MicrostripMedium::Of(board, w),
                              microstrip::kC0 / (f0 * 1e6 * std::sqrt(epsAtF0)) / 8 * 1000, 45, rf::Role::Match},
                             rf::StubEnd::Short,
                             {}};
    const auto theta = [&](double f) { return Along(stub, f).gammaL.imag(); };
    EXPECT_NEAR(theta(f0), 3.14159265358979 / 4, 1e-12);
    double lo = f0;
    double hi = 2 * f0;
    for (int i = 0; i < 60; ++i) {
        const double mid = 0.5 * (lo + hi);
        (theta(mid) < 3.14159265358979 / 2 ? lo : hi) = mid;
    }
    const double resonance = lo;
    const double epsAtResonance = microstrip::Analyze(board, w, resonance * 1e6).epsEff;
    EXPECT_GT(epsAtResonance, epsAtF0 + 0.05);
    // f scales as 1/sqrt(eps_eff): 2 f0 sqrt(eps(f0)/eps(f_res)).
    EXPECT_NEAR(resonance, 2 * f0 * std::sqrt(epsAtF0 / epsAtResonance), 1e-6);
    EXPECT_LT(resonance, 2 * f0 - 50);
    EXPECT_LT(std::abs(rf::StubAdmittance(stub, resonance)), 1e-9);
}

// scikit-rf 0.15.4, DefinedGammaZ0(gamma = (0.1 + 1j)/0.1 m, z0 = 60): line(0.1 m) and
// shunt_delay_short(0.1 m), both renormalised to 50 ohm.
TEST(BoardResponse, LossyLineAndStubMatchScikitRf) {
    const Cplx gammaL{0.1, 1.0};
    const rf::Propagation lossy{60, gammaL, false};
    const SMatrix line = rf::SOfAbcd(rf::LineAbcd(lossy), {50, 50}).value_or(SMatrix{});
    const SMatrix stub = rf::SOfAbcd({1.0, 0.0, rf::ShortedStubAdmittance(lossy), 1.0}, {50, 50}).value_or(SMatrix{});
    struct Row {
        const char* name;
        Cplx got;
        Cplx want;
    };
    const Row rows[] = {
        {"lineS11", line.s11, {0.121950173178593, 0.066740824845181}},
        {"lineS21", line.s21, {0.478846125802458, -0.755919565498305}},
        {"lineS12", line.s12, {0.478846125802458, -0.755919565498305}},
        {"lineS22", line.s22, {0.121950173178593, 0.06674082484518}},
        {"stubS11", stub.s11, {-0.110447508603341, 0.221713998928105}},
        {"stubS21", stub.s21, {0.889552491396659, 0.221713998928105}},
    };
    for (const Row& row : rows) {
        EXPECT_LT(std::abs(row.got - row.want), 1e-13) << row.name;
    }
    // Without loss they are the ideal line and stub.
    const SMatrix ideal = rf::SOfAbcd(rf::LineAbcd({60, Cplx{0, 1.0}, true}), {50, 50}).value_or(SMatrix{});
    const SMatrix lossless = rf::SOfAbcd(rf::LineAbcd({60, Cplx{0, 1.0}, false}), {50, 50}).value_or(SMatrix{});
    EXPECT_LT(std::abs(ideal.s11 - lossless.s11) + std::abs(ideal.s21 - lossless.s21), 1e-15);
}

// Far beyond the formulas' range the lines' loss makes cosh and sinh overflow: such points have no values.
TEST(BoardResponse, WideSweepHasNoNonFiniteValue) {
    const DesignState s = Designed(test::kTestValues, 2, 75, 50);
    for (const microstrip::Board& board : {microstrip::Board{}, kLosslessFr4}) {
        const response::Sweep sweep = response::RunSweep(
            OnBoard(s, board), response::Frequencies({1, 1e9, 2001, response::SweepScale::Logarithmic}));
        EXPECT_EQ(sweep.board, board);
        std::size_t valid = 0;
        for (const response::ResponsePoint& p : sweep.points) {
            valid += p.valid ? 1 : 0;
            for (const std::optional<double>& v :
                 {p.gainDb, p.inputReturnLossDb, p.outputReturnLossDb, p.inputVswr, p.outputVswr, p.k, p.mu}) {
                EXPECT_TRUE(!v || std::isfinite(*v)) << p.fMHz;
            }
        }
        EXPECT_GT(valid, 1000U);
    }
}

TEST(BoardResponse, LineWithoutWidthLeavesNoBoardLines) {
    DesignState s = Designed(test::kInitialValues, 0, 50, 50);
    EXPECT_TRUE(rf::OnBoard(rf::HeldAmplifier(s), microstrip::Board{}));
    s.Zoout = 2000;
    EXPECT_FALSE(rf::OnBoard(rf::HeldAmplifier(s), microstrip::Board{}));
}

// The test values' transistor (K = 0.95) without feedback, its networks stub-quarter lines designed for
// minimum noise with Γopt = 0.45∠75° at 1 GHz.
rf::Amplifier LowNoiseAmplifier() {
    const auto polar = [](double mag, double deg) { return std::polar(mag, deg * kPi / 180.0); };
    rf::Amplifier amp;
    amp.transistor =
        rf::Transistor::Held({polar(0.14, -142.2), polar(0.07, 76.3), polar(4.55, 78.0), polar(0.66, -31.0)});
    const std::optional<rf::LowNoiseDevice> device =
        rf::MakeLowNoiseDevice(amp, rf::TransistorNoise::Held({1.0, polar(0.45, 75.0), 12.0, 50.0}), 1000.0);
    const rf::NoiseDesign d = rf::DesignForNoise(*device, rf::NoiseGoalChoice::MinimumNoise(), 50.0, 50.0);
    const std::unique_ptr<rf::Topology> topology = rf::MakeTopology(rf::kStubQuarter);
    amp.input = topology->Design(*d.input, {50.0, 0.7, 0.7}).network;
    amp.output = topology->Design(*d.output, {50.0, 0.7, 0.7}).network;
    return amp;
}

// |Γin| = |S11 + S12 S21 ΓL / (1 − S22 ΓL)| and likewise |Γout| with Γs, by hand from the transistor's S
// and the reflections the networks present: at f0 the design's own 0.483 and 0.643, at 1.3 GHz
// ΓL = 0.514041 − j0.208003, Γs = 0.236822 + j0.071894. Down at 100 MHz the output could oscillate.
TEST(PortReflections, LowNoiseDesignAgainstHandValues) {
    const rf::Amplifier amp = LowNoiseAmplifier();
    struct Case {
        double fMHz;
        double gammaIn;
        double gammaOut;
    };
    for (const Case& c : {Case{1000.0, 0.483064844473, 0.642813347322}, Case{1300.0, 0.219354305643, 0.588317605229}}) {
        SCOPED_TRACE(c.fMHz);
        const response::ResponsePoint p = response::Evaluate(amp, c.fMHz);
        ASSERT_TRUE(p.GammaInMag() && p.GammaOutMag());
        EXPECT_NEAR(*p.GammaInMag(), c.gammaIn, 1e-11);
        EXPECT_NEAR(*p.GammaOutMag(), c.gammaOut, 1e-11);
        EXPECT_FALSE(p.InputReachesOne() || p.OutputReachesOne());
    }
    const response::Sweep sweep =
        response::RunSweep(amp, response::Frequencies({100, 3000, 30, response::SweepScale::Linear}));
    EXPECT_EQ(sweep.figures.oscillationRisk, (std::vector<response::RiskRange>{{response::Side::Output, 100, 100}}));
    EXPECT_GT(*sweep.points.front().GammaOutMag(), 1.0);
}

// A tabulated transistor with S12 = 0 between matched terminations: |Γin| = |S11| and |Γout| = |S22|,
// interpolated between 100, 200 and 300 MHz: S11 0.5, 1.5, 0.5 reaches 1 from 150 to 250 MHz, S22 0.2,
// 0.2, 1.2 from 280 MHz. A stable design marks nothing.
TEST(ResponseFigures, OscillationRiskRuns) {
    rf::TwoPortTable table;
    table.fMHz = {100.0, 200.0, 300.0};
    table.s = {{Cplx(0.5), Cplx(0.0), Cplx(2.0), Cplx(0.2)},
               {Cplx(1.5), Cplx(0.0), Cplx(2.0), Cplx(0.2)},
               {Cplx(0.5), Cplx(0.0), Cplx(2.0), Cplx(1.2)}};
    rf::Amplifier amp;
    amp.transistor = rf::Transistor::Tabulated(table);
    amp.input.terminationOhm = 50.0;
    amp.output.terminationOhm = 50.0;
    std::vector<double> band(20);
    for (std::size_t i = 0; i < band.size(); ++i) {
        band[i] = 105.0 + 10.0 * static_cast<double>(i);
    }
    const response::Sweep sweep = response::RunSweep(amp, band);
    using response::Side;
    EXPECT_EQ(sweep.figures.oscillationRisk,
              (std::vector<response::RiskRange>{{Side::Input, 155, 245}, {Side::Output, 285, 295}}));
    for (const response::ResponsePoint& p : sweep.points) {
        ASSERT_TRUE(p.GammaInMag());
        EXPECT_NEAR(*p.GammaInMag(), 0.5 + 0.01 * (100.0 - std::abs(p.fMHz - 200.0)), 1e-12) << p.fMHz;
    }

    const DesignState stable = Designed(test::kInitialValues, 0, 50, 50);
    const response::Sweep quiet = response::RunSweep(
        rf::HeldAmplifier(stable), response::Frequencies({1, 5000, 501, response::SweepScale::Logarithmic}));
    EXPECT_TRUE(quiet.figures.oscillationRisk.empty());
    EXPECT_TRUE(quiet.points[250].GammaInMag() && quiet.points[250].GammaOutMag());
}

}  // namespace
}  // namespace adatta
