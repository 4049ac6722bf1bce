#pragma once

#include <string>

#include "engine/DesignState.h"

namespace adatta::io {

// The feedback branch between the transistor's input and output: R, L and C in series, each left out
// when zero. All zero is no feedback.
struct SpiceFeedback {
    double rOhm = 0.0;
    double lHenry = 0.0;
    double cFarad = 0.0;
};

// The record's feedback as it is built: Rf in series with Lf or Cf; a plain resistor 1/Gf otherwise,
// when there is one.
[[nodiscard]] SpiceFeedback FeedbackFromRecord(const DesignState& design);

// Index of f0 in the netlist's .ac sweep, and the number of its points.
inline constexpr int kSweepPoints = 101;
inline constexpr int kSweepIndexF0 = 50;

// An ngspice netlist of the designed amplifier, valid at f0 only: generator with RE, the input
// transformer, the shorted stubs, the transistor as a Y-parameter subcircuit, the feedback branch, the
// output transformer and RL. The control block prints Zin = v(in) / (current into the input line).
[[nodiscard]] std::string WriteSpiceNetlist(const DesignState& s, const SpiceFeedback& feedback);

}  // namespace adatta::io
