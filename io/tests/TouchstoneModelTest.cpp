// The reader's conversions, renormalisation and interpolation are the engine's two-port type's to the
// bit, so that the reader can move onto that type with no number changing.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include "engine/Scattering.h"
#include "io/Touchstone.h"

namespace adatta::io {
namespace {

bool Same(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }
bool Same(Complex a, Complex b) { return Same(a.real(), b.real()) && Same(a.imag(), b.imag()); }

testing::AssertionResult SameS(const SMatrix& want, const rf::TwoPort& got) {
    if (Same(want.s11, got.s11) && Same(want.s12, got.s12) && Same(want.s21, got.s21) && Same(want.s22, got.s22)) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << want.s11 << want.s12 << want.s21 << want.s22 << " / " << got.s11 << got.s12
                                       << got.s21 << got.s22;
}

rf::TwoPort Model(const SMatrix& s, std::array<double, 2> reference) { return {s.s11, s.s12, s.s21, s.s22, reference}; }

// The same four numbers as N11, N12, N21, N22 of each kind of parameter, in ohm and siemens with the
// references 50 and 25 ohm, at two frequencies.
constexpr Complex kN[2][4] = {{{37.5, -12.25}, {4.5, 1.125}, {-80.0, 33.0}, {61.0, 7.5}},
                              {{0.012, -0.003}, {-0.0001, 0.0002}, {0.05, -0.02}, {0.004, 0.001}}};

std::string Text(const char* parameter, int row) {
    std::string text = "[Version] 2.0\n# MHz " + std::string(parameter) +
                       " RI\n[Number of Ports] 2\n[Two-Port Data Order] 12_21\n[Number of Frequencies] 2\n"
                       "[Reference] 50 25\n[Network Data]\n";
    for (const char* f : {"100", "300"}) {
        text += f;
        for (const Complex& n : kN[row]) {
            char pair[64];
            std::snprintf(pair, sizeof pair, " %.17g %.17g", n.real(), n.imag());
            text += pair;
        }
        text += '\n';
    }
    return text + "[End]\n";
}

TEST(TouchstoneModel, ConversionsRenormalisationAndInterpolationAreTheTwoPortTypes) {
    constexpr std::array<double, 2> kRefs{50, 25};
    struct Row {
        const char* parameter;
        int numbers;
        std::optional<rf::TwoPort> want;
    };
    const auto& z = kN[0];
    const auto& y = kN[1];
    const Row rows[] = {
        {"Z", 0, rf::SOfZ({z[0], z[1], z[2], z[3]}, kRefs)},
        {"Y", 1, rf::SOfY({y[0], y[1], y[2], y[3]}, kRefs)},
        {"H", 0, rf::SOfH({z[0], z[1], z[2], z[3]}, kRefs)},
        {"G", 1, rf::SOfG({y[0], y[1], y[2], y[3]}, kRefs)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.parameter);
        const Result<TouchstoneData> data = ReadTouchstone(Text(row.parameter, row.numbers));
        ASSERT_TRUE(data.ok()) << data.error().text;
        ASSERT_TRUE(row.want);
        EXPECT_TRUE(SameS(data->points[0].s, *row.want));

        // Both points to 50 ohm, then a third of the way from the first to the second.
        const Result<SAtFrequency> at = SAt(*data, 100e6 + 200e6 / 3);
        ASSERT_TRUE(at.ok());
        const std::optional<rf::TwoPort> lo = rf::Renormalised(Model(data->points[0].s, kRefs), {50, 50});
        const std::optional<rf::TwoPort> hi = rf::Renormalised(Model(data->points[1].s, kRefs), {50, 50});
        ASSERT_TRUE(lo && hi);
        const double t = (100e6 + 200e6 / 3 - 100e6) / (300e6 - 100e6);
        EXPECT_TRUE(SameS(at->s, rf::Lerp(*lo, *hi, t)));
        EXPECT_TRUE(SameS(*Renormalise(data->points[1].s, kRefs, {50, 50}), *hi));
    }
}

TEST(TouchstoneModel, RenormaliseAndMoveReflectionAreTheTwoPortTypes) {
    const SMatrix matrices[] = {
        {{0.3, -0.1}, {0.02, 0.05}, {3.0, 1.0}, {-0.4, -0.0}},
        {{-0.0, 0.0}, {1.0, -0.0}, {1.0, 0.0}, {0.0, -0.0}},
        {{2.0, 0.0}, {0.0, 0.0}, {0.0, 0.0}, {0.1, 0.0}},  // I - rho S singular from 50 to 150 ohm
    };
    const std::array<double, 2> references[][2] = {{{50, 50}, {150, 50}}, {{50, 25}, {75, 110}}, {{20, 20}, {50, 50}}};
    for (const SMatrix& s : matrices) {
        for (const auto& [from, to] : references) {
            SCOPED_TRACE(testing::Message() << s.s11 << " from " << from[0] << " to " << to[0]);
            const std::optional<SMatrix> want = Renormalise(s, from, to);
            const std::optional<rf::TwoPort> got = rf::Renormalised(Model(s, from), to);
            ASSERT_EQ(want.has_value(), got.has_value());
            if (want) {
                EXPECT_TRUE(SameS(*want, *got));
            }
            EXPECT_TRUE(Same(MoveReflection(s.s11, from[0], to[0]), rf::MoveReflection(s.s11, from[0], to[0])));
        }
    }
}

// With equal references a listed point is given as written and one between two is their Lerp, signed
// zeros and all.
TEST(TouchstoneModel, InterpolationWithEqualReferencesIsLerp) {
    const Result<TouchstoneData> data = ReadTouchstone(
        "# Hz S RI R 50\n1000 -0.0 0.5 1e-300 -2 3 0.0 -0.25 -0.0\n"
        "4000 0.0 -0.5 -1e-300 7 -3 0.0 0.125 1e-17\n");
    ASSERT_TRUE(data.ok());
    for (const double f : {1000.0, 1500.0, 2000.0 + 1.0 / 3, 3999.0, 4000.0}) {
        const Result<SAtFrequency> at = SAt(*data, f);
        ASSERT_TRUE(at.ok());
        const double t = (f - 1000.0) / (4000.0 - 1000.0);
        const rf::TwoPort lo = Model(data->points[0].s, {50, 50});
        const rf::TwoPort hi = Model(data->points[1].s, {50, 50});
        const rf::TwoPort want = f == 1000.0 ? lo : f == 4000.0 ? hi : rf::Lerp(lo, hi, t);
        EXPECT_TRUE(SameS(at->s, want)) << f;
    }
}

}  // namespace
}  // namespace adatta::io
