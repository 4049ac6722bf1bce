// The engine's own texts in English: every refusal of a network or of a low-noise design, every microstrip
// warning and every line title reaches its English, with the values where they were.
#include <gtest/gtest.h>

#include <complex>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/BoardNetwork.h"
#include "engine/Constants.h"
#include "engine/LowNoiseDesign.h"
#include "engine/Microstrip.h"
#include "engine/Topology.h"
#include "engine/tests/support/InEnglish.h"

namespace adatta {
namespace {

using rf::Cplx;

// Converts degrees with the engine's own kPi.
Cplx Polar(double mag, double deg) { return std::polar(mag, deg * kPi / 180.0); }

// Gathers, in a fixed order, the message of each topology refusal, each low-noise refusal, each
// microstrip warning, and the ten line titles (two ports times five kinds).
std::vector<std::string> Refusals() {
    struct Row {
        const char* topology;
        rf::PortTarget target;
        rf::TopologyParameters p;
    };
    const rf::PortTarget plain{{0.01, 0.005}, 50, 1000};
    const rf::PortTarget r200{{1.0 / 200, 0.0}, 50, 500};
    // Every row must be refused: topology name, target, and parameters that set off the refusal
    // named on the right.
    const Row rows[] = {
        {"pi", {{0.01, 0.0}, 0, 1000}, {}},                           // no termination
        {"tee", {{0.0, 0.01}, 50, 1000}, {}},                         // no conductance
        {"stub-quarter", {{1e-310, 0.0}, 50, 1000}, {50, 1, 1}},      // the transformer overflows
        {"single-stub-short", plain, {50, 0, 1}},                     // no stub velocity
        {"open-stub-quarter", plain, {50, 1, 0}},                     // no transformer velocity
        {"stub-quarter", plain, {0, 1, 1}},                           // no stub impedance
        {"single-stub-open", {{0.02, 0.0}, 1000, 1000}, {50, 1, 1}},  // too far from Zos
        {"l-lowpass", {{0.02, 0.0}, 50, 1000}, {}},                   // nothing to match
        {"l-highpass", {{0.02, 0.0}, 50, 1000}, {}},                  //
        {"pi", plain, {}},                                            // no loaded Q
        {"tee", plain, {0, 0, 0, -3}},                                //
        {"pi", r200, {0, 0, 0, 1.73}},                                // below the least Q
        {"tee", r200, {0, 0, 0, 1.7}},                                //
    };
    std::vector<std::string> shown;
    for (const Row& row : rows) {
        const rf::PortDesign d = rf::MakeTopology(row.topology)->Design(row.target, row.p);
        // A row that unexpectedly succeeds is reported by name, but its message is still
        // collected.
        EXPECT_FALSE(d.realisable) << row.topology;
        shown.push_back(d.message);
    }

    const rf::TwoPort testS{Polar(0.14, -142.2), Polar(0.07, 76.3), Polar(4.55, 78.0), Polar(0.66, -31.0)};
    // Unilateral devices in which one port reflects 0.97 of the wave, close to the unit circle, so
    // the low-noise design refuses because of that port.
    const rf::TwoPort outputReflects{Cplx(0.3), Cplx(0.0), Cplx(2.0), Cplx(0.97)};
    const rf::TwoPort inputReflects{Cplx(0.97), Cplx(0.0), Cplx(2.0), Cplx(0.3)};
    const rf::NoiseParameters noise{1.0, Polar(0.45, 75.0), 12.0, 50.0};
    // No Γopt and Rn = 0: noise data that cannot set a source.
    const rf::NoiseParameters noRn{1.0, std::nullopt, 0.0, 50.0};
    struct NoiseRow {
        rf::TwoPort s;
        rf::NoiseParameters noise;
        rf::NoiseGoalChoice choice;
    };
    const NoiseRow noiseRows[] = {
        {testS, noise, rf::NoiseGoalChoice::TargetNoiseFigure(0.99)},
        {testS, noRn, rf::NoiseGoalChoice::MinimumNoise()},
        {testS, noise, rf::NoiseGoalChoice::ChosenSource(Polar(1.0, 30.0))},
        {testS, noise, rf::NoiseGoalChoice::ChosenSource(Polar(0.95, 145.0))},
        {outputReflects, noise, rf::NoiseGoalChoice::MinimumNoise()},
        {inputReflects, noise, rf::NoiseGoalChoice::MinimumNoise()},
        {outputReflects, noise, rf::NoiseGoalChoice::TargetNoiseFigure(2.0)},
    };
    for (const NoiseRow& row : noiseRows) {
        // EXPECT rather than ASSERT, so a device that cannot be made only drops its own text and
        // the other rows still run.
        const std::optional<rf::LowNoiseDevice> device = rf::MakeLowNoiseDevice(row.s, Cplx(0.0), row.noise, 1000.0);
        EXPECT_TRUE(device);
        if (device) {
            shown.push_back(rf::DesignForNoise(*device, row.choice, 50.0, 50.0).message);
        }
    }
    // A device whose noise data describe nothing real.
    shown.push_back(rf::DesignForNoise(rf::LowNoiseDevice{}, rf::NoiseGoalChoice::MinimumNoise(), 50.0, 50.0).message);

    for (const microstrip::Warning w :
         {microstrip::Warning::Unrealisable, microstrip::Warning::StaticValidity,
          microstrip::Warning::DispersionValidity, microstrip::Warning::TooThin, microstrip::Warning::TooWide}) {
        shown.emplace_back(microstrip::WarningText(w));
    }
    for (const rf::Port port : {rf::Port::Input, rf::Port::Output}) {
        for (const rf::LineType kind : {rf::LineType::ShortStub, rf::LineType::OpenStub, rf::LineType::LoadedStub,
                                        rf::LineType::Transformer, rf::LineType::Line}) {
            // Designated initialisers leave the ordinal at its default, which gives the first line
            // of each kind.
            shown.push_back(rf::LineTitle({.port = port, .kind = kind}));
        }
    }
    return shown;
}

TEST(EngineTexts, EveryRefusalWarningAndTitleHasItsEnglish) {
    const test::BothLanguages texts = test::InBothLanguages(Refusals);
    // The list must not be empty, or the loop below would pass without checking anything.
    ASSERT_FALSE(texts.italian.empty());
    for (std::size_t i = 0; i < texts.italian.size(); ++i) {
        // The index in the failure message locates the empty text in the order Refusals builds.
        EXPECT_FALSE(texts.italian[i].empty()) << i;
    }
}

// The values go where the English puts them, formatted as in Italian; a low-noise refusal keeps its reason
// after the sentence it completes, and the number of a second line of a kind follows its title.
TEST(EngineTexts, ValuesAndPartsStayInPlace) {
    const rf::PortTarget r200{{1.0 / 200, 0.0}, 50, 500};
    const rf::TwoPort outputReflects{Cplx(0.3), Cplx(0.0), Cplx(2.0), Cplx(0.97)};
    const rf::NoiseParameters noise{1.0, Polar(0.45, 75.0), 12.0, 50.0};
    const std::optional<rf::LowNoiseDevice> device = rf::MakeLowNoiseDevice(outputReflects, Cplx(0.0), noise, 1000.0);
    ASSERT_TRUE(device);
    // Ordinal 1 is shown as "2" after the title: the count starts at zero.
    const rf::LinePlace second{.port = rf::Port::Output, .ordinal = 1, .kind = rf::LineType::Transformer};
    // A requested Q of 1.73 is under the least Q, which is reported with two decimals as 1.74.
    EXPECT_EQ(rf::MakeTopology("pi")->Design(r200, {0, 0, 0, 1.73}).message,
              "La rete a pi greco richiede un Q caricato di almeno 1.74.");
    EXPECT_EQ(rf::LineTitle(second), "Trasformatore d'uscita 2");

    // From the construction of english onward, the same calls return their English texts, with the
    // numbers formatted as in Italian.
    const test::InEnglish english;
    EXPECT_EQ(rf::MakeTopology("pi")->Design(r200, {0, 0, 0, 1.73}).message,
              "The Pi network needs a loaded Q of at least 1.74.");
    EXPECT_EQ(rf::DesignForNoise(*device, rf::NoiseGoalChoice::TargetNoiseFigure(2.0), 50.0, 50.0).message,
              "No Γs on the circle of the requested noise figure is acceptable. Design not accepted: it may "
              "oscillate at the output (|Γout| > 0.95).");
    EXPECT_EQ(rf::LineTitle(second), "Output transformer 2");
}

}  // namespace
}  // namespace adatta
