#include <gtest/gtest.h>

#include <complex>
#include <optional>
#include <string>
#include <variant>

#include "commands/NetworksCommand.h"
#include "commands/tests/CommandsFixture.h"
#include "engine/RecordAmplifier.h"

namespace adatta::testing {
namespace {

class NetworksCommandTest : public CommandsTest {
protected:
    // A completed design at 500 MHz with Rf = 5 kohm; `m_matched` is the record as the match left it.
    void Complete() {
        UseFeedback("5");
        Match();
        m_matched = m_document.Record();
        Design();
        ASSERT_NE(m_document.Design(), nullptr);
    }

    [[nodiscard]] std::complex<double> Target(bool input) const {
        const Complex& y = input ? m_matched.Yin : m_matched.Yo;
        return {y.re, -y.im};
    }

    DesignState m_matched;
};

TEST_F(NetworksCommandTest, NothingWithoutACompletedDesign) {
    EXPECT_FALSE(DesignNetworks(m_document, {}, std::nullopt));
    UseFeedback("5");
    Match();
    EXPECT_FALSE(DesignNetworks(m_document, {}, std::nullopt)) << "matched, not designed";
}

// The default choices design exactly the record's own networks, element for element and bit for bit,
// although the verification has written its own Yin and Yo over the match's in the record.
TEST_F(NetworksCommandTest, DefaultsAreTheRecordsDesign) {
    Complete();
    const DesignState& record = *m_document.Design();
    EXPECT_NE(record.Yin.im, m_matched.Yin.im) << "the fixture no longer shows the overwritten Yin";
    const std::optional<NetworksDesign> n = DesignNetworks(m_document, {}, std::nullopt);
    ASSERT_TRUE(n);
    EXPECT_TRUE(n->Buildable());
    for (const auto& [designed, expected] :
         {std::pair{&n->input.network, rf::InputNetwork(record)}, {&n->output.network, rf::OutputNetwork(record)}}) {
        ASSERT_EQ(designed->elements.size(), expected.elements.size());
        for (std::size_t i = 0; i < expected.elements.size(); ++i) {
            const rf::LineSection* a = rf::LineOf(designed->elements[i]);
            const rf::LineSection* b = rf::LineOf(expected.elements[i]);
            ASSERT_TRUE(a && b);
            EXPECT_EQ(a->lengthMm, b->lengthMm);
            EXPECT_EQ(a->electricalDeg, b->electricalDeg);
            EXPECT_EQ(rf::KindName(designed->elements[i]), rf::KindName(expected.elements[i]));
        }
    }
    // The shorted stub's short becomes a bypass, the transformer's DC path to RE a block.
    ASSERT_TRUE(n->built.gtDb && n->built.gtBuiltDb);
    EXPECT_NEAR(*n->built.gtDb, 10 * std::log10(record.PoPi), 1e-9) << "GT of a conjugate match is its gain";
    EXPECT_FALSE(n->built.bom.empty());
}

// Every topology at both ports, exact values and ideal parts: the network presents the match's target at
// f0, and the board it is built on has no DC path left.
TEST_F(NetworksCommandTest, EveryTopologyPresentsTheMatchsTarget) {
    Complete();
    for (const std::string_view name : rf::TopologyNames()) {
        NetworkChoices choices;
        choices.inputTopology = choices.outputTopology = std::string(name);
        const std::optional<NetworksDesign> n = DesignNetworks(m_document, choices, std::nullopt);
        ASSERT_TRUE(n);
        ASSERT_TRUE(n->Buildable()) << name << ": " << (n->messages.empty() ? "" : n->messages.front());
        for (const bool input : {true, false}) {
            const rf::BuiltPort& port = input ? n->built.input : n->built.output;
            ASSERT_TRUE(port.presented) << name;
            EXPECT_LT(std::abs(*port.presented - Target(input)), 1e-9 * std::abs(Target(input))) << name << input;
            EXPECT_TRUE(port.dc.Safe()) << name << input;
        }
    }
}

struct Refusal {
    const char* name;
    const char* input;
    const char* output;
    double loadedQ;
    const char* message;
};

TEST_F(NetworksCommandTest, ChoicesThatCannotBeBuiltSaySo) {
    Complete();
    const Refusal cases[] = {
        {"loaded Q below the least", "pi", "stub-quarter", 0.1,
         "Rete d'ingresso (pi): La rete a pi greco richiede un Q caricato di almeno "},
        {"no loaded Q", "stub-quarter", "tee", 0,
         "Rete d'uscita (tee): Il Q caricato della rete deve essere maggiore di zero."},
        {"unknown name", "helix", "stub-quarter", 5, "Rete d'ingresso (helix): Topologia sconosciuta: helix."},
    };
    for (const Refusal& c : cases) {
        NetworkChoices choices;
        choices.inputTopology = c.input;
        choices.outputTopology = c.output;
        choices.loadedQ = c.loadedQ;
        const std::optional<NetworksDesign> n = DesignNetworks(m_document, choices, std::nullopt);
        ASSERT_TRUE(n);
        EXPECT_FALSE(n->Buildable()) << c.name;
        EXPECT_FALSE(n->designed) << c.name;
        ASSERT_EQ(n->messages.size(), 1U) << c.name;
        EXPECT_EQ(n->messages.front().rfind(c.message, 0), 0U) << c.name << ": " << n->messages.front();
    }
}

}  // namespace
}  // namespace adatta::testing
