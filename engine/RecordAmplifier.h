#pragma once

// The design record as the amplifier model sees it: what the match asks each port's network to present,
// the networks the record was designed with, the typed transistor and the feedback element.

#include <vector>

#include "engine/Amplifier.h"
#include "engine/DesignState.h"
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

// The amplifier of a designed record: its networks, its transistor held at the typed S and its feedback
// element held at the record's Yf.
[[nodiscard]] Amplifier HeldAmplifier(const DesignState& designed);

}  // namespace adatta::rf
