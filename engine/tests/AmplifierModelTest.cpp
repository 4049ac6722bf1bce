// The amplifier model: each element against a hand calculation.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "ModelSupport.h"
#include "engine/Amplifier.h"
#include "engine/Elements.h"
#include "engine/Media.h"
#include "engine/RecordAmplifier.h"

namespace adatta {
namespace {

using rf::Cplx;

double Relative(Cplx got, Cplx want) { return std::abs(got - want) / std::abs(want); }

// An ideal 50 ohm line of velocity factor 1, lengthMm long: at 1000 MHz, 37.5 mm is lambda/8.
rf::LineSection Line50(double lengthMm) { return {rf::IdealMedium{50, 1}, lengthMm, 0.0, rf::Role::Match}; }

rf::Part Capacitor(double farad, std::optional<double> q = std::nullopt, double qAtMHz = 0) {
    return {rf::PartKind::Capacitor, farad, q, qAtMHz, rf::Role::Match};
}
rf::Part Inductor(double henry, std::optional<double> q = std::nullopt, double qAtMHz = 0) {
    return {rf::PartKind::Inductor, henry, q, qAtMHz, rf::Role::Match};
}
rf::Part Resistor(double ohm) { return {rf::PartKind::Resistor, ohm, std::nullopt, 0.0, rf::Role::Match}; }

// The shunt admittance of an element that is one: [[1, 0], [Y, 1]].
Cplx ShuntY(const rf::Element& e, double fMHz) {
    const rf::Abcd m = rf::AbcdAt(e, fMHz);
    EXPECT_EQ(m.a, Cplx(1.0));
    EXPECT_EQ(m.b, Cplx(0.0));
    EXPECT_EQ(m.d, Cplx(1.0));
    return m.c;
}

// By hand, Zin = Z0 (ZL + j Z0 tan t) / (Z0 + j ZL tan t) of a 50 ohm line t long:
//   open end, t = 45, 30, 135 degrees:           Y = j tan t / 50 = j0.02, j0.011547005, -j0.02
//   ended in 1.5915494 pF (-j100 ohm at 1 GHz):  t = 45: Y = j0.06
//   the same with Q 50 at 1 GHz (2 ohm):         t = 45: Y = (150 + j2) / (50 (2 - j50))
//                                                          = 0.0015974441 + j0.0599361022
//                                                500 MHz, t = 22.5, ZL = 2 - j200: 7.28847e-5 + j0.014817996
TEST(AmplifierModel, OpenAndLoadedStubsAgainstHandValues) {
    const double c100 = 1.5915494309189534e-12;
    struct Row {
        const char* name;
        rf::ShuntStub stub;
        double fMHz;
        Cplx y;
    };
    const Row rows[] = {
        {"Open45", {Line50(37.5), rf::StubEnd::Open, {}}, 1000, {0, 0.02}},
        {"Open30", {Line50(25.0), rf::StubEnd::Open, {}}, 1000, {0, 0.011547005383792514}},
        {"Open135", {Line50(37.5), rf::StubEnd::Open, {}}, 3000, {0, -0.02}},
        {"Capacitor", {Line50(37.5), rf::StubEnd::Parts, {Capacitor(c100)}}, 1000, {0, 0.06}},
        {"CapacitorQ50",
         {Line50(37.5), rf::StubEnd::Parts, {Capacitor(c100, 50, 1000)}},
         1000,
         {0.0015974440894568679, 0.059936102236421714}},
        {"CapacitorQ50AtHalf",
         {Line50(37.5), rf::StubEnd::Parts, {Capacitor(c100, 50, 1000)}},
         500,
         {7.288470754137094e-05, 0.014817996142768183}},
    };
    for (const Row& row : rows) {
        EXPECT_LT(Relative(ShuntY(rf::Element(row.stub), row.fMHz), row.y), 1e-12) << row.name;
        EXPECT_LT(Relative(rf::StubAdmittance(row.stub, row.fMHz), row.y), 1e-12) << row.name;
    }
}

// On a lossy medium the open stub is tanh(gamma l) / Zc, and a stub ended in a short or an open part is
// the shorted or open stub.
TEST(AmplifierModel, LossyStubsAreTheirLimits) {
    const rf::Medium strip = rf::MicrostripMedium::Of(microstrip::Board{}, 3.0);
    const rf::LineSection line{strip, 40.0, 0.0, rf::Role::Match};
    const double f = 1300;
    const rf::Propagation p = rf::Propagate(strip, f, line.lengthMm);
    ASSERT_FALSE(p.lossless);
    ASSERT_GT(p.gammaL.real(), 0.0);
    const Cplx open = rf::StubAdmittance({line, rf::StubEnd::Open, {}}, f);
    EXPECT_LT(Relative(open, std::tanh(p.gammaL) / p.zc), 1e-13);
    const Cplx shorted = rf::StubAdmittance({line, rf::StubEnd::Short, {}}, f);
    EXPECT_LT(Relative(rf::StubAdmittance({line, rf::StubEnd::Parts, {Resistor(0)}}, f), shorted), 1e-13);
    EXPECT_LT(Relative(rf::StubAdmittance({line, rf::StubEnd::Parts, {Resistor(1e15)}}, f), open), 1e-9);
}

// Parts with Q: the loss is X(fQ)/Q at fQ, held over the band.
//   10 nH, Q 40 at 500 MHz: R = 2 pi 5e8 1e-8 / 40 = 0.78539816; at 1 GHz Z = 0.78539816 + j62.831853
//   2 pF, Q 100 at 500 MHz: R = 159.15494 / 100 = 1.5915494; at 250 MHz Y = 1/(R - j318.30989)
//                           = 1.570757e-5 + j0.0031415141
//   100 nH choke with a 100 pF bypass to ground at 500 MHz: Y = 1 / (j314.15927 - j3.1830989) = -j0.0032156805
TEST(AmplifierModel, PartsWithQAgainstHandValues) {
    const rf::Part l = Inductor(10e-9, 40, 500);
    EXPECT_NEAR(rf::SeriesResistance(l), 0.7853981633974483, 1e-13);
    const rf::Abcd series = rf::AbcdAt(rf::SeriesParts{{l}}, 1000);
    EXPECT_LT(Relative(series.b, {0.7853981633974483, 62.83185307179586}), 1e-13);
    EXPECT_EQ(series.a, Cplx(1.0));
    EXPECT_EQ(series.c, Cplx(0.0));

    const rf::Part c = Capacitor(2e-12, 100, 500);
    EXPECT_NEAR(rf::SeriesResistance(c), 1.5915494309189533, 1e-13);
    EXPECT_LT(Relative(ShuntY(rf::ShuntParts{{c}}, 250), {1.57075705786845e-05, 0.0031415141157369003}), 1e-12);

    const rf::ShuntParts choke{{Inductor(100e-9), Capacitor(100e-12)}};
    EXPECT_LT(Relative(ShuntY(choke, 500), {0, -0.003215680517462396}), 1e-12);
    EXPECT_EQ(rf::SeriesResistance(Inductor(100e-9)), 0.0);
    EXPECT_EQ(rf::SeriesResistance(Resistor(47)), 47.0);
}

TEST(AmplifierModel, ElementsSayWhatTheyAre) {
    const rf::LineSection line = Line50(10);
    struct Row {
        rf::Element element;
        const char* kind;
        bool hasLine;
        std::size_t parts;
    };
    const Row rows[] = {
        {rf::SeriesLine{line}, "seriesLine", true, 0},
        {rf::ShuntStub{line, rf::StubEnd::Short, {}}, "shortStub", true, 0},
        {rf::ShuntStub{line, rf::StubEnd::Open, {Capacitor(1e-12)}}, "openStub", true, 0},
        {rf::ShuntStub{line, rf::StubEnd::Parts, {Capacitor(1e-12)}}, "loadedStub", true, 1},
        {rf::SeriesParts{{Capacitor(1e-12)}}, "seriesC", false, 1},
        {rf::SeriesParts{{Inductor(1e-9)}}, "seriesL", false, 1},
        {rf::SeriesParts{{Resistor(10)}}, "seriesR", false, 1},
        {rf::ShuntParts{{Inductor(1e-9)}}, "shuntL", false, 1},
        {rf::ShuntParts{{Capacitor(1e-12)}}, "shuntC", false, 1},
        {rf::ShuntParts{{Resistor(10)}}, "shuntR", false, 1},
        {rf::ShuntParts{{Inductor(1e-7), Capacitor(1e-10)}}, "shuntParts", false, 2},
        {rf::SeriesParts{{Resistor(10), Capacitor(1e-10)}}, "seriesParts", false, 2},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(rf::KindName(row.element), row.kind);
        EXPECT_EQ(rf::LineOf(row.element) != nullptr, row.hasLine) << row.kind;
        EXPECT_EQ(rf::PartsOf(row.element).size(), row.parts) << row.kind;
    }
}

// Noise figure from Zs = 50 ohm of a two-port at T0 from its chain correlation matrix (units of k T0):
// F = 1 + (vv + 2 Re(Zs* vi) + |Zs|^2 ii) / (2 Re Zs). A matched attenuator of loss L has F = L: the
// 6.02 dB tee, 16.667 - 66.667 - 16.667 ohm, is L = 4.
TEST(AmplifierModel, PassiveNoiseOfAnAttenuatorIsItsLoss) {
    const auto noiseFigure = [](const rf::Abcd& m) {
        const rf::ChainNoise c = rf::PassiveNoise(m);
        const double zs = 50;
        return 1.0 + (c.vv + 2.0 * (zs * c.vi).real() + zs * zs * c.ii) / (2.0 * zs);
    };
    const rf::Abcd tee = rf::Cascade(rf::Cascade(rf::AbcdAt(rf::SeriesParts{{Resistor(50.0 / 3)}}, 100),
                                                 rf::AbcdAt(rf::ShuntParts{{Resistor(200.0 / 3)}}, 100)),
                                     rf::AbcdAt(rf::SeriesParts{{Resistor(50.0 / 3)}}, 100));
    EXPECT_NEAR(noiseFigure(tee), 4.0, 1e-12);

    const rf::ChainNoise series = rf::PassiveNoise(rf::AbcdAt(rf::SeriesParts{{Resistor(30)}}, 100));
    EXPECT_NEAR(series.vv, 60, 1e-12);
    EXPECT_EQ(series.ii, 0.0);
    const rf::ChainNoise shunt = rf::PassiveNoise(rf::AbcdAt(rf::ShuntParts{{Resistor(200)}}, 100));
    EXPECT_NEAR(shunt.ii, 0.01, 1e-15);
    EXPECT_EQ(shunt.vv, 0.0);
    // A lossless line and an ideal capacitor add nothing.
    for (const rf::Element& lossless :
         {rf::Element(rf::SeriesLine{Line50(33)}), rf::Element(rf::SeriesParts{{Capacitor(1e-12)}})}) {
        const rf::ChainNoise n = rf::PassiveNoise(rf::AbcdAt(lossless, 700));
        EXPECT_LT(std::abs(n.vv) + std::abs(n.vi) + std::abs(n.ii), 1e-12) << rf::KindName(lossless);
    }
}

// Without networks and feedback the amplifier between references equal to the transistor's is the
// transistor; its feedback by default is 1 / (the parts' series impedance).
TEST(AmplifierModel, BareTransistorAndFeedbackByItsParts) {
    const rf::TwoPort t{{0.3, -0.4}, {0.05, 0.02}, {2.5, 1.5}, {0.5, 0.1}, {50, 50}};
    rf::Amplifier amp{{50, 500, {}}, rf::Transistor::Held(t), {}, {50, 500, {}}};
    const std::optional<rf::TwoPort> s = rf::Evaluate(amp, 123);
    ASSERT_TRUE(s);
    EXPECT_LT(std::abs(s->s11 - t.s11) + std::abs(s->s12 - t.s12) + std::abs(s->s21 - t.s21) + std::abs(s->s22 - t.s22),
              1e-14);
    EXPECT_TRUE(amp.transistor.HeldConstant());

    // 470 ohm + 22 nH at 300 MHz: 1 / (470 + j41.469023) = 0.0021112240 - j0.00018627744
    const rf::FeedbackBranch rl({Resistor(470), Inductor(22e-9)});
    EXPECT_LT(Relative(rl.AdmittanceAt(300), {0.002111223950518092, -0.00018627743536170648}), 1e-12);
    EXPECT_EQ(rf::FeedbackBranch().AdmittanceAt(300), Cplx(0.0));

    // A sweep works out the transistor once only when its feedback is the same at every frequency; with
    // or without, it gives what each point gives.
    struct Branch {
        const char* name;
        rf::FeedbackBranch branch;
        bool constant;
    };
    const Branch branches[] = {
        {"None", {}, true},
        {"Resistors", rf::FeedbackBranch({Resistor(470), Resistor(30)}), true},
        {"Held", rf::FeedbackBranch::Held({Resistor(470), Inductor(22e-9)}, {2e-3, -1e-4}), true},
        {"ResistorAndInductor", rl, false},
        {"Rule", rf::FeedbackBranch({}, [](double f) { return Cplx(1e-3, f * 1e-7); }), false},
    };
    const std::vector<double> band{100, 250.5, 400, 1e4};
    for (const Branch& b : branches) {
        EXPECT_EQ(b.branch.Constant(), b.constant) << b.name;
        amp.feedback = b.branch;
        const std::vector<std::optional<rf::TwoPort>> swept = rf::Sweep(amp, band);
        for (std::size_t i = 0; i < band.size(); ++i) {
            const std::optional<rf::TwoPort> one = rf::Evaluate(amp, band[i]);
            ASSERT_TRUE(one && swept[i]) << b.name;
            EXPECT_TRUE(test::SameS({one->s11, one->s12, one->s21, one->s22}, *swept[i])) << b.name << " " << band[i];
        }
    }

    amp.transistor = rf::Transistor();
    EXPECT_FALSE(rf::Evaluate(amp, 123));
    EXPECT_FALSE(rf::Sweep(amp, band).front());
}

// A network presents, its far end terminated: nothing but the termination; a series 50 ohm before a
// 50 ohm termination, 1/100 S; a quarter-wave 100 ohm line on 50 ohm, 50/100^2 S.
TEST(AmplifierModel, PresentedAdmittanceOfSmallNetworks) {
    struct Row {
        const char* name;
        rf::Network network;
        Cplx y;
    };
    const Row rows[] = {
        {"Nothing", {50, 1000, {}}, 0.02},
        {"SeriesR", {50, 1000, {rf::SeriesParts{{Resistor(50)}}}}, 0.01},
        {"QuarterWave", {50, 1000, {rf::SeriesLine{{rf::IdealMedium{100, 1}, 75, 90, rf::Role::Match}}}}, 0.005},
    };
    for (const Row& row : rows) {
        const std::optional<Cplx> y = rf::PresentedAdmittance(row.network, 1000);
        ASSERT_TRUE(y) << row.name;
        EXPECT_LT(Relative(*y, row.y), 1e-12) << row.name;
    }
    // A shorted stub of no length shorts the node: no admittance exists.
    const rf::Network shorted{50, 1000, {rf::ShuntStub{Line50(0), rf::StubEnd::Short, {}}}};
    EXPECT_FALSE(rf::PresentedAdmittance(shorted, 1000));
}

}  // namespace
}  // namespace adatta
