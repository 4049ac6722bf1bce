#pragma once

// What a board needs at DC around its matching networks: no DC path from the base or the collector to
// ground through a network, none to the generator or the load, and a way in for the bias at each port
// (a point that conductors - lines, inductors, resistors - join to the transistor's port and a bypass
// capacitor holds at RF ground).
//
// The parts that make it so, each capacitor the smallest E12 one whose reactance at f0 is at most 2 % of
// what it serves:
//   a shorted stub on the port's DC node      its short becomes a bypass: 2 % of the stub's Zo
//   a shunt inductor to ground on that node   a bypass below it: 2 % of w L
//   no way in for the bias on that node       a bias feed beside the transistor with its bypass:
//                                               an RF choke, the smallest E12 inductor whose reactance at
//                                               f0 is at least 10 |Z|, Z what the network presents there
//                                               (it loads the port by a tenth at most); 2 % of w L
//                                             or a quarter-wave line of 100 ohm (narrow but made on any
//                                               common board), shorted at f0 by the bypass; 2 % of 100 ohm
//   DC through the network to its termination a block in series at the termination: 2 % of R
//   a feedback element without a capacitor   a block in series with it: 2 % of its resistance
// A shunt to ground that a series capacitor keeps from the transistor (a highpass section's inductor
// beside the termination) stays grounded: it touches only the generator's or the load's side.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/Amplifier.h"
#include "engine/Elements.h"

namespace adatta::rf {

enum class BiasFeedKind : std::uint8_t { Choke, QuarterWaveLine };

inline constexpr double kBypassShare = 0.02;
inline constexpr double kChokeRatio = 10.0;
inline constexpr double kBiasLineOhm = 100.0;

struct DcChoices {
    BiasFeedKind feed = BiasFeedKind::Choke;
    std::optional<double> qL;  // of the inductors and capacitors added, at f0; none for ideal parts
    std::optional<double> qC;
    double lineKv = 1.0;  // velocity factor of a bias line (the stubs' medium)
};

// The network with the DC parts it needs, listed where they sit; `presented` is what the network
// presents to the transistor at f0. Throws ArithmeticFault where a value leaves the doubles.
[[nodiscard]] Network WithDcParts(const Network& network, const DcChoices& choices, Cplx presented);

// The feedback element's parts, with a block in series when none of them is a capacitor. Throws
// ArithmeticFault where a value leaves the doubles (no resistance to size the block by).
[[nodiscard]] std::vector<Part> WithDcBlock(std::vector<Part> feedback, double f0MHz, std::optional<double> qC);

// Where DC can go from a transistor's port through its network.
struct DcPaths {
    bool toGround = false;       // a conductor from the port to ground
    bool toTermination = false;  // a conductor from the port to the generator or the load
    bool biasWay = false;        // a bypassed point joined to the port, where the bias can come in

    [[nodiscard]] bool Safe() const { return !toGround && !toTermination && biasWay; }
};
[[nodiscard]] DcPaths DcPathsOf(const Network& network);

// Parts in series carry DC when none is a capacitor; no part at all is a wire.
[[nodiscard]] bool CarriesDc(std::span<const Part> inSeries);

// The element between the transistor's ports carries DC from base to collector (no element does not).
[[nodiscard]] bool FeedbackCarriesDc(std::span<const Part> feedback);

}  // namespace adatta::rf
