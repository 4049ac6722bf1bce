/*
 * Tests the noise design command against the test values' transistor with Γopt, NFmin and Rn typed
 * in, and its refusals. The networks the command designs are checked through the DesignState
 * record the document keeps: the stub-quarter lines are turned back into the reflections they
 * present with Presented. These are compared with Γopt and with Γout(Γopt)*, computed here from
 * the transistor's S. The same is done for lumped networks chosen afterwards through
 * DesignNetworks. Target-noise designs are checked against the reflection form of the noise
 * figure. Refusals are checked for their single message, and for leaving no design and no accepted
 * outcome.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <optional>
#include <string>

#include "commands/NetworksCommand.h"
#include "commands/NoiseCommand.h"
#include "commands/tests/CommandsFixture.h"
#include "io/Touchstone.h"

namespace adatta::testing {
namespace {

using C = std::complex<double>;

// Degrees to radians with the same truncated π the tests use elsewhere. For example, Polar(0.5,
// 90) is close to j0.5.
C Polar(double magnitude, double degrees) { return std::polar(magnitude, degrees * 3.14159265358979 / 180.0); }

// The test values' transistor (K = 0.95, refused by the conjugate match) at 1000 MHz.
const C kS11 = Polar(0.14, -142.2);
const C kS12 = Polar(0.07, 76.3);
const C kS21 = Polar(4.55, 78.0);
const C kS22 = Polar(0.66, -31.0);
// NFmin 1.0 dB, Γopt 0.45∠75°, and Rn 12 ohm, which the noise-figure check below divides by 50.
// The last value, 50, is kept as written.
const rf::NoiseParameters kTyped{1.0, Polar(0.45, 75.0), 12.0, 50.0};

// The output reflection of the transistor for a source Γs: Γout = S22 + S12·S21·Γs / (1 − S11·Γs).
// Its conjugate is what the output network must present.
C GammaOut(C gammaS) { return kS22 + kS12 * kS21 * gammaS / (1.0 - kS11 * gammaS); }

// What a stub-quarter network presents to the transistor, from its lines as the record keeps them: the
// quarter-wave transformer turns R into Zo^2 / R, the shorted stub adds -j cot(beta Ls) / Zos.
C Presented(double r, double zo, double lsMm, const DesignState& s) {
    // 3e11 is the speed of light in mm/s, scaled by s.kvs, so beta is in radians per millimetre
    // and the stub length is in mm. At 1000 MHz with kvs = 1, beta ≈ 0.0209 rad/mm.
    const double beta = 2.0 * 3.14159265358979 * s.fMHz * 1e6 / (s.kvs * 3e11);
    // Admittance at the transistor: the transformed load R → Zo²/R is the conductance R/Zo². The
    // stub, with its short, adds a susceptance of −cot(βLs)/Zos.
    const C y = r / (zo * zo) + C(0.0, -1.0 / std::tan(beta * lsMm)) / s.Zos;
    // Reflection from admittance against Ro: Γ = (1 − Y·Ro) / (1 + Y·Ro), the same as (Y0 − Y)/(Y0
    // + Y) with Y0 = 1/Ro.
    return (1.0 - y * s.Ro) / (1.0 + y * s.Ro);
}

class NoiseCommandTest : public CommandsTest {
protected:
    // Every test in this fixture starts from the test values already filled in, so f0 is the 1000
    // MHz the transistor data belongs to.
    NoiseCommandTest() { m_input.FillTestValues(); }

    // Typed noise parameters default to kTyped and file data to none, so most tests vary only the
    // goal.
    NoiseOutcome Run(NoiseChoice choice, std::optional<rf::NoiseParameters> typed = kTyped,
                     const io::TouchstoneData* data = nullptr) {
        return NoiseDesignCommand(m_document, m_input, NoiseRequest{choice, typed, data});
    }
};

TEST_F(NoiseCommandTest, MinimumNoiseOfTheTestValuesIsStableAndItsNetworksPresentGammaOpt) {
    // A goal with MinimumNoise ignores the target field (0.0). A design accepted without a warning
    // leaves no message in the view.
    const NoiseOutcome out = Run({rf::NoiseGoal::MinimumNoise, 0.0, {}});
    ASSERT_TRUE(out.accepted) << out.message;
    ASSERT_TRUE(out.designed);
    EXPECT_TRUE(Messages().empty());
    // The check figures for this transistor with Γopt typed at 0.45∠75°.
    const rf::SourceReadout& at = *out.design.at;
    // These are 3-digit check figures, so the tolerance is half a unit in the last digit.
    EXPECT_NEAR(std::abs(*at.gammaOut), 0.643, 5e-4);
    EXPECT_NEAR(std::abs(*at.gammaIn), 0.483, 5e-4);
    EXPECT_NEAR(*at.gaDb, 14.69, 5e-3);

    // Through the lines the response and the netlist read: Γopt at the input, Γout(Γopt)* at the output.
    const DesignState* design = m_document.Design();
    ASSERT_NE(design, nullptr);
    // The record's lines must reproduce Γopt to 1e-9. This ties what the record keeps to what the
    // noise design chose, independently of the command's own readout.
    EXPECT_LT(std::abs(Presented(design->RE, design->Zoin, design->LsIn, *design) - kTyped.gammaOpt.value()), 1e-9);
    EXPECT_LT(std::abs(Presented(design->RL, design->Zoout, design->LsOut, *design) -
                       std::conj(GammaOut(kTyped.gammaOpt.value()))),
              1e-9);
}

// The networks a user chooses are designed for the noise design's Γs and ΓL as they are for a match's
// conjugates: lumped ones present Γopt and Γout(Γopt)* at f0.
TEST_F(NoiseCommandTest, ChosenNetworksPresentTheNoiseDesignsReflections) {
    ASSERT_TRUE(Run({rf::NoiseGoal::MinimumNoise, 0.0, {}}).designed);
    NetworkChoices choices;
    choices.inputTopology = "l-lowpass";
    choices.outputTopology = "pi";
    const std::optional<NetworksDesign> n = DesignNetworks(m_document, choices, std::nullopt);
    ASSERT_TRUE(n);
    ASSERT_TRUE(n->Buildable()) << n->messages.front();
    // The built ports give admittances. Here they are turned into reflections against 50 ohm, the
    // same reference as Ro for the test values.
    const auto reflection = [](C y) { return (1.0 - y * 50.0) / (1.0 + y * 50.0); };
    ASSERT_TRUE(n->built.input.presented && n->built.output.presented);
    EXPECT_LT(std::abs(reflection(*n->built.input.presented) - kTyped.gammaOpt.value()), 1e-9);
    EXPECT_LT(std::abs(reflection(*n->built.output.presented) - std::conj(GammaOut(kTyped.gammaOpt.value()))), 1e-9);
}

TEST_F(NoiseCommandTest, TargetNoiseFigureOnLosslessLinesIsTheAmplifiersNoiseFigure) {
    const NoiseOutcome out = Run({rf::NoiseGoal::TargetNoiseFigure, 1.5, {}});
    ASSERT_TRUE(out.designed) << out.message;
    const C gs = out.design.at->gammaS;
    // NF(Γs) by the reflection formula, rn = Rn / Ro.
    const double fmin = std::pow(10.0, kTyped.nfMinDb / 10.0);
    const C opt = kTyped.gammaOpt.value();
    // With rn = 12/50 = 0.24, F = Fmin + 4·rn·|Γs − Γopt|² / ((1 − |Γs|²)·|1 + Γopt|²). The chosen
    // Γs must put this at exactly 1.5 dB.
    const double f = fmin + 4.0 * (12.0 / 50.0) * std::norm(gs - opt) / ((1.0 - std::norm(gs)) * std::norm(1.0 + opt));
    EXPECT_NEAR(10.0 * std::log10(f), 1.5, 1e-9);
    // The amplifier's noise figure at f0, found through the designed networks, must equal the 1.5
    // dB target. This holds only because the lines are lossless, so the networks add no noise.
    const std::optional<double> nfAmp =
        AmplifierNoiseFigureAtF0(m_document, rf::TransistorNoise::Held(kTyped), std::nullopt);
    ASSERT_TRUE(nfAmp);
    EXPECT_NEAR(*nfAmp, 1.5, 1e-9);
}

TEST(NoiseCommand, RefusalsSayWhyAndLeaveNoDesign) {
    // Noise points at 2e9 and 3e9 Hz lie wholly above the 1000 MHz f0, so nothing can be
    // interpolated there.
    io::TouchstoneData farBlock;
    farBlock.noise.push_back({2e9, 1.0, 0.3, 10.0, 4.0});
    farBlock.noise.push_back({3e9, 1.2, 0.3, 11.0, 4.0});
    // A Touchstone file with no noise entries counts the same as no noise data at all.
    io::TouchstoneData noBlock;
    const struct {
        const char* name;
        NoiseChoice choice;
        std::optional<rf::NoiseParameters> typed;
        const io::TouchstoneData* data;
        std::string message;
    } cases[] = {
        {"no noise data",
         {rf::NoiseGoal::MinimumNoise, 0.0, {}},
         std::nullopt,
         nullptr,
         std::string(messages::kNoiseDataNeeded)},
        {"a file without noise block",
         {rf::NoiseGoal::MinimumNoise, 0.0, {}},
         std::nullopt,
         &noBlock,
         std::string(messages::kNoiseDataNeeded)},
        {"f0 outside the noise block",
         {rf::NoiseGoal::MinimumNoise, 0.0, {}},
         std::nullopt,
         &farBlock,
         std::string(messages::kNoNoiseAtF0)},
        {"a target below NFmin",
         {rf::NoiseGoal::TargetNoiseFigure, 0.9, {}},
         kTyped,
         nullptr,
         std::string(rf::kTargetBelowMinimum)},
        // |Γout| = 0.957 and |Γin| = 0.898 there.
        {"the output could oscillate",
         {rf::NoiseGoal::ChosenSource, 0.0, Polar(0.9, 190.0)},
         kTyped,
         nullptr,
         std::string()},
    };
    // Each case gets its own document and view, so a refusal can be seen to leave the document
    // with no design and exactly one message.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DesignDocument document;
        MemoryInputView input;
        input.FillTestValues();
        const NoiseOutcome out = NoiseDesignCommand(document, input, NoiseRequest{c.choice, c.typed, c.data});
        EXPECT_FALSE(out.accepted);
        EXPECT_FALSE(out.designed);
        EXPECT_EQ(document.Design(), nullptr);
        ASSERT_EQ(input.Messages().size(), 1U);
        EXPECT_EQ(input.Messages()[0], out.message);
        // An empty expected text marks the oscillation case, whose message has numbers in it. It
        // is checked only for naming the output ("uscita") and not the input ("ingresso").
        if (!c.message.empty()) {
            EXPECT_EQ(out.message, c.message);
        } else {
            EXPECT_NE(out.message.find("uscita"), std::string::npos) << out.message;
            EXPECT_EQ(out.message.find("ingresso"), std::string::npos) << out.message;
        }
    }
}

TEST(NoiseTexts, GoalsAndReflectionsAreReadStrictly) {
    // Goal texts are lower-case keywords, or "nf:" followed by a number in dB. GoalName writes
    // back the same text it parses.
    EXPECT_EQ(ParseGoal("gain")->goal, rf::NoiseGoal::MaximumGain);
    EXPECT_EQ(ParseGoal("noise")->goal, rf::NoiseGoal::MinimumNoise);
    EXPECT_EQ(ParseGoal("nf:1.25")->targetNfDb, 1.25);
    EXPECT_EQ(GoalName(*ParseGoal("nf:1.25")), "nf:1.25");
    // Strictness: case, missing or non-numeric targets, a decimal comma, infinity and trailing
    // blanks are all refused.
    for (const char* wrong : {"", "Gain", "nf:", "nf:x", "nf:1,5", "nf:inf", "noise "}) {
        EXPECT_FALSE(ParseGoal(wrong)) << wrong;
    }
    // Magnitude:degrees, so "0.5:90" is 0.5∠90° = j0.5.
    EXPECT_LT(std::abs(*ParsePolar("0.5:90") - C(0.0, 0.5)), 1e-15);
    // Refused: a missing part, a negative magnitude, a third field and non-numbers including nan.
    for (const char* wrong : {"0.5", "0.5:", ":90", "-0.1:0", "0.5:90:1", "a:b", "nan:0"}) {
        EXPECT_FALSE(ParsePolar(wrong)) << wrong;
    }
    // Rn = 0 is a device whose noise is NFmin whatever the source.
    EXPECT_TRUE(ReadTypedNoise({"0.8", "0.3:40", "0"}, 50.0).parameters);
    // Refused in turn: a negative NFmin, |Γopt| = 1 (not inside the chart), a negative Rn and an
    // empty NFmin. Each refusal comes with a message.
    for (const NoiseTexts& wrong : {NoiseTexts{"-0.1", "0.3:40", "5"}, NoiseTexts{"0.8", "1:40", "5"},
                                    NoiseTexts{"0.8", "0.3:40", "-5"}, NoiseTexts{"", "0.3:40", "5"}}) {
        const TypedNoiseReading reading = ReadTypedNoise(wrong, 50.0);
        EXPECT_FALSE(reading.parameters);
        EXPECT_FALSE(reading.message.empty());
    }
}

}  // namespace
}  // namespace adatta::testing
