#pragma once

// The source reflection chosen on the noise–gain trade-off at f0, for the transistor with its feedback
// element: S at Ro on both ports, its noise as one two-port (Noise.h).
//
//   Γout(Γs) = S22 + S12 S21 Γs / (1 − S11 Γs),   Γin(ΓL) = S11 + S12 S21 ΓL / (1 − S22 ΓL)
//   GA(Γs)   = |S21|² (1 − |Γs|²) / (|1 − S11 Γs|² (1 − |Γout|²))
//   GT       = (1 − |Γs|²) |S21|² (1 − |ΓL|²) / |(1 − S11 Γs)(1 − S22 ΓL) − S12 S21 Γs ΓL|²
//   VSWR     = (1 + |Γa|) / (1 − |Γa|),  |Γa| = |(Γin − Γs*) / (1 − Γin Γs)| at the input,
//              |(Γout − ΓL*) / (1 − Γout ΓL)| at the output
//   the load ΓL = Γout(Γs)*, but for the conjugate match, whose ΓMS and ΓML are given
//   accepted when |Γout(Γs)| <= 0.95 and |Γin(ΓL)| <= 0.95
//   targets  Ys = (1/Ro)(1 − Γs)/(1 + Γs) from RE, YL likewise from RL
//
// A target noise figure takes the Γs of its circle with the highest GA among the accepted ones: the
// circle sampled at 1440 points, then the best one refined by golden section over the arc to either side
// of it (the boundary of the accepted part included).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Amplifier.h"
#include "engine/Noise.h"
#include "engine/StabilityCircles.h"
#include "engine/Topology.h"

namespace adatta::rf {

inline constexpr double kOscillationMargin = 0.95;

// NFmin plus these, in dB: the noise figure circles drawn and reported.
inline constexpr double kNoiseFigureStepsDb[] = {0.1, 0.25, 0.5, 1.0, 2.0};
// GA(Γopt) plus these, in dB: the available-gain circles.
inline constexpr double kAvailableGainStepsDb[] = {0.0, 1.0, 2.0};

inline constexpr std::string_view kTargetBelowMinimum =
    "La cifra di rumore richiesta è inferiore a NFmin del transistor con la reazione: nessun Γs la dà.";
inline constexpr std::string_view kNoOptimum =
    "Con Rn = 0 la cifra di rumore vale NFmin per ogni Γs: Γopt non esiste e non ci sono cerchi di rumore.";
inline constexpr std::string_view kNoNoiseParameters =
    "I dati di rumore non danno NFmin, Γopt e Rn del transistor con la reazione: non descrivono un "
    "dispositivo reale.";
inline constexpr std::string_view kSourceOutside = "Γs deve stare dentro la carta di Smith (|Γs| < 1).";

// The transistor with its feedback element at one frequency.
struct LowNoiseDevice {
    double fMHz = 0.0;
    double referenceOhm = 50.0;  // Ro
    TwoPort s;                   // with the feedback element, at Ro on both ports
    NoisyTwoPort noisy;
    // Of the transistor with its feedback; empty where no source minimises the noise (ParametersOf).
    std::optional<NoiseParameters> parameters;
};

// Empty when the parameters describe no two-port or the transistor has no S with the element.
[[nodiscard]] std::optional<LowNoiseDevice> MakeLowNoiseDevice(const TwoPort& s, Cplx yf, const NoiseParameters& p,
                                                               double fMHz);
// The amplifier's transistor and feedback element at fMHz with the noise there; empty also where either
// has no value at that frequency.
[[nodiscard]] std::optional<LowNoiseDevice> MakeLowNoiseDevice(const Amplifier& amp, const TransistorNoise& noise,
                                                               double fMHz);

[[nodiscard]] std::optional<Cplx> GammaOut(const TwoPort& s, Cplx gammaS);
[[nodiscard]] std::optional<Cplx> GammaIn(const TwoPort& s, Cplx gammaL);
// Linear; empty unless |Γs| < 1 and |Γout(Γs)| < 1.
[[nodiscard]] std::optional<double> AvailableGain(const TwoPort& s, Cplx gammaS);
// Linear; empty unless |Γs| < 1 and |ΓL| < 1.
[[nodiscard]] std::optional<double> TransducerGain(const TwoPort& s, Cplx gammaS, Cplx gammaL);
// The VSWR of a port of reflection gammaPort terminated in gammaTermination; empty when |Γa| >= 1.
[[nodiscard]] std::optional<double> MismatchVswr(Cplx gammaPort, Cplx gammaTermination);

// What a Γs gives: the cursor's readout and the design's figures.
struct SourceReadout {
    Cplx gammaS;
    std::optional<Cplx> gammaL;
    std::optional<Cplx> gammaOut;  // Γout(Γs)
    std::optional<Cplx> gammaIn;   // Γin(ΓL)
    std::optional<double> nfDb;    // of the transistor with its feedback at Γs
    std::optional<double> gaDb;
    std::optional<double> gtDb;
    std::optional<double> inputVswr;
    std::optional<double> outputVswr;
    bool inputStable = false;   // |Γin| <= 0.95
    bool outputStable = false;  // |Γout| <= 0.95

