#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>

#include "engine/FeedbackSuggestion.h"

namespace adatta::stability {
namespace {

rf::Cplx Polar(double magnitude, double degrees) { return std::polar(magnitude, degrees * M_PI / 180.0); }

const rf::TwoPort kTestValues{Polar(0.14, -142.2), Polar(0.07, 76.3), Polar(4.55, 78), Polar(0.66, -31)};
const rf::TwoPort kDefaults{Polar(0.06, -146.3), Polar(0.06, 70.7), Polar(6.02, 84), Polar(0.57, -19.2)};

// The check values of the test values at 1000 MHz, 50 ohm: two stable spans and 1.1 kohm. An edge may
// differ by half its last digit plus the bisection's tolerance.
TEST(FeedbackSuggestionTest, TestValuesNeedFeedback) {
    const FeedbackSuggestion s = SuggestFeedback(kTestValues, 50);
    EXPECT_FALSE(s.stableWithoutFeedback);
    ASSERT_EQ(s.stableRangesOhm.size(), 2U);
    EXPECT_EQ(s.stableRangesOhm[0].first, kRfMinOhm);
    EXPECT_NEAR(s.stableRangesOhm[0].second, 14.40, 0.005 + 14.40 * kEdgeTolerance);
    EXPECT_NEAR(s.stableRangesOhm[1].first, 495.7, 0.05 + 495.7 * kEdgeTolerance);
    EXPECT_NEAR(s.stableRangesOhm[1].second, 6084, 0.5 + 6084 * kEdgeTolerance);
    ASSERT_EQ(s.verdict, FeedbackVerdict::kSuggested);
    ASSERT_TRUE(s.suggested && s.suggested->mu && s.suggested->muPrime);
    EXPECT_EQ(s.suggested->rfOhm, 1100);
    EXPECT_NEAR(*s.suggested->mu, 1.050, 5e-4);
    EXPECT_NEAR(*s.suggested->muPrime, 1.119, 5e-4);
    EXPECT_NEAR(*ToDecibels(s.suggested->MAG), 15.83, 5e-3);
}

// The edges are within the tolerance of where μ crosses 1.
TEST(FeedbackSuggestionTest, EdgesAreWhereStabilityChanges) {
    const FeedbackSuggestion s = SuggestFeedback(kTestValues, 50);
    for (const auto& [lo, hi] : s.stableRangesOhm) {
        EXPECT_TRUE(EvaluateFeedback(kTestValues, lo * (1 + kEdgeTolerance), 50).stable) << lo;
        EXPECT_TRUE(EvaluateFeedback(kTestValues, hi * (1 - kEdgeTolerance), 50).stable) << hi;
        if (lo > kRfMinOhm) {
            EXPECT_FALSE(EvaluateFeedback(kTestValues, lo * (1 - kEdgeTolerance), 50).stable) << lo;
        }
        if (hi < kRfMaxOhm) {
            EXPECT_FALSE(EvaluateFeedback(kTestValues, hi * (1 + kEdgeTolerance), 50).stable) << hi;
        }
    }
}

// The defaults are stable bare (μ 1.053) and any Rf below about 963 ohm makes them potentially unstable.
TEST(FeedbackSuggestionTest, DefaultsNeedNone) {
    const FeedbackSuggestion s = SuggestFeedback(kDefaults, 50);
    EXPECT_TRUE(s.stableWithoutFeedback);
    ASSERT_TRUE(s.bareMu);
    EXPECT_NEAR(*s.bareMu, 1.053, 5e-4);
    EXPECT_EQ(s.verdict, FeedbackVerdict::kNotNeeded);
    EXPECT_FALSE(s.suggested);
    ASSERT_EQ(s.stableRangesOhm.size(), 1U);
    EXPECT_NEAR(s.stableRangesOhm[0].first, 963, 1 + 963 * kEdgeTolerance);
    EXPECT_EQ(s.stableRangesOhm[0].second, kRfMaxOhm);
}

TEST(FeedbackSuggestionTest, VerdictsAtTheEdges) {
    // Stable with a small margin: BFR520 at 2 GHz, μ 1.0504 — just above 1.05, so take a device nearer 1.
    const rf::TwoPort smallMargin{Polar(0.118, 176.8), Polar(0.215, 68.3), Polar(2.503, 66.4), Polar(0.365, -35.2)};
    const FeedbackSuggestion small = SuggestFeedback(smallMargin, 50);
    ASSERT_TRUE(small.stableWithoutFeedback && small.bareMu);
    EXPECT_LT(*small.bareMu, kMargin);
    EXPECT_EQ(small.verdict, FeedbackVerdict::kNotNeededSmallMargin);

    // An input that reflects more than it receives whatever the feedback: no Rf helps.
    const FeedbackSuggestion none =
        SuggestFeedback({rf::Cplx(3, 0), rf::Cplx(0.01, 0), rf::Cplx(2, 0), rf::Cplx(3, 0)}, 50);
    EXPECT_FALSE(none.stableWithoutFeedback);
    EXPECT_TRUE(none.stableRangesOhm.empty());
    EXPECT_EQ(none.verdict, FeedbackVerdict::kNoneWorks);
    EXPECT_FALSE(none.suggested);

    // A device without Y (shorts at both ports) is never called stable.
    EXPECT_EQ(SuggestFeedback({rf::Cplx(-1, 0), rf::Cplx(0, 0), rf::Cplx(0, 0), rf::Cplx(-1, 0)}, 50).verdict,
              FeedbackVerdict::kNoneWorks);
}

// The IEC 60063 E24 series, decade by decade from 10 ohm, then 1 Mohm.
TEST(FeedbackSuggestionTest, E24ValuesAreTheStandardSeries) {
    constexpr double kSeries[] = {1.0, 1.1, 1.2, 1.3, 1.5, 1.6, 1.8, 2.0, 2.2, 2.4, 2.7, 3.0,
                                  3.3, 3.6, 3.9, 4.3, 4.7, 5.1, 5.6, 6.2, 6.8, 7.5, 8.2, 9.1};
    std::vector<double> standard;
    for (const double decade : {10.0, 100.0, 1e3, 1e4, 1e5}) {
        for (const double value : kSeries) {
            standard.push_back(std::round(value * decade));
        }
    }
    standard.push_back(1e6);
    EXPECT_EQ(E24Values(), standard);
}

TEST(FeedbackSuggestionTest, E24ValuesSpanTheScan) {
    const std::vector<double>& values = E24Values();
    EXPECT_EQ(values.front(), 10);
    EXPECT_EQ(values.back(), 1e6);
    EXPECT_EQ(values[1], 11);
    EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
    EXPECT_NE(std::find(values.begin(), values.end(), 1100.0), values.end());
    EXPECT_NE(std::find(values.begin(), values.end(), 910000.0), values.end());

    const std::vector<FeedbackPoint> sweep = FeedbackSweep(kTestValues, 50, 5);
    ASSERT_EQ(sweep.size(), 5U);
    EXPECT_EQ(sweep.front().rfOhm, kRfMinOhm);
    EXPECT_NEAR(sweep[2].rfOhm, 3162.2777, 1e-3);
    EXPECT_EQ(sweep.back().rfOhm, kRfMaxOhm);
}

}  // namespace
}  // namespace adatta::stability
