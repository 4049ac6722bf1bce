// Networks on a microstrip board: the same lines as the microstrip window's and the same response as
// today's on the board, to the bit; lumped parts pass through and a line the board cannot make is said.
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

TEST(BoardNetwork, AmplifierOnABoardIsTodaysResponse) {
    int realised = 0;
    int refused = 0;
    for (const test::Design& d : test::kDesigns) {
        const DesignState s = test::MatchAndDesign(d).designed;
        for (const microstrip::Board& board : kBoards) {
            const std::optional<response::BoardLines> lines =
                response::OnBoard(microstrip::RealizeDesign(s, board), board);
            for (test::Pair v : test::Variants(s)) {
                SCOPED_TRACE(std::string(d.name) + " " + v.name + " er " + std::to_string(board.er));
                const std::optional<rf::Amplifier> model = rf::OnBoard(v.model, board);
                ASSERT_EQ(lines.has_value(), model.has_value());
                if (!lines) {
                    continue;
                }
                v.today.board = lines;
                std::vector<double> f = test::FrequenciesAround(s.fMHz);
                f.push_back(1e9);  // where the lines' loss overflows cosh and sinh
                test::ExpectSameResponse(v.today, *model, f);
            }
            ++(lines ? realised : refused);
        }
    }
    EXPECT_GT(realised, 0);
    EXPECT_GT(refused, 0);
}

TEST(BoardNetwork, RealisedLinesAreTheMicrostripWindows) {
    using microstrip::LineName;
    for (const test::Design& d : test::kDesigns) {
        const DesignState s = test::MatchAndDesign(d).designed;
        const rf::Amplifier amp = rf::HeldAmplifier(s);
        for (const microstrip::Board& board : kBoards) {
            SCOPED_TRACE(std::string(d.name) + " er " + std::to_string(board.er));
            const std::array<microstrip::Line, 4> today = microstrip::RealizeDesign(s, board);
            const rf::NetworkOnBoard in = rf::Realise(amp.input, board);
            const rf::NetworkOnBoard out = rf::Realise(amp.output, board);
            ASSERT_FALSE(in.fault || out.fault);
            ASSERT_EQ(in.lines.size(), 2U);
            ASSERT_EQ(out.lines.size(), 2U);
            const std::pair<LineName, const rf::StripOfLine*> pairs[] = {{LineName::TransformerIn, &in.lines.front()},
                                                                         {LineName::StubIn, &in.lines.back()},
                                                                         {LineName::TransformerOut, &out.lines.front()},
                                                                         {LineName::StubOut, &out.lines.back()}};
            bool all = true;
            for (const auto& pair : pairs) {
                const LineName name = pair.first;
                const rf::StripOfLine* strip = pair.second;
                const microstrip::Line& line =
                    *std::find_if(today.begin(), today.end(), [name](const auto& l) { return l.name == name; });
                SCOPED_TRACE(std::string(microstrip::LineKey(name)));
                EXPECT_EQ(line.realisable, strip->realisable);
                EXPECT_EQ(line.warnings, strip->warnings);
                for (const auto& [want, got] : {std::pair{line.z0, strip->z0},
                                                {line.wMm, strip->wMm},
                                                {line.epsEff, strip->epsEff},
                                                {line.kv, strip->kv},
                                                {line.lambdaGMm, strip->lambdaGMm},
                                                {line.electricalDeg, strip->electricalDeg},
                                                {line.lengthMm, strip->lengthMm},
                                                {line.lossDb, strip->lossDb}}) {
                    EXPECT_TRUE(test::Same(want, got)) << want << " / " << got;
                }
                all = all && line.realisable;
            }
            EXPECT_EQ(in.network.has_value() && out.network.has_value(), all);
        }
    }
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
