/*
 * Checks the stability regions, gain circles, noise circles and band scan against check values and
 * against formulas worked out here, apart from the engine. GammaIn, GammaOut and AvailableGain
 * re-derive what a point on a boundary or circle must satisfy, so each region or circle is tested
 * by sampling points rather than by repeating its own formula. The devices cover stable,
 * potentially unstable and degenerate cases: unilateral, all-zero and straight-line boundaries.
 * Every empty result is asserted explicitly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <vector>

#include "engine/StabilityCircles.h"

namespace adatta::stability {
namespace {

// Turns a magnitude and an angle in degrees, as the S-parameter tables list them, into a complex
// value; Polar(2, 90) is about (0, 2), with a rounding residue left in the real part.
rf::Cplx Polar(double magnitude, double degrees) { return std::polar(magnitude, degrees * M_PI / 180.0); }

// The entries run S11, S12, S21, S22, so 2.503 at 66.4° is the forward gain term; the reference
// pair is left at its default.
const rf::TwoPort kBfr520{Polar(0.118, 176.8), Polar(0.207, 68.3), Polar(2.503, 66.4), Polar(0.365, -35.2)};

// NXP BFU520, 5 V 10 mA, 2000 MHz, read by hand from BFU520_05V0_010mA_NF_SP.s2p of the shared data
// (from scikit-rf's examples, BSD-3-Clause; NXP measurement data).
const rf::TwoPort kBfu520At2GHz{Polar(0.46792, 162.95), Polar(0.086333, 52.11), Polar(3.9265, 63.61),
                                Polar(0.34252, -69.29)};

// Input reflection with a load: S11 + S12·S21·ΓL/(1 − S22·ΓL). With S12 = 0 it is S11 whatever the
// load, which is why a unilateral device has no load boundary crossing the unit disc.
rf::Cplx GammaIn(const rf::TwoPort& s, rf::Cplx load) { return s.s11 + s.s12 * s.s21 * load / (1.0 - s.s22 * load); }
// The mirror of GammaIn, with the source on port 1 and the roles of S11 and S22 swapped.
rf::Cplx GammaOut(const rf::TwoPort& s, rf::Cplx source) {
    return s.s22 + s.s12 * s.s21 * source / (1.0 - s.s11 * source);
}

TEST(StabilityCirclesTest, ImportedTransistorAgreesWithTheCheckValues) {
    const Figures f = Analyze(kBfu520At2GHz);
    ASSERT_TRUE(f.K && f.MAG);
    EXPECT_NEAR(*f.K, 1.0378, 5e-5);
    EXPECT_NEAR(*ToDecibels(f.MAG), 15.387, 5e-4);
}

// The centre lies 4.534 from the origin and the radius is 5.585, so even the farthest point of the
// unit disc (4.534 + 1 = 5.534) falls inside the circle; with stableInside true, every passive
// load is stable.
TEST(StabilityCirclesTest, LoadCircleAgreesWithTheCheckValue) {
    const StabilityRegion load = LoadStabilityRegion(kBfr520);
    ASSERT_EQ(load.shape, StabilityRegion::Shape::kCircle);
    EXPECT_NEAR(load.circle.center.real(), -3.659, 5e-4);
    EXPECT_NEAR(load.circle.center.imag(), -2.678, 5e-4);
    EXPECT_NEAR(load.circle.radius, 5.585, 5e-4);
    EXPECT_TRUE(load.stableInside);
}

// The stable side of each boundary, compared point by point with |Γin| < 1 and |Γout| < 1 over a grid
// reaching past the unit circle, for devices with |S11| or |S22| above 1 and for the straight line.
TEST(StabilityCirclesTest, StableSideAgreesWithTheReflectionAtTheOtherPort) {
    // shape is the expected shape of the load boundary only; the source region's shape is not
    // compared.
    const struct {
        const char* name;
        rf::TwoPort s;
        StabilityRegion::Shape shape;
    } devices[] = {
        {"Bfr520", kBfr520, StabilityRegion::Shape::kCircle},
        {"TestValues",
         {Polar(0.14, -142.2), Polar(0.07, 76.3), Polar(4.55, 78), Polar(0.66, -31)},
         StabilityRegion::Shape::kCircle},
        {"Bfu520At400MHz",
         {Polar(0.54054, -99.54), Polar(0.038417, 52.7), Polar(15.544, 120.57), Polar(0.64309, -42.41)},
         StabilityRegion::Shape::kCircle},
        {"S11AboveOne",
         {Polar(1.3, 40), Polar(0.1, 10), Polar(3, 70), Polar(0.5, -20)},
         StabilityRegion::Shape::kCircle},
        {"S22AboveOne",
         {Polar(0.4, 40), Polar(0.2, 10), Polar(2, 70), Polar(1.4, -120)},
         StabilityRegion::Shape::kCircle},
        {"S11OnTheUnitCircle",
         {Polar(1.0, 45), Polar(0.1, 0), Polar(2, 0), Polar(0.2, 0)},
         StabilityRegion::Shape::kCircle},
        // |S22| = |Δ| = 0.5 and |S11| = |Δ|: both boundaries are straight lines.
        {"Line", {rf::Cplx(0, 0), rf::Cplx(0.5, 0), rf::Cplx(1, 0), rf::Cplx(0.5, 0)}, StabilityRegion::Shape::kLine},
    };
    for (const auto& device : devices) {
        SCOPED_TRACE(device.name);
        const StabilityRegion load = LoadStabilityRegion(device.s);
        const StabilityRegion source = SourceStabilityRegion(device.s);
        EXPECT_EQ(load.shape, device.shape);
        if (device.shape == StabilityRegion::Shape::kCircle) {
            // Δ = S11·S22 − S12·S21. For circles, the stable side is inside exactly when the
            // port's own reflection is smaller in magnitude than |Δ|.
            const rf::Cplx delta = device.s.s11 * device.s.s22 - device.s.s12 * device.s.s21;
            EXPECT_EQ(load.stableInside, std::abs(device.s.s22) < std::abs(delta));
            EXPECT_EQ(source.stableInside, std::abs(device.s.s11) < std::abs(delta));
        }
        // Counts only the load-side comparisons; the source side is checked over the same points
        // but not counted.
        int checked = 0;
        // Coordinates run from −2.05 in steps of 0.1, which gives 42 values per axis and 1764
        // points, all at odd multiples of 0.05, so none lies on either axis. The grid also reaches
        // well past the unit circle, where the inside/outside choice matters most.
        for (double x = -2.05; x < 2.1; x += 0.1) {
            for (double y = -2.05; y < 2.1; y += 0.1) {
                const rf::Cplx gamma(x, y);
                const double in = std::abs(GammaIn(device.s, gamma));
                const double out = std::abs(GammaOut(device.s, gamma));
                // Points within 1e-6 of |Γ| = 1 sit on the boundary itself, where rounding could
                // tip either verdict, so they are skipped.
                if (std::fabs(in - 1.0) > 1e-6) {
                    EXPECT_EQ(load.IsStable(gamma), in < 1.0) << gamma;
                    ++checked;
                }
                if (std::fabs(out - 1.0) > 1e-6) {
                    EXPECT_EQ(source.IsStable(gamma), out < 1.0) << gamma;
                }
            }
        }
        // At least 1000 of the 1764 load comparisons must survive the boundary skip, so a device
        // whose |Γin| hugs 1 cannot pass by checking nothing.
        EXPECT_GT(checked, 1000);
    }
}

TEST(StabilityCirclesTest, DegenerateDevicesHaveDefinedRegions) {
    // Unilateral: the load circle shrinks to the point 1/S22 and the unit disc is stable.
    const rf::TwoPort unilateral{Polar(0.5, 30), rf::Cplx(0, 0), Polar(4, 0), Polar(0.5, -40)};
    const StabilityRegion load = LoadStabilityRegion(unilateral);
    ASSERT_EQ(load.shape, StabilityRegion::Shape::kCircle);
    EXPECT_LT(std::abs(load.circle.center - 1.0 / unilateral.s22), 1e-12);
    // An exact zero, not merely a small radius: with S12 = 0 the circle collapses to the single
    // point 1/S22.
    EXPECT_EQ(load.circle.radius, 0.0);
    EXPECT_TRUE(load.IsStable(rf::Cplx(0.3, 0.2)));

    // Unilateral with |S11| = 1: no boundary, and no load is stable.
    const StabilityRegion edge = LoadStabilityRegion({rf::Cplx(1, 0), rf::Cplx(0, 0), rf::Cplx(2, 0), rf::Cplx(0, 0)});
    // kNone must still answer IsStable; here it answers false for the centre of the Smith chart.
    EXPECT_EQ(edge.shape, StabilityRegion::Shape::kNone);
    EXPECT_FALSE(edge.IsStable(rf::Cplx(0, 0)));
    // All zero: a matched attenuator of infinite loss, stable everywhere.
    EXPECT_TRUE(LoadStabilityRegion({}).IsStable(rf::Cplx(0.5, 0)));
}

// Ga = |S21|²(1 − |ΓS|²)/(|1 − S11·ΓS|²(1 − |Γout|²)) and Gp likewise on the load side: the
// independent measure of a point on each circle.
double AvailableGain(const rf::TwoPort& s, rf::Cplx source) {
    // std::norm is the squared magnitude, the same quantity as pow(abs, 2) in the numerator. The
    // gain is undefined where |Γout| = 1.
    return std::pow(std::abs(s.s21), 2) * (1 - std::norm(source)) /
           (std::norm(1.0 - s.s11 * source) * (1 - std::norm(GammaOut(s, source))));
}

TEST(StabilityCirclesTest, GainCirclesAgreeWithTheCheckValues) {
    const Figures f = Analyze(kBfr520);
    // At MAG, the available-gain circle shrinks to the single source match ΓMS, and the
    // operating-gain circle shrinks to the load match ΓML.
    const std::optional<GammaCircle> atMag = AvailableGainCircle(kBfr520, *f.MAG);
    ASSERT_TRUE(atMag);
    EXPECT_LT(atMag->radius, 1e-6);
    EXPECT_LT(std::abs(atMag->center - *f.gammaMS), 1e-6);
    const std::optional<GammaCircle> gpAtMag = OperatingGainCircle(kBfr520, *f.MAG);
    ASSERT_TRUE(gpAtMag);
    EXPECT_LT(std::abs(gpAtMag->center - *f.gammaML), 1e-6);

    const std::optional<GammaCircle> half = OperatingGainCircle(kBfr520, *f.MAG / 2);
    ASSERT_TRUE(half);
    EXPECT_NEAR(half->center.real(), 0.2639, 5e-5);
    EXPECT_NEAR(half->center.imag(), 0.1932, 5e-5);
    EXPECT_NEAR(half->radius, 0.6422, 5e-5);

    const std::optional<GammaCircle> ga = AvailableGainCircle(kBfr520, *f.MAG / 2);
    ASSERT_TRUE(ga);
    // Each sampled point on the half-MAG circle must give MAG/2 through the independent formula,
    // whatever its angle.
    for (const double degrees : {0.0, 77.0, 190.0, 300.0}) {
        const rf::Cplx point = ga->center + Polar(ga->radius, degrees);
        EXPECT_NEAR(AvailableGain(kBfr520, point), *f.MAG / 2, 1e-9) << degrees;
    }

    // No circle exists for a gain above MAG, for zero gain, or for a device with S21 = 0, which
    // has no gain at all.
    EXPECT_FALSE(AvailableGainCircle(kBfr520, *f.MAG * 1.01));
    EXPECT_FALSE(AvailableGainCircle(kBfr520, 0.0));
    EXPECT_FALSE(AvailableGainCircle({rf::Cplx(0.5, 0), rf::Cplx(0.1, 0), rf::Cplx(0, 0), rf::Cplx(0.5, 0)}, 1.0));
}

TEST(StabilityCirclesTest, NoiseCirclesHoldTheirNoiseFigure) {
    // NFmin 1 dB, Γopt 0.5, Rn 10 ohm at 50 ohm; from ΓS = 0 by hand:
    // F = 10^0.1 + 4·0.2·0.25/(1·2.25) = 1.347814, 1.296301 dB.
    const NoiseParams p{1.0, rf::Cplx(0.5, 0), 10.0, 50.0};
    ASSERT_TRUE(NoiseFigureDb(p, rf::Cplx(0, 0)));
    EXPECT_NEAR(*NoiseFigureDb(p, rf::Cplx(0, 0)), 1.296301, 1e-6);
    // At Γs = Γopt the excess term 4·Rn/Z0·|Γs − Γopt|²/((1 − |Γs|²)·|1 + Γopt|²) vanishes, so the
    // figure is NFmin within rounding.
    EXPECT_NEAR(*NoiseFigureDb(p, p.gammaOpt), 1.0, 1e-12);

    const NoiseParams skewed{0.6, Polar(0.45, 120), 7.5, 50.0};
    for (const double step : kNoiseCircleStepsDb) {
        const std::optional<GammaCircle> circle = NoiseCircle(skewed, skewed.nfMinDb + step);
        ASSERT_TRUE(circle);
        // Every noise circle in the step list must lie wholly inside the unit disc, so every
        // source on it is passive.
        EXPECT_LT(std::abs(circle->center) + circle->radius, 1.0);
        for (const double degrees : {0.0, 100.0, 200.0, 333.0}) {
            const std::optional<double> nf = NoiseFigureDb(skewed, circle->center + Polar(circle->radius, degrees));
            ASSERT_TRUE(nf);
            EXPECT_NEAR(*nf, skewed.nfMinDb + step, 1e-9);
        }
    }
    const std::optional<GammaCircle> atMin = NoiseCircle(skewed, skewed.nfMinDb);
    ASSERT_TRUE(atMin);
    // At NFmin itself the circle is exactly the point Γopt.
    EXPECT_EQ(atMin->radius, 0.0);

    EXPECT_FALSE(NoiseCircle(skewed, skewed.nfMinDb - 0.1));
    // A source on the unit circle makes 1 − |Γs|² zero in the denominator, so there is no figure.
    EXPECT_FALSE(NoiseFigureDb(skewed, rf::Cplx(1, 0)));
    // Γopt = −1 makes |1 + Γopt|² zero, so the noise data give no figure for any source.
    EXPECT_FALSE(NoiseFigureDb({1.0, rf::Cplx(-1, 0), 10, 50}, rf::Cplx(0, 0)));
    // With Rn = 0 the figure is NFmin everywhere, so no source reaches 2 dB and there is no
    // circle.
    EXPECT_FALSE(NoiseCircle({1.0, rf::Cplx(0.5, 0), 0, 50}, 2.0));
}

TEST(StabilityCirclesTest, BandListsThePotentiallyUnstableRuns) {
    const rf::TwoPort stable = kBfr520;
    const rf::TwoPort unstable{Polar(0.54054, -99.54), Polar(0.038417, 52.7), Polar(15.544, 120.57),
                               Polar(0.64309, -42.41)};
    const std::vector<BandPoint> band{{400, unstable}, {500, unstable}, {600, stable},
                                      {700, unstable}, {800, stable},   {900, stable}};
    const BandStability bare = AnalyzeBand(band, rf::Cplx(0, 0), 50);
    ASSERT_TRUE(bare.minMu);
    EXPECT_LT(*bare.minMu, 1.0);
    // The unstable device appears at 400, 500 and 700 MHz with equal μ; the reported frequency is
    // the first of these.
    EXPECT_EQ(bare.atMHz, 400);
    const std::vector<std::pair<double, double>> expected{{400, 500}, {700, 700}};
    // Adjacent unstable points join into one run, 400–500, and a lone point gives a run that
    // starts and ends at the same frequency, 700–700.
    EXPECT_EQ(bare.unstableRangesMHz, expected);

    // With its feedback the BFR520 point stays what Analyze of the converted device says.
    const std::optional<rf::TwoPort> withRf = AddFeedback(stable, rf::Cplx(1.0 / 1000, 0), 50);
    ASSERT_TRUE(withRf);
    const BandStability one = AnalyzeBand({{2000, stable}}, rf::Cplx(1.0 / 1000, 0), 50);
    // The band result must equal μ of the converted device exactly, not just closely.
    EXPECT_EQ(one.minMu, Analyze(*withRf).mu);

    EXPECT_FALSE(AnalyzeBand({}, rf::Cplx(0, 0), 50).minMu);
    // A point with no Y counts as unstable and has no μ.
    const BandStability shorted =
        AnalyzeBand({{100, {rf::Cplx(-1, 0), rf::Cplx(0, 0), rf::Cplx(0, 0), rf::Cplx(-1, 0)}}}, rf::Cplx(0, 0), 50);
    // S11 = S22 = −1 has no Y matrix, so the point has no μ and forms an unstable run of its own.
    EXPECT_FALSE(shorted.minMu);
    EXPECT_EQ(shorted.unstableRangesMHz.size(), 1U);

    // The admittance is taken at each point's own frequency; a frequency without one counts as unstable.
    const BandStability perPoint = AnalyzeBand(
        {{600, stable}, {900, stable}},
        [](double fMHz) { return fMHz == 600 ? std::optional<rf::Cplx>(rf::Cplx(1.0 / 1000, 0)) : std::nullopt; }, 50);
    EXPECT_EQ(perPoint.minMu, one.minMu);
    EXPECT_EQ(perPoint.atMHz, 600);
    // Only 900 MHz is reported, because it has no admittance; 600 MHz carries the same μ as the
    // single-point case above.
    EXPECT_EQ(perPoint.unstableRangesMHz, (std::vector<std::pair<double, double>>{{900, 900}}));
}

}  // namespace
}  // namespace adatta::stability
