#pragma once

// The frequency response of an amplifier (rf::Amplifier, whatever its networks), and the figures read
// from it:
//
//   GT = |S21|^2,  RL = -20 log10 |S|,  VSWR = (1 + |S|) / (1 - |S|),  K and mu of the stability figures
//
// A figure that does not exist at a point (a divide by zero, or a point without finite S) is empty.

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "engine/Amplifier.h"
#include "engine/Microstrip.h"
#include "engine/Scattering.h"
#include "engine/SharedWork.h"

namespace adatta::response {

// The whole amplifier at one frequency, referred to RE at port 1 and RL at port 2. The figures that
// do not exist at a point are empty; valid is false when the amplifier has no finite S there.
struct ResponsePoint {
    double fMHz = 0.0;
    bool valid = false;
    // Whether gammaIn and gammaOut exist: kept beside `valid`, where they take no room.
    bool hasGammaIn = false;
    bool hasGammaOut = false;
    rf::TwoPort s;
    std::optional<double> gainDb;              // GT = |S21|^2
    std::optional<double> inputReturnLossDb;   // -20 log10 |S11|, empty where |S11| = 0
    std::optional<double> outputReturnLossDb;  // likewise with S22
    std::optional<double> inputVswr;           // empty where |S11| >= 1
    std::optional<double> outputVswr;
    std::optional<double> k;
    std::optional<double> mu;
    // |Γin| and |Γout| of the transistor with its feedback between the networks (rf::PortReflections).
    // Plain doubles with their flags above, so that a long sweep grows by two doubles a point: read them
    // through GammaInMag() and GammaOutMag().
    double gammaIn = 0.0;
    double gammaOut = 0.0;

    [[nodiscard]] std::optional<double> GammaInMag() const {
        return hasGammaIn ? std::optional<double>(gammaIn) : std::nullopt;
    }
    [[nodiscard]] std::optional<double> GammaOutMag() const {
        return hasGammaOut ? std::optional<double>(gammaOut) : std::nullopt;
    }
    void SetReflections(const rf::PortReflections& r);
    // The side could oscillate here: its |Γ| reaches 1, or the amplifier has S but the side's |Γ| has no
    // value (a pole, beyond any bound).
    [[nodiscard]] bool InputReachesOne() const { return valid && (!hasGammaIn || gammaIn >= 1.0); }
    [[nodiscard]] bool OutputReachesOne() const { return valid && (!hasGammaOut || gammaOut >= 1.0); }
};

// The figures of the amplifier's S at fMHz; none without S. The reflections at the transistor's ports
// are left for SetReflections.
[[nodiscard]] ResponsePoint PointOf(double fMHz, const std::optional<rf::TwoPort>& s);
[[nodiscard]] ResponsePoint Evaluate(const rf::Amplifier& amp, double fMHz);

enum class SweepScale { Linear, Logarithmic };

struct SweepPlan {
    double startMHz = 0.0;
    double stopMHz = 0.0;
    std::size_t points = 0;
    SweepScale scale = SweepScale::Linear;
};

// 0 < start < stop, points >= 2, everything finite.
[[nodiscard]] bool IsValidPlan(const SweepPlan& plan);
// The plan's frequencies; the last is exactly stop. Empty for an invalid plan.
[[nodiscard]] std::vector<double> Frequencies(const SweepPlan& plan);

struct Band {
    double loMHz = 0.0;
    double hiMHz = 0.0;
};

// Where the amplifier could oscillate: a run of consecutive sweep points whose side reaches 1
// (ResponsePoint::InputReachesOne, OutputReachesOne), from its first point to its last.
enum class Side { Input, Output };
struct RiskRange {
    Side side = Side::Input;
    double fromMHz = 0.0;
    double toMHz = 0.0;

    bool operator==(const RiskRange&) const = default;
};

struct Figures {
    std::optional<double> gainAtF0Db;
    std::optional<Band> gain1Db;
    std::optional<Band> gain3Db;
    std::optional<Band> inputRl10Db;
    std::optional<Band> outputRl10Db;
    std::optional<double> rippleDb;  // highest minus lowest GT of the sweep points inside the -3 dB band
    // Highest minus lowest GT of every sweep point that has one: the gain's flatness over the band swept.
    std::optional<double> gainFlatnessDb;
    // The input's runs in frequency order, then the output's; empty when no point reaches 1.
    std::vector<RiskRange> oscillationRisk;
};

// The bands are the contiguous stretch of sweep points around f0 meeting the criterion; each edge is
// interpolated linearly in dB between the last point in and the first point out. An edge that is
// not crossed inside the sweep leaves its band empty.
[[nodiscard]] Figures ComputeFigures(std::span<const ResponsePoint> points, double f0MHz,
                                     std::optional<double> gainAtF0Db);

// Grown unwritten: RunSweep's threads write each point first.
using Points = std::vector<ResponsePoint, UnwrittenAllocator<ResponsePoint>>;

struct Sweep {
    Points points;
    Figures figures;
    double f0MHz = 0.0;  // the input network's
    double RE = 0.0;
    double RL = 0.0;
    bool transistorHeldConstant = false;
    std::optional<microstrip::Board> board;  // the lines' board, when they are microstrip
};

[[nodiscard]] Sweep RunSweep(const rf::Amplifier& amp, const std::vector<double>& frequenciesMHz);

}  // namespace adatta::response
