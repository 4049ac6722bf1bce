// Networks on a microstrip board: the lines in the order and with the names the windows show; lumped
// parts pass through and a line the board cannot make is said.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <variant>

#include "ModelSupport.h"
#include "engine/BoardNetwork.h"
#include "engine/Constants.h"
#include "engine/Microstrip.h"
#include "engine/RecordAmplifier.h"

namespace adatta {
namespace {

// Neither loss (tan delta 0, a conductivity that makes Rs vanish), a thin ceramic board, and one whose
// high impedances cannot be made.
const microstrip::Board kBoards[] = {
    {},
    {.er = 4.4, .hMm = 1.6, .tUm = 35, .tand = 0, .sigmaSm = 1e40},
    {.er = 9.8, .hMm = 0.635, .tUm = 5, .tand = 0.0002, .sigmaSm = 4.1e7},
    {.er = 12.9, .hMm = 0.1, .tUm = 3, .tand = 0.001},
};

// Both networks' lines as the windows list them: the stubs, then the lines in the signal path, the
// input's before the output's, each found again by its place; a second line of a kind on a port is
// numbered, and a part is no line.
TEST(BoardNetwork, AmplifierLinesInTheWindowsOrder) {
    const DesignState s = test::MatchAndDesign(test::kDesigns[0]).designed;
    rf::Amplifier amp = rf::HeldAmplifier(s);
    const auto names = [](const rf::AmplifierOnBoard& board) {
        std::vector<std::string> out;
        for (const rf::AmplifierLine& line : board.lines) {
            out.push_back(rf::LineKey(line.place) + " " + rf::LineTitle(line.place));
        }
        return out;
    };
    const rf::AmplifierOnBoard one = rf::RealiseAmplifier(amp, microstrip::Board{});
    ASSERT_TRUE(one.amplifier);
    EXPECT_EQ(names(one), (std::vector<std::string>{"stubIn Stub d'ingresso", "stubOut Stub d'uscita",
                                                    "transformerIn Trasformatore d'ingresso",
                                                    "transformerOut Trasformatore d'uscita"}));
    ASSERT_TRUE(rf::LineAt(one, rf::Port::Output, 1));
    EXPECT_EQ(rf::LineAt(one, rf::Port::Output, 1), &one.lines[1]);
    EXPECT_EQ(rf::LineAt(one, rf::Port::Input, 0), &one.lines[2]);

    const rf::Part block{rf::PartKind::Capacitor, 100e-12, std::nullopt, 0.0, rf::Role::DcBlock};
    amp.input.elements.insert(amp.input.elements.begin(), rf::SeriesParts{{block}});
    amp.input.elements.emplace_back(
        rf::ShuntStub{{rf::IdealMedium{60, 0.66}, 10, 30, rf::Role::Match}, rf::StubEnd::Open, {}});
    amp.input.elements.emplace_back(rf::SeriesLine{{rf::IdealMedium{50, 0.66}, 10, 40, rf::Role::Match}});
    amp.input.elements.emplace_back(
        rf::ShuntStub{{rf::IdealMedium{60, 0.66}, 10, 30, rf::Role::Match}, rf::StubEnd::Open, {}});
    const rf::AmplifierOnBoard two = rf::RealiseAmplifier(amp, microstrip::Board{});
    ASSERT_TRUE(two.amplifier);
    EXPECT_EQ(names(two), (std::vector<std::string>{"stubIn Stub d'ingresso", "openStubIn Stub aperto d'ingresso",
                                                    "openStubIn2 Stub aperto d'ingresso 2", "stubOut Stub d'uscita",
                                                    "transformerIn Trasformatore d'ingresso", "lineIn Linea d'ingresso",
                                                    "transformerOut Trasformatore d'uscita"}));
    EXPECT_EQ(two.lines[1].strip.element, 3U);
    EXPECT_FALSE(rf::LineAt(two, rf::Port::Input, 0));

    amp.output.elements.emplace_back(
        rf::ShuntStub{{rf::IdealMedium{1000, 0.66}, 10, 30, rf::Role::Match}, rf::StubEnd::Short, {}});
    const rf::AmplifierOnBoard refused = rf::RealiseAmplifier(amp, microstrip::Board{});
    EXPECT_FALSE(refused.amplifier || refused.fault);
    ASSERT_EQ(refused.lines.size(), 8U);
    EXPECT_FALSE(refused.lines[4].strip.realisable);
    EXPECT_EQ(rf::LineTitle(refused.lines[4].place), "Stub d'uscita 2");
}

// A DC block, a 90 degree 50 ohm line and a shorted stub of 1000 ohm on FR-4 at 1 GHz: the part stays,
// the line becomes a strip a quarter of the guided wavelength long at f0, and the stub cannot be made.
TEST(BoardNetwork, PartsStayAndAnImpossibleLineIsSaid) {
    const rf::Part block{rf::PartKind::Capacitor, 100e-12, std::nullopt, 0.0, rf::Role::DcBlock};
    const rf::LineSection line{rf::IdealMedium{50, 0.66}, 49.5, 90, rf::Role::Match};
    rf::Network network{50, 1000, {rf::SeriesParts{{block}}, rf::SeriesLine{line}}};
    const microstrip::Board fr4;

    const rf::NetworkOnBoard made = rf::Realise(network, fr4);
    ASSERT_TRUE(made.network);
    ASSERT_EQ(made.lines.size(), 1U);
    EXPECT_EQ(made.lines[0].element, 1U);
    EXPECT_TRUE(made.lines[0].realisable);
    EXPECT_EQ(rf::KindName(made.network->elements[0]), "seriesC");
    EXPECT_EQ(rf::PartsOf(made.network->elements[0])[0].role, rf::Role::DcBlock);
    const rf::LineSection& strip = std::get<rf::SeriesLine>(made.network->elements[1]).line;
    ASSERT_TRUE(std::holds_alternative<rf::MicrostripMedium>(strip.medium));
    EXPECT_EQ(strip.electricalDeg, 90.0);
    const rf::Propagation p = rf::Propagate(strip.medium, 1000, strip.lengthMm);
    EXPECT_NEAR(p.gammaL.imag(), kPi / 2, 1e-12);
    EXPECT_NEAR(p.zc, 50, 1e-6);

    network.elements.emplace_back(
        rf::ShuntStub{{rf::IdealMedium{1000, 0.66}, 10, 30, rf::Role::Match}, rf::StubEnd::Short, {}});
    const rf::NetworkOnBoard refused = rf::Realise(network, fr4);
    EXPECT_FALSE(refused.network);
    EXPECT_FALSE(refused.fault);
    ASSERT_EQ(refused.lines.size(), 2U);
    EXPECT_FALSE(refused.lines[1].realisable);
    EXPECT_EQ(refused.lines[1].element, 2U);
    EXPECT_EQ(refused.lines[1].warnings, std::vector<microstrip::Warning>{microstrip::Warning::Unrealisable});
}

}  // namespace
}  // namespace adatta
