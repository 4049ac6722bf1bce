#pragma once

// Circles of the Γ planes, referred to the same real Z0 as the S-parameters.
//   Load plane, |Γin| < 1:    (|S22|² − |Δ|²)·|ΓL|² − 2·Re(C2·ΓL) + 1 − |S11|² > 0
//   Source plane, |Γout| < 1: (|S11|² − |Δ|²)·|ΓS|² − 2·Re(C1·ΓS) + 1 − |S22|² > 0
// so CL = C2*/(|S22|² − |Δ|²), rL = |S12·S21|/||S22|² − |Δ|²|, and the inside is stable exactly when
// |S22| < |Δ| (the source side likewise with S11), whatever |S11| and |S22| are. With |S22| = |Δ| the
// boundary is the straight line Re(C2·ΓL) = (1 − |S11|²)/2.
//   Available gain (source plane), ga = Ga/|S21|²:
//     ca = ga·C1*/(1 + ga·(|S11|² − |Δ|²)),
//     ra = √(1 − 2K|S12·S21|·ga + |S12·S21|²·ga²)/|1 + ga·(|S11|² − |Δ|²)|, with
//     2K|S12·S21| = 1 − |S11|² − |S22|² + |Δ|² so that a unilateral device needs no K.
//   Operating power gain (load plane): the same with C2 and |S22|.
//   Noise, F linear >= Fmin, rn = Rn/Z0:
//     F(ΓS) = Fmin + 4·rn·|ΓS − Γopt|²/((1 − |ΓS|²)·|1 + Γopt|²)
//     N = (F − Fmin)·|1 + Γopt|²/(4·rn), centre Γopt/(1 + N), radius √(N·(N + 1 − |Γopt|²))/(1 + N)

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "engine/Stability.h"

namespace adatta::stability {

// A plain circle of the Γ plane.
struct GammaCircle {
    rf::Cplx center;
    double radius = 0;
};

// Where the terminations of one port keep the other port's reflection below 1.
struct StabilityRegion {
    enum class Shape {
        kCircle,  // boundary is `circle`
        kLine,    // boundary is the straight line Re(conj(normal)·Γ) = offset
        kNone,    // no boundary: every termination is stable, or none (`stableEverywhere`)
    };
    Shape shape = Shape::kNone;
    GammaCircle circle;
    bool stableInside = false;  // for a circle; false for a line, whose stable side follows
    rf::Cplx normal;
    double offset = 0;
    // For a line: the stable side is Re(conj(normal)·Γ) < offset. For kNone: whether all is stable.
    bool stableEverywhere = false;

    // Whether a termination Γ lies on the stable side; a point on the boundary is not stable.
    [[nodiscard]] bool IsStable(rf::Cplx gamma) const;
};

[[nodiscard]] StabilityRegion LoadStabilityRegion(const rf::TwoPort& s);
[[nodiscard]] StabilityRegion SourceStabilityRegion(const rf::TwoPort& s);

// Source-plane circle of constant available gain (linear). Empty when the gain cannot be reached
// (above MAG for a stable device) or when the circle degenerates into a line or leaves the doubles.
[[nodiscard]] std::optional<GammaCircle> AvailableGainCircle(const rf::TwoPort& s, double gain);
// Load-plane circle of constant operating power gain (linear), with the same empty cases.
[[nodiscard]] std::optional<GammaCircle> OperatingGainCircle(const rf::TwoPort& s, double gain);

// The noise parameters of a transistor at one frequency.
struct NoiseParams {
    double nfMinDb = 0;
    rf::Cplx gammaOpt;
    double rn = 0;  // equivalent noise resistance [ohm]
    double z0 = 50;
};

// Noise figure in dB of the device fed from ΓS; empty outside the unit circle or for parameters that
// describe no device (Rn or Z0 not positive, Γopt = −1).
[[nodiscard]] std::optional<double> NoiseFigureDb(const NoiseParams& p, rf::Cplx gammaS);

// Source-plane circle of constant noise figure (dB); empty below NFmin or for such parameters.
[[nodiscard]] std::optional<GammaCircle> NoiseCircle(const NoiseParams& p, double nfDb);

// Noise figure steps above NFmin the window draws, in dB.
inline constexpr double kNoiseCircleStepsDb[] = {0.25, 0.5, 1.0, 2.0};

// One frequency of a measured band.
struct BandPoint {
    double fMHz = 0;
    rf::TwoPort s;  // at the z0 the band is analysed at
};

struct BandStability {
    std::optional<double> minMu;  // empty when no frequency has a μ
    double atMHz = 0;
    // Runs of consecutive frequencies where μ <= 1 (or has no value), each [first, last] in MHz.
    std::vector<std::pair<double, double>> unstableRangesMHz;
};

// The admittance between the device's ports at a frequency in MHz; empty where it has no value.
using BandFeedback = std::function<std::optional<rf::Cplx>(double fMHz)>;

// μ over the band for the device with the feedback admittance yf(f) added at each frequency; a frequency
// without an admittance, or whose S-parameters cannot be converted, counts as potentially unstable.
[[nodiscard]] BandStability AnalyzeBand(const std::vector<BandPoint>& band, const BandFeedback& yf, double z0);
// The same admittance at every frequency.
[[nodiscard]] BandStability AnalyzeBand(const std::vector<BandPoint>& band, rf::Cplx yf, double z0);

// S-parameters of the device with the admittance yf between input and output, both at the reference z0 on
// both ports (YByCayley, WithFeedback, SByCayley); empty when a conversion has no result.
[[nodiscard]] std::optional<rf::TwoPort> AddFeedback(const rf::TwoPort& s, rf::Cplx yf, double z0);

}  // namespace adatta::stability
