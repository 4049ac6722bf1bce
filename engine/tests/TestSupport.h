#pragma once

#include <cstdio>
#include <string>

#include "engine/Constants.h"
#include "engine/DesignState.h"
#include "engine/TwoPort.h"
#include "engine/tests/support/DesignedRecord.h"

namespace adatta::test {

// A value to three significant digits, as the worked examples give them ("6.65e+01").
inline std::string Sig3(double x) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2e", x);
    return buffer;
}

struct Transistor {
    double mag11, deg11, mag21, deg21, mag12, deg12, mag22, deg22;
};

inline constexpr Transistor kInitialValues{0.06, -146.3, 6.02, 84, 0.06, 70.7, 0.57, -19.2};
inline constexpr Transistor kTestValues{0.14, -142.2, 4.55, 78.0, 0.07, 76.3, 0.66, -31.0};

// The record as the match command leaves it just before the analysis.
inline DesignState Inputs(const Transistor& t, double rfKiloOhm, double fMHz = 500) {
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
    s.feedback = rfKiloOhm > 0 ? Feedback::Rf : Feedback::None;
    s.Rf = rfKiloOhm;
    s.Yf = {rfKiloOhm > 0 ? 0.001 / rfKiloOhm : 0.0, 0.0};
    return s;
}

// A record right after an accepted match of the initial values, with the results window's lines.
inline DesignState Matched(double rfKiloOhm = 0) {
    DesignState s = Inputs(kInitialValues, rfKiloOhm);
    Match(s);
    s.Zos = 60;
    s.kvs = 0.547;
    s.kva = 0.547;
    return s;
}

}  // namespace adatta::test
