/*
 * Checks the complex multiply and divide routines against a table of results that are exact in
 * binary floating point. It also checks that a default-constructed DesignState starts at zero.
 */
#include <gtest/gtest.h>

#include "engine/Complex.h"
#include "engine/DesignState.h"

namespace adatta {
namespace {

struct ComplexCase {
    const char* name;
    bool divide;
    double a, b, c, d;
    double re, im;
};

class ComplexRoutines : public testing::TestWithParam<ComplexCase> {};

TEST_P(ComplexRoutines, GiveTheExactResult) {
    const auto& k = GetParam();
    // Seeded with 99 so that a routine which leaves an output unwritten fails instead of passing.
    double re = 99;
    double im = 99;
    if (k.divide) {
        ComplexDiv(k.a, k.b, k.c, k.d, re, im);
    } else {
        ComplexMul(k.a, k.b, k.c, k.d, re, im);
    }
    EXPECT_EQ(re, k.re);
    EXPECT_EQ(im, k.im);
}

// (1+2j)(3+4j) = 3 + 10j − 8 = −5 + 10j, 1/(2j) = −0.5j, and a number over itself is 1. All three
// results are exact in binary, which the bitwise EXPECT_EQ needs.
INSTANTIATE_TEST_SUITE_P(Table, ComplexRoutines,
                         testing::Values(ComplexCase{"Product", false, 1, 2, 3, 4, -5, 10},
                                         ComplexCase{"ReciprocalOf2j", true, 1, 0, 0, 2, 0, -0.5},
                                         ComplexCase{"SelfQuotient", true, 3, 4, 3, 4, 1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DesignRecord, StartsAtZero) {
    const DesignState s;
    EXPECT_EQ(s.Yin, (Complex{0, 0}));
    EXPECT_EQ(s.LsIn, 0.0);
    EXPECT_EQ(s.LsOut, 0.0);
    EXPECT_EQ(s.matchRound, 0);
    EXPECT_EQ(s.fieldError, 0);
    for (double v : s.Smag) {
        EXPECT_EQ(v, 0.0);
    }
}

}  // namespace
}  // namespace adatta
