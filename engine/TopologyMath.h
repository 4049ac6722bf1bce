#pragma once

// The arithmetic that the topologies share. Every figure is at f0; a target is Y = G + jB, what the
// network must present to the transistor, from a termination R at its far end. Checked operations
// throw ArithmeticFault where a value leaves the doubles.
//
//   parts       w = 2 pi f0 1e6;  X > 0: L = X / w,  X < 0: C = -1 / (w X);
//                                 B > 0: C = B / w,  B < 0: L = -1 / (w B)
//   stubs       shorted: -j cot(t) / Zs = jB  ->  t = atan2(1, -B Zs), in (0, pi)
//               open:     j tan(t) / Zs = jB  ->  t = atan(B Zs), taken in [0, pi)
//   L section   shunt next to the transistor:  jB + 1 / (R + jX) = Y
//                 X = +-sqrt(R (1/G - R)),  B = B_Y + X / (R^2 + X^2)              (needs 1/G >= R)
//               shunt next to the termination:  jX + 1 / (1/R + jB) = 1/Y = Rs + jXs
//                 B = +-sqrt((1/R) (1/Rs - 1/R)),  X = Xs + B / (1/R^2 + B^2)        (needs Rs <= R)
//               loaded Q: that of the node between the two, |X| / R or |B| R
//   stub line   from the stub, a line of Zs and t radians to the transistor; with y = Y Zs = g + jb and
//               gR = Zs / R, the conductance at the stub is gR where
//                 (1 - |y|^2)/2 cos 2t + b sin 2t = g / gR - (1 + |y|^2)/2
//               (a circle cut by a line: two lengths, one when it touches, none when it misses), and the
//               stub then gives b_s = Im((y cos t - j sin t) / (cos t - j y sin t)) / Zs.

#include <optional>
#include <string>
#include <vector>

#include "engine/Elements.h"
#include "engine/Topology.h"

namespace adatta::rf::topology {

// w = 2 pi f 1e6, as the parts evaluate it.
[[nodiscard]] double AngularFrequency(double fMHz);

// The matching part with reactance x at fMHz: an inductor for x > 0, a capacitor for x < 0.
[[nodiscard]] Part SeriesPart(double x, double fMHz);
// The matching part to ground with susceptance b at fMHz: a capacitor for b > 0, an inductor for b < 0.
[[nodiscard]] Part ShuntPart(double b, double fMHz);

// The electrical length in (0, pi) of a shorted stub, and in [0, pi) of an open one, of impedance zs
// that gives susceptance b.
[[nodiscard]] double ShortStubRadians(double b, double zs);
[[nodiscard]] double OpenStubRadians(double b, double zs);

// A lossless line of the stubs' medium, t radians long at f0.
[[nodiscard]] LineSection IdealLine(double z0, double kv, double radians, double f0MHz);

struct LSection {
    bool shuntNextToTransistor = false;
    double x = 0.0;  // the series element's reactance [ohm]
    double b = 0.0;  // the shunt element's susceptance [S]
    double loadedQ = 0.0;
};

// Every L section that presents the target, at most two per arrangement, with elements of the signs
// asked for (x > 0 and b > 0 for the lowpass, both negative for the highpass); the one of lower loaded
// Q first, the shunt next to the transistor first where they tie.
[[nodiscard]] std::vector<LSection> LSections(const PortTarget& target, bool lowpass);

// The section's elements, from the termination.
[[nodiscard]] std::vector<Element> Elements(const LSection& section, double f0MHz);

struct StubPosition {
    double lineRadians = 0.0;  // the line from the stub to the transistor, in [0, pi)
    double stubB = 0.0;        // what the stub must give [S]
};

// The positions that make the conductance at the stub 1/R, the shorter line first; none when no length
// of line can.
[[nodiscard]] std::vector<StubPosition> StubPositions(const PortTarget& target, double zs);

// The minimum loaded Q, rounded up at the second decimal, as a message shows it.
[[nodiscard]] std::string QText(double q);

// The single-stub topologies: a stub ended as `end` (Short or Open) beside the termination, then the
// line, both of Zos at kvs; the shorter line designed, the other the alternative.
[[nodiscard]] PortDesign SingleStub(const PortTarget& target, const TopologyParameters& p, StubEnd end,
                                    const char* procedure);

// The L topologies: the section of lower loaded Q designed, the other the alternative.
[[nodiscard]] PortDesign LNetwork(const PortTarget& target, bool lowpass, const char* procedure);

// Throws ArithmeticFault when the network does not present the target at f0 to 1e-7 of its size: the
// doubles could not hold a design so close to what no network can reach.
void ExpectPresents(const Network& network, const PortTarget& target, const char* procedure);

}  // namespace adatta::rf::topology
