#pragma once

// Stability and gain figures of a two-port given by its S-parameters at one real reference.
//   Δ = S11·S22 − S12·S21
//   K = (1 − |S11|² − |S22|² + |Δ|²) / (2·|S12·S21|)
//   B1 = 1 + |S11|² − |S22|² − |Δ|²,  B2 = 1 + |S22|² − |S11|² − |Δ|²
//   C1 = S11 − Δ·S22*,  C2 = S22 − Δ·S11*
//   μ  = (1 − |S11|²) / (|C2| + |S12·S21|)   (load side, Edwards–Sinsky)
//   μ′ = (1 − |S22|²) / (|C1| + |S12·S21|)   (source side)
//   MSG = |S21| / |S12|,  MAG = MSG·(K − √(K² − 1)) when unconditionally stable
//   with S12·S21 = 0: MAG = GTU,max = |S21|² / ((1 − |S11|²)(1 − |S22|²)), reached with ΓMS = S11*, ΓML = S22*
//   U = |S11·S12·S21·S22| / ((1 − |S11|²)(1 − |S22|²))
//   ΓMS = (B1 − sgn(B1)·√(B1² − 4|C1|²)) / (2·C1), ΓML likewise with B2, C2
// Y ↔ S are the two-port type's YByCayley and SByCayley; a feedback admittance Yf between input and
// output is its WithFeedback.
//
// A figure that does not exist for the given device (K of a unilateral device, MAG of a potentially
// unstable one) or that leaves the double range is empty, never NaN or infinite.

#include <optional>

#include "engine/Scattering.h"

namespace adatta::stability {

// S12·S21 = 0 is decided first (then stable exactly when |S11| < 1 and |S22| < 1); otherwise μ > 1,
// which is K > 1 and |Δ| < 1 in one test whose denominator cannot vanish.
[[nodiscard]] bool IsUnconditionallyStable(const rf::TwoPort& s);

struct Figures {
    std::optional<rf::Cplx> delta;
    std::optional<double> deltaMag;
    std::optional<double> K;  // empty when S12·S21 = 0
    // S12 = 0 with S21 != 0: K has no value because it is infinite, of the sign of its numerator
    // (1 − |S11|²)(1 − |S22|²): +1 or −1, 0 where that is 0 and K is 0/0.
    bool unilateral = false;
    int unilateralKSign = 0;
    std::optional<double> B1;
    std::optional<double> B2;
    std::optional<double> mu;
    std::optional<double> muPrime;
    std::optional<double> MSG;  // linear; empty when S12 = 0
    std::optional<double> MAG;  // linear; only when unconditionally stable and S21 != 0
    std::optional<double> U;    // empty when |S11| or |S22| is 1
    bool unconditionallyStable = false;
    std::optional<rf::Cplx> gammaMS;  // only when unconditionally stable
    std::optional<rf::Cplx> gammaML;
};

[[nodiscard]] Figures Analyze(const rf::TwoPort& s);

// K and μ alone, exactly as Analyze gives them: a long sweep needs no more at each point.
struct KMu {
    std::optional<double> K;
    std::optional<double> mu;
};
[[nodiscard]] KMu KAndMu(const rf::TwoPort& s);

// 10·log10 of a positive linear power ratio; empty otherwise.
[[nodiscard]] std::optional<double> ToDecibels(std::optional<double> linear);

}  // namespace adatta::stability
