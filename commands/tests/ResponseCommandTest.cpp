#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <sstream>
#include <string>

#include "commands/ResponseCommand.h"
#include "commands/tests/CommandsFixture.h"

namespace adatta::testing {
namespace {

using ResponseCommandTest = CommandsTest;

// The response follows the design: a new match alone withdraws it until the next design.
TEST_F(ResponseCommandTest, AmplifierExistsOnlyAfterACompletedDesign) {
    EXPECT_FALSE(DesignedAmplifier(m_session));
    Match();
    EXPECT_FALSE(DesignedAmplifier(m_session));
    Design();
    const std::optional<response::Amplifier> amp = DesignedAmplifier(m_session);
    ASSERT_TRUE(amp);
    EXPECT_TRUE(amp->transistorHeldConstant);
    EXPECT_EQ(amp->lines.f0MHz, 500);
    Match();
    EXPECT_FALSE(DesignedAmplifier(m_session));
    Design();
    EXPECT_TRUE(DesignedAmplifier(m_session));
    Results().SetFieldText("Text13", "x");
    Design();
    EXPECT_FALSE(DesignedAmplifier(m_session)) << "a refused design press";
}

// The board is the microstrip window's once read there, the default FR-4 board before.
TEST_F(ResponseCommandTest, MicrostripLinesOnTheSessionsBoard) {
    EXPECT_EQ(ResponseBoard(m_session), (microstrip::Board{.er = 4.4, .hMm = 1.6, .tUm = 35, .tand = 0.02}));
    const microstrip::Board rogers{.er = 3.55, .hMm = 0.508, .tUm = 17, .tand = 0.0027};
    m_session.board = rogers;
    EXPECT_EQ(ResponseBoard(m_session), rogers);
    EXPECT_EQ(BoardSummary(rogers), "Microstriscia su er 3.55, h 0.508 mm, t 17 um, tand 0.0027");

    Match();
    Design();
    const BoardAmplifier on = OnBoard(*DesignedAmplifier(m_session), m_session.record, rogers);
    ASSERT_TRUE(on.amplifier) << on.message;
    ASSERT_TRUE(on.amplifier->board);
    EXPECT_EQ(on.amplifier->board->board, rogers);
    EXPECT_GT(on.amplifier->board->transformerIn.wMm, 0);
    const response::Sweep sweep = response::RunSweep(*on.amplifier, {400, 500, 600});
    EXPECT_EQ(LinesSummary(sweep), BoardSummary(rogers));
    EXPECT_EQ(ResponseCsv(sweep).rfind("# S del transistor costanti\n# " + BoardSummary(rogers) + "\nf_MHz,", 0), 0U);
    EXPECT_NE(ResponseTouchstone(sweep, "2026-01-01").find(BoardSummary(rogers)), std::string::npos);
    EXPECT_EQ(LinesSummary(response::RunSweep(*DesignedAmplifier(m_session), {500})), "Linee ideali");

    // A line the board cannot make leaves no curve, only the reason.
    DesignState impossible = m_session.record;
    impossible.Zoout = 2000;
    const BoardAmplifier none = OnBoard(*DesignedAmplifier(m_session), impossible, rogers);
    EXPECT_FALSE(none.amplifier);
    EXPECT_EQ(none.message,
              "Risposta in microstriscia non disponibile: la linea \"Trasformatore d'uscita\" "
              "(Z0 = 2.00E+03 ohm) non si può realizzare su questa scheda.");
}

TEST(ResponseCsv, HeaderRowsAndEmptyFields) {
    response::Sweep sweep;
    sweep.transistorHeldConstant = true;
    response::ResponsePoint p;
    p.fMHz = 250.5;
    p.valid = true;
    p.s = {0.0, 0.1, response::Cplx{0, 10}, 0.1};
    p.gainDb = 20;
    p.k = 1.25;
    sweep.points = {p, response::ResponsePoint{}};
    sweep.points[1].fMHz = 1e-7;
    EXPECT_EQ(ResponseCsv(sweep),
              "# S del transistor costanti\n"
              "f_MHz,GT_dB,S11_dB,S22_dB,K,mu\n"
              "250.5,20,,-20,1.25,\n"
              "1e-07,,,,,\n");
    sweep.transistorHeldConstant = false;
    EXPECT_EQ(ResponseCsv(sweep).rfind("f_MHz,", 0), 0U);
}

TEST(ResponseCsv, NumbersReadBackExactly) {
    for (const double x : {0.1, -1.0 / 3, 1e300, 5e-324, 123456789.125}) {
        std::istringstream in(ExactNumber(x));
        in.imbue(std::locale::classic());
        double back = 0;
        in >> back;
        EXPECT_EQ(back, x) << ExactNumber(x);
    }
}

}  // namespace
}  // namespace adatta::testing
