// The two-port type: each analysis's conversions, kept as its own routines, give the bits they always
// gave; and the type's conversions agree with each other and with hand values.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <optional>

#include "SameBits.h"
#include "engine/Response.h"
#include "engine/Scattering.h"
#include "engine/Stability.h"

namespace adatta {
namespace {

using rf::Cplx;

response::SMatrix ToResponse(const rf::TwoPort& s) { return {s.s11, s.s12, s.s21, s.s22}; }

// The conversions each analysis has always made, now routines of the two-port type.
const rf::TwoPort kMatrices[] = {
    {{0.06, -0.04}, {0.02, 0.057}, {-0.63, 5.99}, {0.538, -0.188}, {50, 50}},
    {{-0.118, 0.0066}, {0.0765, 0.192}, {1.0, 2.29}, {0.298, -0.21}, {75, 75}},
    {{0.9, -0.1}, {0.0, 0.0}, {3.0, -1.0}, {-0.2, 0.7}, {50, 50}},
    {{-0.0, 0.0}, {1.0, -0.0}, {1.0, 0.0}, {0.0, -0.0}, {50, 50}},  // a thru, with signed zeros
    {{-1.0, 0.0}, {0.0, 0.0}, {0.0, 0.0}, {0.5, 0.0}, {50, 50}},    // I + S singular
    {{1e200, 0.0}, {1.0, 0.0}, {1.0, 0.0}, {1e200, 0.0}, {50, 50}},
    {{0.3, 0.1}, {0.1, 0.0}, {2.0, 0.5}, {0.2, -0.3}, {0.0, 0.0}},  // no reference
};

TEST(Scattering, ConversionsAreTheAnalysesOwn) {
    const Cplx yf{1e-3, -2e-4};
    for (const rf::TwoPort& m : kMatrices) {
        const double z0 = m.reference[0];
        SCOPED_TRACE(testing::Message() << m.s11 << " at " << z0);

        const response::Abcd t = response::TransistorWithFeedback(ToResponse(m), z0, yf);
        EXPECT_TRUE(test::SameAbcd(t, rf::TransistorAbcd(m, yf)));
        const std::optional<rf::YMatrix> closed = rf::YByClosedForm(m);
        if (closed) {
            const std::optional<rf::Abcd> viaY = rf::AbcdOfY(rf::WithFeedback(*closed, yf));
            if (viaY) {
                EXPECT_TRUE(test::SameAbcd(t, *viaY));
            }
        }

        for (const std::array<double, 2> refs : {std::array<double, 2>{50, 50}, std::array<double, 2>{25, 110}}) {
            const response::SMatrix today = response::AbcdToS(t, refs[0], refs[1]);
            const std::optional<rf::TwoPort> model = rf::SOfAbcd(rf::TransistorAbcd(m, yf), refs);
            const bool finite = std::isfinite(std::abs(today.s11)) && std::isfinite(std::abs(today.s12)) &&
                                std::isfinite(std::abs(today.s21)) && std::isfinite(std::abs(today.s22));
            ASSERT_EQ(finite, model.has_value());
            if (model) {
                EXPECT_TRUE(test::SameS(today, *model));
                const response::Abcd round = response::SToAbcd(today, refs[0], refs[1]);
                const std::optional<rf::Abcd> roundModel = rf::AbcdOfS(*model);
                if (roundModel) {
                    EXPECT_TRUE(test::SameAbcd(round, *roundModel));
                }
            }
        }
    }
}

TEST(Scattering, CascadeAndInterpolationAreTheResponses) {
    const response::Abcd a{{1, 2}, {-3, 0.5}, {0.25, -0.0}, {7, 1}};
    const response::Abcd b{{0.5, -1}, {2, 2}, {-0.0, 0.125}, {1, -3}};
    EXPECT_TRUE(test::SameAbcd(response::Cascade(a, b), rf::Cascade({a.a, a.b, a.c, a.d}, {b.a, b.b, b.c, b.d})));

    const response::TransistorTable table{
        {100, 200, 450},
        {{{1.0, -0.0}, 0.0, Cplx{0, 2}, -0.3}, {{3.0, 0.0}, 0.1, Cplx{2, 0}, 0.0}, {{-1, 1}, -0.1, 4.0, 0.7}}};
    const rf::TwoPortTable model = test::ToModel(table, 50);
    for (const double f : {-5.0, 100.0, 100.0000001, 150.0, 199.99, 200.0, 333.3, 450.0, 1e9,
                           std::numeric_limits<double>::quiet_NaN()}) {
        const std::optional<rf::TwoPort> got = rf::Interpolate(model, f);
        ASSERT_TRUE(got);
        EXPECT_TRUE(test::SameS(response::Interpolate(table, f), *got)) << f;
    }
    EXPECT_FALSE(rf::Interpolate({}, 100.0));
}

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