    [[nodiscard]] bool Stable() const { return inputStable && outputStable; }
};

// With ΓL = Γout(Γs)*.
[[nodiscard]] SourceReadout Readout(const LowNoiseDevice& device, Cplx gammaS);
[[nodiscard]] SourceReadout Readout(const LowNoiseDevice& device, Cplx gammaS, Cplx gammaL);

// The side that could oscillate, named ("ingresso", "uscita"); empty when the readout is stable.
[[nodiscard]] std::string OscillationMessage(const SourceReadout& readout);

enum class NoiseGoal : std::uint8_t {
    MaximumGain,        // the conjugate match's ΓMS and ΓML, given
    MinimumNoise,       // Γs = Γopt
    TargetNoiseFigure,  // the highest GA on the circle of targetNfDb
    ChosenSource,       // a Γs the user picks
};

struct NoiseGoalChoice {
    NoiseGoal goal = NoiseGoal::MaximumGain;
    double targetNfDb = 0.0;  // TargetNoiseFigure
    Cplx gammaS;              // ChosenSource; MaximumGain: ΓMS
    Cplx gammaL;              // MaximumGain: ΓML

    [[nodiscard]] static NoiseGoalChoice MaximumGain(Cplx gammaMS, Cplx gammaML) {
        return {NoiseGoal::MaximumGain, 0.0, gammaMS, gammaML};
    }
    [[nodiscard]] static NoiseGoalChoice MinimumNoise() { return {NoiseGoal::MinimumNoise, 0.0, {}, {}}; }
    [[nodiscard]] static NoiseGoalChoice TargetNoiseFigure(double nfDb) {
        return {NoiseGoal::TargetNoiseFigure, nfDb, {}, {}};
    }
    [[nodiscard]] static NoiseGoalChoice ChosenSource(Cplx gammaS) {
        return {NoiseGoal::ChosenSource, 0.0, gammaS, {}};
    }
};

struct NoiseDesign {
    bool accepted = false;
    std::string message;              // why not, in the program's language; empty when accepted
    std::optional<SourceReadout> at;  // at the Γs of the goal; empty when the goal gives none
    // What the networks must present to the transistor, from RE and RL: whenever Γs and ΓL lie inside
    // the unit circle, accepted or not.
    std::optional<PortTarget> input;
    std::optional<PortTarget> output;
};

[[nodiscard]] NoiseDesign DesignForNoise(const LowNoiseDevice& device, const NoiseGoalChoice& choice, double reOhm,
                                         double rlOhm);

struct NoiseFigureCircleAt {
    double nfDb = 0.0;
    stability::GammaCircle circle;
};
struct GainCircleAt {
    double gaDb = 0.0;
    stability::GammaCircle circle;
};

// At NFmin + kNoiseFigureStepsDb of the transistor with its feedback; none without its parameters or
// with Rn = 0.
[[nodiscard]] std::vector<NoiseFigureCircleAt> NoiseFigureCircles(const LowNoiseDevice& device);
// At GA(Γopt) + kAvailableGainStepsDb, those gains that have a circle; none without Γopt or GA(Γopt).
[[nodiscard]] std::vector<GainCircleAt> AvailableGainCircles(const LowNoiseDevice& device);

}  // namespace adatta::rf
