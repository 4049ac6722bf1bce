#include <gtest/gtest.h>

#include <cmath>
#include <complex>

#include "engine/Stability.h"

namespace adatta::stability {
namespace {

rf::Cplx Polar(double magnitude, double degrees) { return std::polar(magnitude, degrees * M_PI / 180.0); }

// BFR520, 6 V 10 mA, 2000 MHz: the worked example of the shared RF notes, checked there against
// scikit-rf and ngspice.
const rf::TwoPort kBfr520{Polar(0.118, 176.8), Polar(0.207, 68.3), Polar(2.503, 66.4), Polar(0.365, -35.2)};

TEST(StabilityTest, WorkedExampleAgreesWithTheCheckValues) {
    const Figures f = Analyze(kBfr520);
    ASSERT_TRUE(f.K && f.mu && f.muPrime && f.MSG && f.MAG && f.U && f.gammaMS && f.gammaML);
    EXPECT_NEAR(*f.K, 1.0411, 5e-5);
    ASSERT_TRUE(f.deltaMag && f.B1);
    EXPECT_NEAR(*f.deltaMag, 0.4754, 5e-5);
    EXPECT_NEAR(*f.mu, 1.0504, 5e-5);
    EXPECT_NEAR(*f.muPrime, 1.0714, 5e-5);
    EXPECT_NEAR(*ToDecibels(f.MSG), 10.825, 5e-4);
    EXPECT_NEAR(*ToDecibels(f.MAG), 9.584, 5e-4);
    EXPECT_NEAR(*f.U, 0.0261, 5e-5);
    EXPECT_NEAR(f.gammaMS->real(), -0.60384, 5e-5);
    EXPECT_NEAR(f.gammaMS->imag(), -0.08142, 5e-5);
    EXPECT_NEAR(f.gammaML->real(), 0.56886, 5e-5);
    EXPECT_NEAR(f.gammaML->imag(), 0.41635, 5e-5);
    EXPECT_TRUE(f.unconditionallyStable);
}

// Γin(ΓML)* = ΓMS and Γout(ΓMS)* = ΓML: the match is simultaneous.
TEST(StabilityTest, MatchedReflectionsConjugateEachOther) {
    const Figures f = Analyze(kBfr520);
    const rf::TwoPort& s = kBfr520;
    const rf::Cplx gammaIn = s.s11 + s.s12 * s.s21 * *f.gammaML / (1.0 - s.s22 * *f.gammaML);
    const rf::Cplx gammaOut = s.s22 + s.s12 * s.s21 * *f.gammaMS / (1.0 - s.s11 * *f.gammaMS);
    EXPECT_LT(std::abs(std::conj(gammaIn) - *f.gammaMS), 1e-12);
    EXPECT_LT(std::abs(std::conj(gammaOut) - *f.gammaML), 1e-12);
}

// μ > 1 exactly when K > 1 and |Δ| < 1, over devices on both sides of the edge.
TEST(StabilityTest, MuAgreesWithKAndDelta) {
    const struct {
        const char* name;
        rf::TwoPort s;
    } devices[] = {
        {"Bfr520", kBfr520},
        {"DefaultInputs", {Polar(0.06, -146.3), Polar(0.06, 70.7), Polar(6.02, 84), Polar(0.57, -19.2)}},
        {"TestValues", {Polar(0.14, -142.2), Polar(0.07, 76.3), Polar(4.55, 78), Polar(0.66, -31)}},
        {"KJustBelowOne", {Polar(0.408, 87.8), Polar(0.066, 9.8), Polar(14.97, 41.5), Polar(0.345, 161.9)}},
        {"KAboveOneDeltaAboveOne", {Polar(1.2, 0), Polar(0.01, 0), Polar(0.5, 0), Polar(1.2, 0)}},
        {"Bfu520At400MHz", {Polar(0.6, -60), Polar(0.04, 60), Polar(15.5, 120), Polar(0.7, -30)}},
        {"Passive", {Polar(0.1, 10), Polar(0.9, -90), Polar(0.9, -90), Polar(0.1, 10)}},
    };
    for (const auto& device : devices) {
        SCOPED_TRACE(device.name);
        const Figures f = Analyze(device.s);
        ASSERT_TRUE(f.K && f.mu && f.muPrime && f.deltaMag);
        const bool byK = *f.K > 1.0 && *f.deltaMag < 1.0;
        EXPECT_EQ(*f.mu > 1.0, byK);
        EXPECT_EQ(*f.muPrime > 1.0, byK);
        EXPECT_EQ(f.unconditionallyStable, byK);
        EXPECT_EQ(f.MAG.has_value(), byK);
        EXPECT_EQ(f.gammaMS.has_value(), byK);
    }
}

TEST(StabilityTest, DegenerateDevicesHaveDefinedFigures) {
    // Unilateral: no K (it is infinite), no MSG; stable inside the unit circle, matched to S11*, S22*,
    // where it gives GTU,max = |S21|²/((1 − |S11|²)(1 − |S22|²)) = 16/(0.75·0.91).
    const rf::TwoPort unilateral{Polar(0.5, 30), rf::Cplx(0, 0), Polar(4, 0), Polar(0.3, -40)};
    const Figures u = Analyze(unilateral);
    EXPECT_FALSE(u.K);
    EXPECT_TRUE(u.unilateral);
    EXPECT_FALSE(u.MSG);
    ASSERT_TRUE(u.MAG);
    EXPECT_NEAR(*u.MAG, 16.0 / 0.6825, 1e-12);
    EXPECT_TRUE(u.unconditionallyStable);
    ASSERT_TRUE(u.gammaMS && u.gammaML);
    EXPECT_LT(std::abs(*u.gammaMS - std::conj(unilateral.s11)), 1e-15);
    EXPECT_LT(std::abs(*u.gammaML - std::conj(unilateral.s22)), 1e-15);
    EXPECT_FALSE(IsUnconditionallyStable({Polar(1.0, 0), rf::Cplx(0, 0), rf::Cplx(2, 0), rf::Cplx(0, 0)}));
    // As S12 vanishes, the bilateral MAG runs into the unilateral one.
    const Figures nearly = Analyze({unilateral.s11, Polar(1e-7, 20), unilateral.s21, unilateral.s22});
    ASSERT_TRUE(nearly.MAG);
    EXPECT_NEAR(*nearly.MAG, *u.MAG, 1e-4);
    EXPECT_FALSE(nearly.unilateral);

    // A unilateral device with a port at or beyond |S| = 1 has no MAG; no transfer at all is not unilateral.
    for (const rf::TwoPort& s : {rf::TwoPort{Polar(1.0, 0), rf::Cplx(0, 0), rf::Cplx(2, 0), rf::Cplx(0, 0)},
                                 rf::TwoPort{Polar(0.5, 0), rf::Cplx(0, 0), rf::Cplx(2, 0), Polar(1.2, 90)}}) {
        const Figures f = Analyze(s);
        EXPECT_TRUE(f.unilateral);
        EXPECT_FALSE(f.unconditionallyStable);
        EXPECT_FALSE(f.MAG);
    }
    EXPECT_FALSE(Analyze({Polar(0.5, 0), rf::Cplx(0, 0), rf::Cplx(0, 0), Polar(0.5, 0)}).unilateral);

    // |S11| = 1: no unilateral figure of merit; all zero: no μ (0/0), and nothing is NaN.
    const Figures edge = Analyze({Polar(1.0, 45), Polar(0.1, 0), Polar(2, 0), Polar(0.2, 0)});
    EXPECT_FALSE(edge.U);
    EXPECT_FALSE(edge.unconditionallyStable);
    const Figures zero = Analyze({});
    EXPECT_FALSE(zero.mu);
    EXPECT_FALSE(zero.K);
    EXPECT_TRUE(zero.unconditionallyStable);  // a matched attenuator of infinite loss

    // Values past the double range give empty figures, never a stable verdict.
    const Figures huge = Analyze({rf::Cplx(1e200, 0), rf::Cplx(1e200, 0), rf::Cplx(1e200, 0), rf::Cplx(1e200, 0)});
    EXPECT_FALSE(huge.unconditionallyStable);
    EXPECT_FALSE(huge.K);
    EXPECT_FALSE(huge.delta || huge.deltaMag || huge.B1 || huge.B2);
    // Only the reflections past the range: |Δ| and B1 overflow while S12·S21 stays small.
    const Figures reflections = Analyze({rf::Cplx(1e200, 0), rf::Cplx(1, 0), rf::Cplx(1, 0), rf::Cplx(1e200, 0)});
    EXPECT_FALSE(reflections.deltaMag || reflections.B1 || reflections.B2 || reflections.mu || reflections.K);
    EXPECT_FALSE(ToDecibels(0.0));
}

TEST(StabilityTest, YAndSConvertBothWays) {
    // A matched two-port: Y = diag(1/Z0) is S = 0.
    const std::optional<rf::TwoPort> matched =
        rf::SByCayley({rf::Cplx(0.02, 0), rf::Cplx(0, 0), rf::Cplx(0, 0), rf::Cplx(0.02, 0)}, 50);
    ASSERT_TRUE(matched);
    EXPECT_LT(std::abs(matched->s11) + std::abs(matched->s21) + std::abs(matched->s22), 1e-15);

    // A series resistor R between the ports, as the feedback adds it: S11 = R/(R + 2·Z0),
    // S21 = 2·Z0/(R + 2·Z0).
    const std::optional<rf::TwoPort> series = rf::SByCayley(rf::WithFeedback({}, rf::Cplx(1.0 / 100, 0)), 50);
    ASSERT_TRUE(series);
    EXPECT_NEAR(series->s11.real(), 0.5, 1e-15);
    EXPECT_NEAR(series->s21.real(), 0.5, 1e-15);

    const std::optional<rf::YMatrix> y = rf::YByCayley(kBfr520);
    ASSERT_TRUE(y);
    const std::optional<rf::TwoPort> back = rf::SByCayley(*y, 50);
    ASSERT_TRUE(back);
    EXPECT_LT(std::abs(back->s21 - kBfr520.s21), 1e-14);
    EXPECT_LT(std::abs(back->s12 - kBfr520.s12), 1e-14);

    // S11 = S22 = −1 (a short at both ports) has no Y.
    EXPECT_FALSE(rf::YByCayley({rf::Cplx(-1, 0), rf::Cplx(0, 0), rf::Cplx(0, 0), rf::Cplx(-1, 0)}));
}

}  // namespace
}  // namespace adatta::stability
