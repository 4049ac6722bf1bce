#pragma once

#include "engine/DesignState.h"

namespace adatta {

// S to Y conversion of the bare transistor (feedback not included).
void ConvertSToY(DesignState& s);

// Simultaneous conjugate match with the feedback admittance: 100001 fixed-point iterations, then the
// check pass. Starts from Gi = -1e-7 and Bi = 0 whatever the record holds, so a run depends on its
// inputs only. Once the iterates repeat, the rounds left are not run: the record is left exactly as
// all of them would leave it.
void SolveConjugateMatch(DesignState& s);

// Zi = 1/Yin, Zo = 1/Yo.
void ComputeMatchImpedances(DesignState& s);

// Av and PoPi of an accepted match.
void ComputePowerGain(DesignState& s);

namespace internal {

enum class Rounds { UntilRepeated, All };

// The match with a choice of rounds; Rounds::All runs every one of them, as the tests' reference.
void SolveConjugateMatch(DesignState& s, Rounds rounds);

}  // namespace internal

}  // namespace adatta
