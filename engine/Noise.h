#pragma once

// The noise of a two-port as noise parameters and as a chain-form correlation matrix (Hillbrand and
// Russer), the transistor with its feedback element as one noisy two-port, and the noise figure of a
// source. Matrices are in units of k T0 with C_Y = 2 Re Y for a passive two-port at T0 = 290 K, as
// PassiveNoise gives them; the source's own noise is then 2 Gs.
//
//   parameters -> chain:   C_A = 2 [[Rn, (Fmin - 1)/2 - Rn Yopt*], [(Fmin - 1)/2 - Rn Yopt, Rn |Yopt|^2]],
//                          Yopt = (1/R0)(1 - Γopt)/(1 + Γopt)
//   chain -> parameters:   Rn = C11/2, Bopt = Im C12 / C11, Gopt = sqrt(C22/C11 - Bopt^2),
//                          Fmin = 1 + Re C12 + C11 Gopt  (C11 = 0: Rn = 0, Fmin = 1 + Re C12, no Γopt)
//   noise factor:          F(Ys) = 1 + (C22 + |Ys|^2 C11 + 2 Re(Ys C12)) / (2 Gs)
//   change of form:        C' = T C T^H;  chain -> admittance T = [[-Y11, 1], [-Y21, 0]],
//                          admittance -> chain T = [[0, B], [1, D]]
//   in parallel:           C_Y = C_Y1 + C_Y2;  the element Yf between the ports: 2 Re(Yf) [[1, -1], [-1, 1]]
//   in cascade:            C_A = C_A1 + M1 C_A2 M1^H,  M1 the first two-port's ABCD
//   by reflections:        F(Γs) = Fmin + 4 rn |Γs - Γopt|^2 / ((1 - |Γs|^2) |1 + Γopt|^2), rn = Rn/R0
//
// The feedback element's noise is that of its real part: with ideal inductors and capacitors, the
// resistor's alone.

#include <functional>
#include <optional>

#include "engine/Elements.h"
#include "engine/Scattering.h"
#include "engine/StabilityCircles.h"

namespace adatta::rf {

// Noise parameters of a two-port at one frequency, referred to its input.
struct NoiseParameters {
    double nfMinDb = 0.0;
    // At referenceOhm. Read only when rnOhm > 0: with Rn = 0 every source gives NFmin and there is no
    // optimum, so a figure worked out here leaves it empty.
    std::optional<Cplx> gammaOpt;
    double rnOhm = 0.0;
    double referenceOhm = 50.0;
};

// The chain correlation matrix of the parameters; empty for parameters that describe no two-port: NFmin
// below 0 dB, Rn negative, Rn > 0 without a Γopt on or inside the unit circle or with Γopt = -1, a reference
// that is not positive, a value that is not finite.
[[nodiscard]] std::optional<ChainNoise> ChainOf(const NoiseParameters& p);

// The noise parameters of a chain correlation matrix, Γopt at referenceOhm; empty where no source
// admittance minimises the noise (a matrix no real two-port has) or a value leaves the doubles.
[[nodiscard]] std::optional<NoiseParameters> ParametersOf(const ChainNoise& c, double referenceOhm);

// The noise factor (linear) of the two-port fed from a source of admittance ys; empty unless Re ys > 0
// and the result is finite.
[[nodiscard]] std::optional<double> NoiseFactor(const ChainNoise& c, Cplx ys);

// The first two-port's noise and the second's, referred to the first's input through its ABCD.
[[nodiscard]] ChainNoise Cascade(const ChainNoise& first, const Abcd& firstAbcd, const ChainNoise& second);

// A two-port with its noise: its ABCD and its chain correlation matrix.
struct NoisyTwoPort {
    Abcd abcd;
    ChainNoise noise;
};

// The transistor, its S at s.reference[0] on both ports, with the admittance yf between its ports and
// that admittance's thermal noise. The ABCD is the response's (TransistorAbcd). Empty when the
// parameters describe no two-port, S has no Y or the whole no ABCD, or a value is not finite.
[[nodiscard]] std::optional<NoisyTwoPort> TransistorWithFeedback(const TwoPort& s, Cplx yf, const NoiseParameters& p);

// Admittance and reflection at a real reference.
[[nodiscard]] Cplx AdmittanceOf(Cplx gamma, double referenceOhm);
[[nodiscard]] Cplx ReflectionOf(Cplx admittance, double referenceOhm);

// NF(Γs) in dB by the reflection formula (NFmin for every Γs when Rn = 0); empty outside the unit
// circle or for parameters ChainOf refuses.
[[nodiscard]] std::optional<double> NoiseFigureDb(const NoiseParameters& p, Cplx gammaS);
// The same in dB of a noise factor: empty when it is not positive.
[[nodiscard]] std::optional<double> FactorToDb(std::optional<double> factor);

// The circle of constant NF (dB) in the source plane: N = (F - Fmin)|1 + Γopt|^2 / (4 rn), centre
// Γopt/(N + 1), radius sqrt(N (N + 1 - |Γopt|^2))/(N + 1). Empty below NFmin, with Rn = 0 (no circle:
// the NF is the same everywhere) or for parameters ChainOf refuses.
[[nodiscard]] std::optional<stability::GammaCircle> NoiseFigureCircle(const NoiseParameters& p, double nfDb);

// A transistor's noise parameters over frequency: typed and held at every frequency, or given by a
// function (a file's noise block, interpolated, empty outside its range), or none at all.
class TransistorNoise {
public:
    using Source = std::function<std::optional<NoiseParameters>(double fMHz)>;

    TransistorNoise() = default;
    [[nodiscard]] static TransistorNoise Held(const NoiseParameters& p);
    [[nodiscard]] static TransistorNoise Of(Source source);

    [[nodiscard]] std::optional<NoiseParameters> At(double fMHz) const {
        if (m_held) {
            return m_held;
        }
        return m_source ? m_source(fMHz) : std::nullopt;
    }
    [[nodiscard]] bool HeldConstant() const { return m_held.has_value(); }
    [[nodiscard]] bool Known() const { return m_held.has_value() || static_cast<bool>(m_source); }

private:
    std::optional<NoiseParameters> m_held;
    Source m_source;
};

}  // namespace adatta::rf
