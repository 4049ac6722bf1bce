#pragma once

namespace adatta {

// The program's value of pi, used everywhere in place of a full-precision constant.
inline constexpr double kPi = 3.14159265358979;

// Fixed-point iterations of the match: the loop runs while the counter is at most this.
inline constexpr int kLastMatchRound = 100000;

// Starting input conductance of the match iteration [S].
inline constexpr double kStartGi = -1e-7;

}  // namespace adatta
