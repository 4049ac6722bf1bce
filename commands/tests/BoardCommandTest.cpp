#include <gtest/gtest.h>

#include <variant>

#include "commands/BoardCommand.h"
#include "commands/DesignDocument.h"
#include "commands/NetworksCommand.h"
#include "commands/tests/CommandsFixture.h"

namespace adatta {
namespace {

TEST(ReadBoard, InitialTextsAreFr4) {
    const BoardReading r = ReadBoard({});
    ASSERT_TRUE(r.board.has_value()) << r.message;
    EXPECT_EQ(*r.board, microstrip::Board{});
    EXPECT_TRUE(r.message.empty());
}

TEST(ReadBoard, EachFieldRefusesWithItsMessage) {
    struct Case {
        const char* name;
        BoardTexts texts;
        const char* message;
    };
    const std::string invalidEr =
        "Errore di inserimento dati per la costante dielettrica er. Puoi scrivere soltanto numeri razionali con "
        "il punto come separatore decimale, anche in forma esponenziale. Ad es: 1.23 , 1E-5 , 5E3";
    const Case cases[] = {
        {"empty er", {.er = ""}, "Hai dimenticato di scrivere la costante dielettrica er"},
        {"comma", {.er = "4,4"}, invalidEr.c_str()},
        {"er below 1", {.er = "0.99"}, "La costante dielettrica er deve essere almeno 1 e non più di 128"},
        {"er above 128", {.er = "129"}, "La costante dielettrica er deve essere almeno 1 e non più di 128"},
        {"h zero", {.hMm = "0"}, "Lo spessore del substrato h deve essere maggiore di zero"},
        {"h empty", {.hMm = ""}, "Hai dimenticato di scrivere lo spessore del substrato h"},
        {"t negative",
         {.tUm = "-1"},
         "Lo spessore del rame t deve essere zero o positivo e minore dello spessore del substrato"},
        {"t as thick as h",
         {.hMm = "0.035", .tUm = "35"},
         "Lo spessore del rame t deve essere zero o positivo e minore dello spessore del substrato"},
        {"tan delta 1", {.tand = "1"}, "La tangente di perdita deve essere almeno 0 e minore di 1"},
        {"er first", {.er = "", .hMm = ""}, "Hai dimenticato di scrivere la costante dielettrica er"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const BoardReading r = ReadBoard(c.texts);
        EXPECT_FALSE(r.board.has_value());
        EXPECT_EQ(r.message, c.message);
    }
    // The ends that are allowed.
    const BoardReading edges = ReadBoard({.er = "1", .tUm = "0", .tand = "0"});
    ASSERT_TRUE(edges.board.has_value()) << edges.message;
    EXPECT_EQ(edges.board->tUm, 0.0);
}

TEST(RealizeOnBoard, AFaultBecomesAMessage) {
    DesignState design;  // all zero: no frequency, so no wavelength
    design.Zos = 50;
    design.Zoin = 50;
    design.Zoout = 50;
    DesignDocument document;
    document.MatchStarted();
    document.DesignCompleted(design);
    const BoardRealization r = RealizeOnBoard(document, microstrip::Board{});
    EXPECT_FALSE(r.lines.has_value());
    EXPECT_FALSE(r.networksRefused);
    EXPECT_NE(r.message.find("nella realizzazione in microstriscia"), std::string::npos) << r.message;
}

class RealizeChosen : public testing::CommandsTest {
protected:
    // The initial values at 500 MHz with Rf = 5 kohm, 60 ohm stubs.
    void SetUp() override {
        UseFeedback("5");
        Match();
        Design();
        ASSERT_NE(m_document.Design(), nullptr);
    }
    // FR-4 without thickness or loss: the closed forms without their corrections hold.
    const microstrip::Board m_board{.er = 4.4, .hMm = 1.6, .tUm = 0, .tand = 0};
};

// The networks the user chose, not the record's: a single open stub and its line at the input, an L network
// of parts at the output. 60 ohm on this board is 2.225 mm wide with eps_eff 3.245, so a degree at 500 MHz
// is 0.9246 mm (Hammerstad-Jensen worked by hand, static; dispersion adds under 0.1 % here).
TEST_F(RealizeChosen, TheChosenNetworksLinesAndParts) {
    NetworkChoices chosen;
    chosen.inputTopology = "single-stub-open";
    chosen.outputTopology = "l-lowpass";
    m_document.SetNetworks(chosen);
    const BoardRealization r = RealizeOnBoard(m_document, m_board);
    ASSERT_TRUE(r.lines) << r.message;
    const std::optional<NetworksDesign> designed = DesignNetworks(m_document, chosen, std::nullopt);
    ASSERT_TRUE(designed && designed->designed);
    ASSERT_EQ(r.lines->lines.size(), 2U);
    const char* names[] = {"openStubIn Stub aperto d'ingresso", "lineIn Linea d'ingresso"};
    for (std::size_t i = 0; i < 2; ++i) {
        const rf::AmplifierLine& line = r.lines->lines[i];
        SCOPED_TRACE(names[i]);
        EXPECT_EQ(rf::LineKey(line.place) + " " + rf::LineTitle(line.place), names[i]);
        EXPECT_EQ(line.strip.z0, 60.0);
        EXPECT_NEAR(line.strip.wMm, 2.225, 0.002);
        EXPECT_NEAR(line.strip.lengthMm, line.strip.electricalDeg * 0.9246, line.strip.lengthMm * 2e-3);
        // The designed electrical length, not the record's stub or transformer.
        const rf::LineSection* designedLine = rf::LineOf(designed->input.network.elements[line.strip.element]);
        ASSERT_NE(designedLine, nullptr);
        EXPECT_EQ(line.strip.electricalDeg, designedLine->electricalDeg);
    }
    EXPECT_NE(r.lines->lines[1].strip.electricalDeg, 90.0);
    ASSERT_EQ(r.lines->output.elements.size(), designed->output.network.elements.size());
    for (const rf::Element& e : r.lines->output.elements) {
        EXPECT_EQ(rf::LineOf(e), nullptr);
        EXPECT_EQ(rf::PartsOf(e).size(), 1U);
    }
    ASSERT_TRUE(r.lines->amplifier);
}

// A network that cannot be designed says which port and why; the other port's lines are not shown alone.
TEST_F(RealizeChosen, ANetworkThatCannotBeDesignedIsSaid) {
    NetworkChoices chosen;
    chosen.inputTopology = "pi";
    chosen.loadedQ = 0.01;
    m_document.SetNetworks(chosen);
    const BoardRealization r = RealizeOnBoard(m_document, m_board);
    EXPECT_FALSE(r.lines);
    EXPECT_TRUE(r.networksRefused);
    EXPECT_EQ(r.message.rfind("Le reti scelte non si possono progettare. Rete d'ingresso (pi): La rete a pi greco "
                              "richiede un Q caricato di almeno ",
                              0),
              0U)
        << r.message;
}

}  // namespace
}  // namespace adatta
