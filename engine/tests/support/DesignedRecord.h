#pragma once

// The record as the commands leave it, for the tests and measurements of the layers that use a design.

#include "engine/DesignState.h"
#include "engine/NetworkDesign.h"
#include "engine/TwoPort.h"
#include "engine/Verification.h"

namespace adatta::test {

// The match, on a record that holds the inputs and the feedback admittance.
inline void Match(DesignState& s) {
    ConvertSToY(s);
    SolveConjugateMatch(s);
    ComputeMatchImpedances(s);
    ComputePowerGain(s);
}

// Match, design with the results window's line texts, and verification.
[[nodiscard]] inline DesignState Designed(DesignState s, double zos, double kvs, double kva) {
    Match(s);
    s.Zos = zos;
    s.kvs = kvs;
    s.kva = kva;
    DesignMatchingNetworks(s);
    VerifyDesign(s);
    return s;
}

}  // namespace adatta::test
