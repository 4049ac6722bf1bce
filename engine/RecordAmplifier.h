#pragma once

// The design record as the amplifier model sees it: what the match asks each port's network to present,
// the networks the record was designed with, the typed transistor and the feedback element.

#include <vector>

#include "engine/Amplifier.h"
#include "engine/DesignState.h"
#include "engine/Feedback.h"
#include "engine/Topology.h"

namespace adatta::rf {

// Yin* from RE and Yo* from RL at f0, from a record the match has just left: the verification writes
// its own Yin and Yo over the match's.
[[nodiscard]] PortTarget InputTarget(const DesignState& matched);
[[nodiscard]] PortTarget OutputTarget(const DesignState& matched);
// Zos, kvs and kva.
[[nodiscard]] TopologyParameters LineParameters(const DesignState& record);

// The record's own networks (stub-quarter), with its numbers: the transformer of Zoin or Zoout,
// lambdaQuarter long at kva, 90 degrees at f0, then the shorted stub of Zos, LsIn or LsOut long at kvs,
// Ls * beta at f0.
[[nodiscard]] Network InputNetwork(const DesignState& designed);
[[nodiscard]] Network OutputNetwork(const DesignState& designed);

// The typed S at Ro on both ports.
[[nodiscard]] TwoPort TypedS(const DesignState& record);

// The feedback element's parts: Rf, with Lf or Cf in series when selected; none without feedback.
[[nodiscard]] std::vector<Part> FeedbackParts(const DesignState& record);

// The admittance of a feedback element over frequency: constant for a resistor (or none), the series
// element's at each frequency otherwise, and exactly yfAtF0, the match's own, at f0. Where the element's
// arithmetic faults the admittance is not finite, so that point has no values.
[[nodiscard]] FeedbackBranch::Admittance FeedbackOverFrequency(const FeedbackElement& element, double f0MHz,
                                                               Cplx yfAtF0);

// The record's feedback element: its parts, held at the record's Yf when that is the same at every
// frequency, else with the admittance FeedbackOverFrequency gives.
[[nodiscard]] FeedbackBranch FeedbackOf(const DesignState& designed);

// The amplifier of a designed record: its networks, its transistor held at the typed S and its feedback
// element (FeedbackOf).
[[nodiscard]] Amplifier HeldAmplifier(const DesignState& designed);

}  // namespace adatta::rf
