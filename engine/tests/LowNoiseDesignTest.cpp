// Designing the source reflection for noise: the published figures of the test values' transistor,
// the networks a topology designs for the targets (checked by the amplifier's own cascade), the target
// noise figure's optimum against a fine scan of its circle, and the refusals.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <optional>
#include <string>
#include <vector>

#include "engine/Amplifier.h"
#include "engine/Constants.h"
#include "engine/LowNoiseDesign.h"
#include "engine/Stability.h"
#include "engine/Topology.h"

namespace adatta {
namespace {

using rf::Cplx;

// Turns a magnitude and an angle in degrees into a complex value, so the constants below can be
// written as magnitude and angle pairs.
Cplx Polar(double mag, double deg) { return std::polar(mag, deg * kPi / 180.0); }

// The S-parameters in the order s11, s12, s21, s22, as the stability call in the first test
// unpacks them.
const rf::TwoPort kTestS{Polar(0.14, -142.2), Polar(0.07, 76.3), Polar(4.55, 78.0), Polar(0.66, -31.0)};
// Noise parameters shared by every device unless a row overrides them: NFmin 1 dB, Γopt 0.45∠75°
// and Rn 12 ohm, as the target test's comment reads them.
const rf::NoiseParameters kNoise{1.0, Polar(0.45, 75.0), 12.0, 50.0};
// One frequency both builds each device and evaluates the designed networks, so presented
// admittances are compared at the frequency the design aimed at.
constexpr double kF0 = 1000.0;

// A resistor with the Feedback role; the bare amplifier below uses it as its only feedback part.
rf::Part Resistor(double ohm) { return {rf::PartKind::Resistor, ohm, std::nullopt, 0.0, rf::Role::Feedback}; }

// An amplifier that has only the held transistor and, when rfOhm is positive, a feedback branch of
// one resistor. Zero leaves the feedback unset, which gives the bare transistor. The input and
// output networks keep their defaults, and this is what lets the network test assign them later.
rf::Amplifier Bare(const rf::TwoPort& s, double rfOhm) {
    rf::Amplifier amp;
    amp.transistor = rf::Transistor::Held(s);
    if (rfOhm > 0.0) {
        amp.feedback = rf::FeedbackBranch({Resistor(rfOhm)});
    }
    return amp;
}

// If MakeLowNoiseDevice refuses, the failure is recorded and a default device is returned, so the
// calling test still runs and reports its own expectations.
rf::LowNoiseDevice Device(const rf::TwoPort& s, double rfOhm, const rf::NoiseParameters& noise = kNoise) {
    const std::optional<rf::LowNoiseDevice> d =
        rf::MakeLowNoiseDevice(Bare(s, rfOhm), rf::TransistorNoise::Held(noise), kF0);
    EXPECT_TRUE(d);
    return d.value_or(rf::LowNoiseDevice{});
}

// K = 0.95: the conjugate match has no solution, yet Γs = Γopt = 0.45∠75° with ΓL = Γout* keeps both
// ports well inside the unit circle.
TEST(LowNoiseDesign, TestValuesTransistorHasAStableLowNoiseDesign) {
    // No gammaMS means no simultaneous conjugate match exists for these S-parameters, so the
    // minimum-noise design has to succeed without one.
    EXPECT_FALSE(stability::Analyze({kTestS.s11, kTestS.s12, kTestS.s21, kTestS.s22}).gammaMS);
    // The two 50s are the source and load terminations, the fields the next test's rows call re
    // and rl.
    const rf::NoiseDesign d = rf::DesignForNoise(Device(kTestS, 0.0), rf::NoiseGoalChoice::MinimumNoise(), 50.0, 50.0);
    EXPECT_TRUE(d.accepted) << d.message;
    EXPECT_EQ(d.message, "");
    // Every readout is optional, so each one is checked before it is dereferenced below.
    ASSERT_TRUE(d.at && d.at->gammaOut && d.at->gammaIn && d.at->gaDb && d.at->nfDb);
    EXPECT_NEAR(std::abs(d.at->gammaS - Polar(0.45, 75.0)), 0.0, 1e-12);
    EXPECT_NEAR(std::abs(*d.at->gammaOut), 0.643, 5e-4);
    EXPECT_NEAR(std::abs(*d.at->gammaIn), 0.483, 5e-4);
    EXPECT_NEAR(*d.at->gaDb, 14.69, 5e-3);
    // At Γs = Γopt the noise figure is NFmin itself, hence the tight tolerance.
    EXPECT_NEAR(*d.at->nfDb, 1.0, 1e-12);
}

// Each goal's targets, given to a topology, make networks that present Γs and ΓL to the transistor at
// f0, and the amplifier built from them has the readout's GT as |S21|² and its VSWRs from |S11| and
// |S22| (lossless networks keep the mismatch).
TEST(LowNoiseDesign, NetworksForTheTargetsPresentTheDesign) {
    // A 1000-ohm feedback device that supplies gammaMS and gammaML for the MaximumGain row; that
    // row also uses rfOhm 1000, so its targets belong to the device it designs.
    const rf::LowNoiseDevice stable = Device(kTestS, 1000.0);
    const stability::Figures fig = stability::Analyze({stable.s.s11, stable.s.s12, stable.s.s21, stable.s.s22});
    ASSERT_TRUE(fig.gammaMS && fig.gammaML);
    struct Row {
        const char* name;
        double rfOhm;
        rf::NoiseGoalChoice choice;
        double re;
        double rl;
    };
    // In the REnotRL row the ports are terminated in 75 and 30 ohm, yet the presented reflections
    // below are still read against 50 ohm. So Γs and ΓL are referred to 50 ohm whatever the
    // terminations.
    const Row rows[] = {
        {"MinimumNoiseRf500", 500.0, rf::NoiseGoalChoice::MinimumNoise(), 50.0, 50.0},
        {"MinimumNoiseREnotRL", 500.0, rf::NoiseGoalChoice::MinimumNoise(), 75.0, 30.0},
        {"ChosenSource", 0.0, rf::NoiseGoalChoice::ChosenSource(Polar(0.3, -120.0)), 50.0, 50.0},
        {"TargetNf", 500.0, rf::NoiseGoalChoice::TargetNoiseFigure(2.5), 50.0, 50.0},
        {"MaximumGain", 1000.0, rf::NoiseGoalChoice::MaximumGain(*fig.gammaMS, *fig.gammaML), 50.0, 50.0},
    };
    const std::unique_ptr<rf::Topology> topology = rf::MakeTopology(rf::kStubQuarter);
    const rf::TopologyParameters lines{50.0, 1.0, 1.0};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The amplifier is rebuilt for each row because the row sets its feedback and the loop
        // later gives it input and output networks.
        rf::Amplifier amp = Bare(kTestS, row.rfOhm);
        const std::optional<rf::LowNoiseDevice> device =
            rf::MakeLowNoiseDevice(amp, rf::TransistorNoise::Held(kNoise), kF0);
        ASSERT_TRUE(device);
        const rf::NoiseDesign d = rf::DesignForNoise(*device, row.choice, row.re, row.rl);
        EXPECT_TRUE(d.accepted) << d.message;
        ASSERT_TRUE(d.at && d.at->gammaL && d.at->gtDb && d.at->inputVswr && d.at->outputVswr);
        ASSERT_TRUE(d.input && d.output);
        // Only MinimumNoise pins Γs to Γopt; the other goals place it elsewhere, so for them only
        // the networks are checked.
        if (row.choice.goal == rf::NoiseGoal::MinimumNoise) {
            EXPECT_EQ(d.at->gammaS, *device->parameters->gammaOpt);
        }
        const rf::PortDesign in = topology->Design(*d.input, lines);
        const rf::PortDesign out = topology->Design(*d.output, lines);
        ASSERT_TRUE(in.realisable && out.realisable);
        // The admittance each designed network presents at its transistor end at f0; it must exist
        // before it is compared with the design.
        const std::optional<Cplx> ys = rf::PresentedAdmittance(in.network, kF0);
        const std::optional<Cplx> yl = rf::PresentedAdmittance(out.network, kF0);
        ASSERT_TRUE(ys && yl);
        EXPECT_NEAR(std::abs(rf::ReflectionOf(*ys, 50.0) - d.at->gammaS), 0.0, 1e-9);
        EXPECT_NEAR(std::abs(rf::ReflectionOf(*yl, 50.0) - *d.at->gammaL), 0.0, 1e-9);

        // The networks go into the same amplifier the device was made from, so Evaluate cascades
        // exactly what was designed.
        amp.input = in.network;
        amp.output = out.network;
        const std::optional<rf::TwoPort> whole = rf::Evaluate(amp, kF0);
        ASSERT_TRUE(whole);
        // VSWR from a reflection magnitude; for example |s| = 0.2 gives 1.2 / 0.8 = 1.5.
        const auto vswr = [](Cplx s) { return (1.0 + std::abs(s)) / (1.0 - std::abs(s)); };
        // With both ports terminated as designed, |S21| of the whole cascade in dB is the
        // transducer gain that the readout predicted.
        EXPECT_NEAR(20.0 * std::log10(std::abs(whole->s21)), *d.at->gtDb, 1e-9);
        EXPECT_NEAR(vswr(whole->s11), *d.at->inputVswr, 1e-9);
        EXPECT_NEAR(vswr(whole->s22), *d.at->outputVswr, 1e-9);
    }
}

// The test values' transistor, NFmin 1 dB, Γopt 0.45∠75°, Rn 12 ohm. A scan of 200,000 points of each
// circle, then golden section (1.5 dB) or bisection onto |Γout| = 0.95 (5 dB, where the highest GA of
// the circle would let the output oscillate), gives GA 16.815754362 dB and 19.351314772 dB.
TEST(LowNoiseDesign, TargetNoiseFigureTakesTheHighestAcceptedGain) {
    struct Row {
        const char* name;
        double nfDb;
        double gaDb;
        bool onBoundary;
    };
    const Row rows[] = {
        {"Inside", 1.5, 16.815754362499, false},
        {"OnTheOutputsLimit", 5.0, 19.351314771887, true},
    };
    // Without feedback, so the expected GA values are those of the bare transistor that the
    // comment above scanned.
    const rf::LowNoiseDevice device = Device(kTestS, 0.0);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const rf::NoiseDesign d =
            rf::DesignForNoise(device, rf::NoiseGoalChoice::TargetNoiseFigure(row.nfDb), 50.0, 50.0);
        EXPECT_TRUE(d.accepted) << d.message;
        ASSERT_TRUE(d.at && d.at->nfDb && d.at->gaDb && d.at->gammaOut);
        // The chosen point lies on the target's circle: its noise figure equals the target to
        // 1e-9.
        EXPECT_NEAR(*d.at->nfDb, row.nfDb, 1e-9);
        EXPECT_NEAR(*d.at->gaDb, row.gaDb, 1e-8);
        // Only the 5 dB optimum is held back by the output's stability limit, so only there |Γout|
        // sits exactly on kOscillationMargin.
        if (row.onBoundary) {
            EXPECT_NEAR(std::abs(*d.at->gammaOut), rf::kOscillationMargin, 1e-9);
        }
    }
}

