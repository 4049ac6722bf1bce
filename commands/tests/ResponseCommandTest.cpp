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
