#pragma once

// The noise figure of the amplifier as its networks are (on ideal lines, on microstrip with their loss,
// with bought parts and their Q), from the generator's RE:
//
//   C_A = C_in + M_in (C_t + M_t C_out M_t^H) M_in^H,   F = NoiseFactor(C_A, 1 / RE)
//
//   C_in, C_out  PassiveNoise of each network's ABCD, the output's taken from the transistor toward the
//                load: every element is passive at T0, and the correlation matrices of passive two-ports
//                in cascade sum to that of their product, so each network counts its whole loss
//   C_t, M_t     the transistor with its feedback element (TransistorWithFeedback), which thereby sees the
//                Γs the input network really presents
//
// At each frequency the transistor's S and noise parameters are those there: a frequency without noise
// parameters (outside a file's noise block) has no noise figure. The transistor's reflections with the
// networks it sees mark where the amplifier could oscillate:
//
//   Zin = (A + B YL) / (C + D YL),  Zout = (D + B Ys) / (C + A Ys)   of the transistor with its feedback,
//   YL, Ys what the networks present (PresentedAdmittance); |Γ| >= 1 exactly when Re Z <= 0.

#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "engine/Amplifier.h"
#include "engine/Noise.h"
#include "engine/SharedWork.h"

namespace adatta::rf {

struct AmplifierNoisePoint {
    double fMHz = 0.0;
    std::optional<double> nfDb;  // the amplifier's
    // The transistor with its feedback, at Ro: loaded by the output network, and fed by the input one.
    std::optional<double> gammaInMag;
    std::optional<double> gammaOutMag;
    // |Γin| or |Γout| reaches 1, or has no value although the transistor has S here.
    bool reachesOne = false;
};

[[nodiscard]] AmplifierNoisePoint AmplifierNoiseAt(const Amplifier& amp, const TransistorNoise& noise, double fMHz);

// Grown unwritten: SweepNoise's threads write each point first.
using AmplifierNoisePoints = std::vector<AmplifierNoisePoint, UnwrittenAllocator<AmplifierNoisePoint>>;

struct AmplifierNoiseSweep {
    AmplifierNoisePoints points;
    bool noiseHeldConstant = false;  // typed noise parameters, the same at every frequency
    // Runs of consecutive frequencies that reach 1, each [first, last] in MHz.
    std::vector<std::pair<double, double>> reachesOneMHz;
};

// AmplifierNoiseAt at each frequency, the same values; a held transistor and noise with a constant
// feedback element are worked out once.
[[nodiscard]] AmplifierNoiseSweep SweepNoise(const Amplifier& amp, const TransistorNoise& noise,
                                             std::span<const double> fMHz);

}  // namespace adatta::rf
