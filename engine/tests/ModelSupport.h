#pragma once

// For the tests of the amplifier model: a set of completed designs.

#include <gtest/gtest.h>

#include <vector>

#include "SameBits.h"
#include "TestSupport.h"
#include "engine/NetworkDesign.h"
#include "engine/Verification.h"

namespace adatta::test {

// The inputs of a design that completes, and the results window's line texts.
struct Design {
    const char* name;
    Transistor transistor;
    double rf = 0;  // kilo-ohm
    double fMHz = 500;
    double RE = 50;
    double RL = 50;
    double Ro = 50;
    double Zos = 60;
    double kvs = 0.547;
    double kva = 0.66;
};

inline const Design kDesigns[] = {
    {"InitialValues", kInitialValues},
    {"InitialValuesRf5", kInitialValues, 5},
    {"InitialValuesRf5REnotRL", kInitialValues, 5, 900, 75, 30},
    {"TestValuesRf5", kTestValues, 5, 1000, 50, 50, 50, 50, 1, 1},
    {"TestValuesRf1REnotRL", kTestValues, 1, 1000, 20, 110, 50, 75, 0.66, 0.8},
    {"TestValuesRf2At75", kTestValues, 2, 900, 75, 50, 75, 100, 0.7, 0.547},
    {"TestValuesWithoutFeedback", kTestValues, 0, 1000, 50, 50, 50, 35},
    {"CyclesAfter17", {0.6, -155, 3.55, 80, 0.04, -25, 0.38, -30}, 13, 2400, 50, 50, 50, 60, 0.8, 0.8},
    {"WanderingRf16", {0.31, 9, 4.43, -97, 0.27, 149, 0.46, -25}, 16, 700, 50, 25},
    {"NoReverseTransfer", {0.06, -146.3, 6.02, 84, 0, 70.7, 0.57, -19.2}, 0, 150},
    {"Bfr520At2GHz", {0.118, 176.8, 2.503, 66.4, 0.207, 68.3, 0.365, -35.2}, 0, 2000},
};

// The record as the match leaves it (the verification then writes its own Yin and Yo over the match's),
// and after the design and the verification.
struct Records {
    DesignState matched;
    DesignState designed;
};

inline Records MatchAndDesign(const Design& d) {
    DesignState s = Inputs(d.transistor, d.rf, d.fMHz);
    s.RE = d.RE;
    s.RL = d.RL;
    s.Ro = d.Ro;
    Match(s);
    s.Zos = d.Zos;
    s.kvs = d.kvs;
    s.kva = d.kva;
    Records r{s, s};
    DesignMatchingNetworks(r.designed);
    VerifyDesign(r.designed);
    return r;
}

}  // namespace adatta::test
