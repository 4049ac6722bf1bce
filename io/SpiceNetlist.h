#pragma once

#include <string>

#include "engine/Amplifier.h"
#include "engine/DesignState.h"

namespace adatta::io {

// Index of f0 in the netlist's .ac sweep, and the number of its points.
inline constexpr int kSweepPoints = 101;
inline constexpr int kSweepIndexF0 = 50;

// An ngspice netlist of the designed amplifier, valid at f0 only: generator with RE, the input network
// from the generator, the transistor as a Y-parameter subcircuit of the record's Y at f0, the feedback
// element's parts, the output network from the transistor and RL. The control block prints
// Zin = v(in) / (current into the input network).
[[nodiscard]] std::string WriteSpiceNetlist(const DesignState& s, const rf::Amplifier& amp);

}  // namespace adatta::io
