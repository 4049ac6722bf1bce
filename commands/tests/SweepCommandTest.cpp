#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "commands/NetlistCommand.h"
#include "commands/SweepCommand.h"
#include "commands/tests/CommandsFixture.h"
#include "engine/RecordAmplifier.h"
#include "engine/Topology.h"
#include "io/SpiceNetlist.h"
#include "io/Touchstone.h"

namespace adatta::testing {
namespace {

class SweepCommandTest : public CommandsTest {
protected:
    void Complete() {
        UseFeedback("5");
        Match();
        Design();
        ASSERT_NE(m_document.Design(), nullptr);
    }

    [[nodiscard]] double GainDb(const SweepSource& source, double fMHz) {
        const SweptAmplifier swept = AmplifierToSweep(m_document, source);
        EXPECT_TRUE(swept.amplifier) << swept.message;
        if (!swept.amplifier) {
            return NAN;
        }
        const response::Sweep sweep = response::RunSweep(*swept.amplifier, {fMHz});
        return sweep.points.at(0).gainDb.value_or(NAN);
    }
};

TEST_F(SweepCommandTest, NoAmplifierWithoutACompletedDesign) {
    const SweptAmplifier swept = AmplifierToSweep(m_document, {});
    EXPECT_FALSE(swept.amplifier);
    EXPECT_EQ(swept.missing, SweptAmplifier::Missing::Design);
    EXPECT_EQ(swept.message,
              "La risposta in frequenza richiede un progetto completo: esegui prima il progetto e la verifica.");
}

// Whoever sweeps (the window, the command line, the report) walks the networks the user chose: both
// conjugate-match at f0, so GT there is the same, and their different bandwidths part them away from it.
TEST_F(SweepCommandTest, TheChosenNetworksAreSwept) {
    Complete();
    const double f0 = m_document.Design()->fMHz;
    const double stubsAtF0 = GainDb({}, f0);
    const double stubsAway = GainDb({}, 1.3 * f0);
    NetworkChoices lumped;
    lumped.inputTopology = "l-lowpass";
    lumped.outputTopology = "l-highpass";
    m_document.SetNetworks(lumped);
    EXPECT_NEAR(GainDb({}, f0), stubsAtF0, 1e-9);
    EXPECT_GT(std::abs(GainDb({}, 1.3 * f0) - stubsAway), 0.1);

    // As built, with ideal exact parts, nothing is lost at f0 but the DC parts' reactance.
    const SweptAmplifier built = AmplifierToSweep(m_document, {.as = AmplifierAs::Built, .board = microstrip::Board{}});
    EXPECT_TRUE(built.amplifier) << built.message;
}

TEST(SweepBand, TheFileBandTheAskedBandAndTheDefault) {
    DesignDocument document;
    // No file: the band round f0, f0/2 to 3·f0/2 in 401 points.
    SweepBand band = BandToSweep(document, 500, std::nullopt);
    ASSERT_TRUE(band.plan);
    EXPECT_EQ(band.plan->startMHz, 250);
    EXPECT_EQ(band.plan->stopMHz, 750);
    EXPECT_EQ(band.frequencies.size(), 401U);
    EXPECT_TRUE(band.cut.empty());

    io::Result<io::TouchstoneData> data = io::ReadTouchstone(
        "# MHz S MA R 50\n400 0.60 -60 15.5 120 0.04 60 0.70 -30\n900 0.45 -110 9.0 95 0.06 55 0.50 -45\n"
        "1500 0.40 -150 6.0 75 0.09 50 0.40 -60\n");
    ASSERT_TRUE(data.ok()) << data.error().text;
    document.SetTransistor(io::TouchstoneSource{"t.s2p", 900}, *data);

    band = BandToSweep(document, 900, response::SweepPlan{100, 1000, 10, response::SweepScale::Linear});
    ASSERT_TRUE(band.plan);
    EXPECT_EQ(band.plan->startMHz, 400) << "no transistor data below the file";
    EXPECT_EQ(band.plan->stopMHz, 1000);
    EXPECT_FALSE(band.cut.empty());
    EXPECT_EQ(band.frequencies.front(), 400);

    band = BandToSweep(document, 900, response::SweepPlan{2000, 3000, 10, response::SweepScale::Linear});
    EXPECT_TRUE(band.frequencies.empty());
    EXPECT_EQ(band.message, "La banda richiesta non cade nell'intervallo di frequenze del file del transistor.");

    band = BandToSweep(document, 900, std::nullopt, true);
    EXPECT_EQ(band.frequencies, (std::vector<double>{400, 900, 1500}));
}

}  // namespace
}  // namespace adatta::testing

namespace adatta::testing {
namespace {

// The netlist walks the same networks as the response: the record's own by default, the chosen ones
// otherwise, and none when they cannot be built.
TEST_F(SweepCommandTest, TheNetlistWalksTheChosenNetworks) {
    EXPECT_FALSE(NetlistOf(m_document, AmplifierAs::Designed, std::optional<microstrip::Board>()).text);
    Complete();
    const NetlistText stubs = NetlistOf(m_document, AmplifierAs::Designed, std::optional<microstrip::Board>());
    ASSERT_TRUE(stubs.text);
    EXPECT_EQ(*stubs.text, io::WriteSpiceNetlist(*m_document.Design(), rf::HeldAmplifier(*m_document.Design())));
    NetworkChoices lumped;
    lumped.inputTopology = "l-lowpass";
    m_document.SetNetworks(lumped);
    const NetlistText chosen = NetlistOf(m_document, AmplifierAs::Designed, std::optional<microstrip::Board>());
    ASSERT_TRUE(chosen.text);
    EXPECT_NE(*chosen.text, *stubs.text);
    EXPECT_EQ(stubs.text->rfind("* Adatta: amplificatore adattato con stub e trasformatori in lambda/4\n", 0), 0U);
    EXPECT_EQ(chosen.text->rfind("* Adatta: amplificatore adattato con le reti di adattamento scelte\n", 0), 0U);
}

}  // namespace
}  // namespace adatta::testing
