#pragma once

#include "engine/Constants.h"
#include "engine/DesignState.h"

namespace adatta::bench {

struct Transistor {
    double mag11, deg11, mag21, deg21, mag12, deg12, mag22, deg22;
};

// The input window's values at start.
inline constexpr Transistor kDefaults{0.06, -146.3, 6.02, 84, 0.06, 70.7, 0.57, -19.2};

// A transistor whose match never repeats an iterate: every one of the iterations runs.
inline constexpr Transistor kUnsettled{0.14, -142.2, 4.55, 78.0, 0.07, 76.3, 0.66, -31.0};

// The record as the match command leaves it before the analysis.
inline DesignState Inputs(const Transistor& t, double rfKiloOhm, double fMHz) {
    DesignState s;
    const double mag[4] = {t.mag11, t.mag12, t.mag21, t.mag22};
    const double deg[4] = {t.deg11, t.deg12, t.deg21, t.deg22};
    for (int k = 0; k < 4; ++k) {
        s.Smag[k] = mag[k];
        s.Sphase[k] = deg[k] * kPi / 180;
    }
    s.RE = 50;
    s.RL = 50;
    s.Ro = 50;
    s.fMHz = fMHz;
    s.Yf = {rfKiloOhm > 0 ? 0.001 / rfKiloOhm : 0.0, 0.0};
    return s;
}

}  // namespace adatta::bench
