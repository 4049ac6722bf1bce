// The two-port type: its conversions agree with each other and with hand values.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <optional>

#include "engine/Scattering.h"

namespace adatta {
namespace {

using rf::Cplx;

double Distance(const rf::TwoPort& a, const rf::TwoPort& b) {
    return std::abs(a.s11 - b.s11) + std::abs(a.s12 - b.s12) + std::abs(a.s21 - b.s21) + std::abs(a.s22 - b.s22);
}

// A tee of three 50 ohm resistors between 50 ohm ports, Z = [[100, 50], [50, 100]]:
//   S11 = ((Z11 - 50)(Z22 + 50) - Z12^2) / ((Z11 + 50)(Z22 + 50) - Z12^2) = 5000 / 20000,
//   S21 = 2 Z21 50 / 20000; and S, whichever matrix it comes from.
TEST(Scattering, EveryMatrixOfATeeGivesItsHandS) {
    const Cplx z11 = 100.0;
    const Cplx z12 = 50.0;
    const Cplx det = z11 * z11 - z12 * z12;
    const rf::TwoPort want{0.25, 0.25, 0.25, 0.25, {50, 50}};
    const rf::YMatrix y{z11 / det, -z12 / det, -z12 / det, z11 / det};
    struct Row {
        const char* name;
        std::optional<rf::TwoPort> s;
    };
    const Row rows[] = {
        {"Z", rf::SOfZ({z11, z12, z12, z11}, {50, 50})},
        {"Y", rf::SOfY(y, {50, 50})},
        {"YByCayley", rf::SByCayley(y, 50)},
        {"H", rf::SOfH({det / z11, z12 / z11, -z12 / z11, 1.0 / z11}, {50, 50})},
        {"G", rf::SOfG({1.0 / z11, -z12 / z11, z12 / z11, det / z11}, {50, 50})},
    };
    for (const Row& row : rows) {
        ASSERT_TRUE(row.s) << row.name;
        EXPECT_LT(Distance(*row.s, want), 1e-15) << row.name;
    }
    const std::optional<rf::YMatrix> back = rf::YByCayley(want);
    ASSERT_TRUE(back);
    EXPECT_LT(std::abs(back->y11 - y.y11) + std::abs(back->y21 - y.y21), 1e-17);
    const std::optional<rf::Abcd> abcd = rf::AbcdOfS(want);
    ASSERT_TRUE(abcd);
    // A = Z11/Z21 = 2, B = det Z / Z21 = 150, C = 1/Z21, D = Z22/Z21.
    EXPECT_LT(std::abs(abcd->a - 2.0) + std::abs(abcd->b - 150.0) + std::abs(abcd->c - 0.02) + std::abs(abcd->d - 2.0),
              1e-13);
}

// A thru between 25 and 100 ohm: S11 = (100 - 25)/(100 + 25) = 0.6 = -S22, S21 = 2 sqrt(2500)/125 = 0.8.
TEST(Scattering, RenormalisedThruAndItsWayBack) {
    const rf::TwoPort thru{0.0, 1.0, 1.0, 0.0, {50, 50}};
    const std::optional<rf::TwoPort> moved = rf::Renormalised(thru, {25, 100});
    ASSERT_TRUE(moved);
    EXPECT_LT(Distance(*moved, {0.6, 0.8, 0.8, -0.6, {25, 100}}), 1e-15);
    EXPECT_EQ(moved->reference, (std::array<double, 2>{25, 100}));
    const std::optional<rf::TwoPort> back = rf::Renormalised(*moved, {50, 50});
    ASSERT_TRUE(back);
    EXPECT_LT(Distance(*back, thru), 1e-15);
    // Port 1 from 50 to 25: an open stays an open, a match becomes (50 - 25)/(50 + 25).
    EXPECT_LT(std::abs(rf::MoveReflection(1.0, 50, 25) - 1.0), 1e-15);
    EXPECT_LT(std::abs(rf::MoveReflection(0.0, 50, 25) - 1.0 / 3), 1e-15);
    // I - rho S singular: S11 = 1/rho1 with nothing through.
    EXPECT_FALSE(rf::Renormalised({2.0, 0.0, 0.0, 0.0, {50, 50}}, {150, 50}));
}

TEST(Scattering, ConversionsWithoutAResultAreEmpty) {
    const rf::TwoPort open{1.0, 0.0, 0.0, 1.0, {50, 50}};
    EXPECT_TRUE(rf::YByCayley(open));  // I + S = 2I
    const rf::TwoPort shortCircuit{-1.0, 0.0, 0.0, -1.0, {50, 50}};
    EXPECT_FALSE(rf::YByCayley(shortCircuit));
    EXPECT_FALSE(rf::YByClosedForm(shortCircuit));
    EXPECT_FALSE(rf::YByCayley({0.1, 0.0, 0.0, 0.1, {50, 75}}));  // ports of different references
    EXPECT_FALSE(rf::AbcdOfS({0.0, 0.0, 0.0, 0.0, {50, 50}}));    // nothing through
    EXPECT_FALSE(rf::AbcdOfY({1.0, 0.0, 0.0, 1.0}));
    EXPECT_FALSE(rf::SOfAbcd({0.0, 0.0, 0.0, 0.0}, {50, 50}));
    EXPECT_FALSE(rf::SOfZ({-50.0, 0.0, 0.0, 1.0}, {50, 50}));
    EXPECT_FALSE(rf::SOfH({0.0, 1.0, 1.0, 0.0}, {50, 50}));
}

}  // namespace
}  // namespace adatta
