#include <gtest/gtest.h>

#include "commands/BoardCommand.h"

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
    const BoardRealization r = RealizeOnBoard(design, microstrip::Board{});
    EXPECT_FALSE(r.lines.has_value());
    EXPECT_NE(r.message.find("nella realizzazione in microstriscia"), std::string::npos) << r.message;
}

}  // namespace
}  // namespace adatta