TEST(LowNoiseDesign, RefusalsSayWhy) {
    // Unilateral transistors one of whose ports reflects more than 0.95 whatever the other sees.
    const rf::TwoPort outputReflects{Cplx(0.3), Cplx(0.0), Cplx(2.0), Cplx(0.97)};
    const rf::TwoPort inputReflects{Cplx(0.97), Cplx(0.0), Cplx(2.0), Cplx(0.3)};
    // Like kNoise, but with no Γopt and Rn zero, so neither minimum-noise goal nor target-noise
    // goal has an optimum to reach.
    const rf::NoiseParameters noRn{1.0, std::nullopt, 0.0, 50.0};
    struct Row {
        const char* name;
        rf::TwoPort s;
        rf::NoiseParameters noise;
        rf::NoiseGoalChoice choice;
        std::vector<std::string> says;
        std::vector<std::string> doesNotSay;
    };
    // 0.99 dB lies just under NFmin 1 dB, and |Γs| = 1 lies on the unit circle. The 0.95∠145°
    // source makes both ports fail, so both side words must appear. The unilateral rows fail on
    // one side only, and the other side's word must be absent.
    const Row rows[] = {
        {"BelowNfMin",
         kTestS,
         kNoise,
         rf::NoiseGoalChoice::TargetNoiseFigure(0.99),
         {std::string(rf::kTargetBelowMinimum)},
         {}},
        {"MinimumNoiseWithoutRn", kTestS, noRn, rf::NoiseGoalChoice::MinimumNoise(), {std::string(rf::kNoOptimum)}, {}},
        {"TargetWithoutRn",
         kTestS,
         noRn,
         rf::NoiseGoalChoice::TargetNoiseFigure(2.0),
         {std::string(rf::kNoOptimum)},
         {}},
        {"SourceOutside",
         kTestS,
         kNoise,
         rf::NoiseGoalChoice::ChosenSource(Polar(1.0, 30.0)),
         {std::string(rf::kSourceOutside)},
         {}},
        {"ChosenSourceOscillatesBothSides",
         kTestS,
         kNoise,
         rf::NoiseGoalChoice::ChosenSource(Polar(0.95, 145.0)),
         {"ingresso", "uscita"},
         {}},
        {"OutputSide", outputReflects, kNoise, rf::NoiseGoalChoice::MinimumNoise(), {"uscita"}, {"ingresso"}},
        {"InputSide", inputReflects, kNoise, rf::NoiseGoalChoice::MinimumNoise(), {"ingresso"}, {"uscita"}},
        {"TargetOutputSide",
         outputReflects,
         kNoise,
         rf::NoiseGoalChoice::TargetNoiseFigure(2.0),
         {"uscita"},
         {"ingresso"}},
        {"TargetInputSide",
         inputReflects,
         kNoise,
         rf::NoiseGoalChoice::TargetNoiseFigure(2.0),
         {"ingresso"},
         {"uscita"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row builds its own bare device from its S-parameters and noise, and always asks for
        // 50-ohm terminations.
        const rf::NoiseDesign d = rf::DesignForNoise(Device(row.s, 0.0, row.noise), row.choice, 50.0, 50.0);
        EXPECT_FALSE(d.accepted);
        for (const std::string& text : row.says) {
            EXPECT_NE(d.message.find(text), std::string::npos) << d.message;
        }
        // Checking what is absent keeps a one-sided refusal from naming the port that is fine.
        for (const std::string& text : row.doesNotSay) {
            EXPECT_EQ(d.message.find(text), std::string::npos) << d.message;
        }
    }
}

// Each circle is where its figure is, by the figures' own formulas; the GA(Γopt) circle passes through
// Γopt.
TEST(LowNoiseDesign, CirclesAreWhereTheirFiguresAre) {
    // With a 500-ohm feedback resistor, so the circles are checked on a device other than the bare
    // transistor.
    const rf::LowNoiseDevice device = Device(kTestS, 500.0);
    const std::vector<rf::NoiseFigureCircleAt> nf = rf::NoiseFigureCircles(device);
    const std::vector<rf::GainCircleAt> ga = rf::AvailableGainCircles(device);
    // NoiseFigureCircles gives one circle per entry of kNoiseFigureStepsDb.
    ASSERT_EQ(nf.size(), std::size(rf::kNoiseFigureStepsDb));
    ASSERT_FALSE(ga.empty());
    for (const rf::NoiseFigureCircleAt& c : nf) {
        // Eight points 45° apart around each circle.
        for (int k = 0; k < 8; ++k) {
            const Cplx gs = c.circle.center + std::polar(c.circle.radius, k * kPi / 4.0);
            EXPECT_NEAR(*rf::Readout(device, gs).nfDb, c.nfDb, 1e-9);
        }
    }
    for (const rf::GainCircleAt& c : ga) {
        for (int k = 0; k < 8; ++k) {
            const Cplx gs = c.circle.center + std::polar(c.circle.radius, k * kPi / 4.0);
            // Points of a gain circle that fall outside the unit circle are not physical sources,
            // so only those inside are read.
            if (std::abs(gs) < 1.0) {
                EXPECT_NEAR(*rf::Readout(device, gs).gaDb, c.gaDb, 1e-9);
            }
        }
    }
    EXPECT_NEAR(std::abs(*device.parameters->gammaOpt - ga.front().circle.center), ga.front().circle.radius, 1e-12);
}

}  // namespace
}  // namespace adatta
