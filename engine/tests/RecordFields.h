/*
 * Turns a DesignState into a flat list of named 64-bit patterns so that tests can compare whole
 * records bit for bit. Each double is stored as its raw bits, each Complex as two entries with
 * ".re" and ".im", and the two integer fields as their converted values. The comparison pairs
 * entries by position, so the order here and the count must match the recorded runs.
 */
#pragma once

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/DesignState.h"

namespace adatta::test {

// One entry per number: the name is only for failure messages, and the bits are the compared
// value.
struct Field {
    std::string name;
    std::uint64_t bits;
};

// Every number of the record, in declaration order; -0 and +0 differ here, as they should.
inline std::vector<Field> Fields(const DesignState& s) {
    std::vector<Field> out;
    const auto real = [&out](const std::string& name, double x) {
        // bit_cast keeps the sign of zero and NaN payloads, so values that compare equal as
        // doubles can still differ here.
        out.push_back({name, std::bit_cast<std::uint64_t>(x)});
    };
    const auto complex = [&real](const std::string& name, const Complex& z) {
        real(name + ".re", z.re);
        real(name + ".im", z.im);
    };
    // The magnitude and phase of each of the four S entries alternate: Smag0, Sphase0, Smag1, and
    // so on.
    for (int k = 0; k < 4; ++k) {
        real("Smag" + std::to_string(k), s.Smag[k]);
        real("Sphase" + std::to_string(k), s.Sphase[k]);
    }
    real("RE", s.RE);
    real("RL", s.RL);
    real("Ro", s.Ro);
    real("fMHz", s.fMHz);
    complex("Yf", s.Yf);
    complex("S11", s.S11);
    complex("S12", s.S12);
    complex("S21", s.S21);
    complex("S22", s.S22);
    complex("deltaS", s.deltaS);
    complex("denS", s.denS);
    complex("Y11", s.Y11);
    complex("Y12", s.Y12);
    complex("Y21", s.Y21);
    complex("Y22", s.Y22);
    complex("Yin", s.Yin);
    complex("Yo", s.Yo);
    complex("Zi", s.Zi);
    complex("Zo", s.Zo);
    complex("YinCheck", s.YinCheck);
    complex("YoCheck", s.YoCheck);
    complex("ZiCheck", s.ZiCheck);
    complex("ZoCheck", s.ZoCheck);
    // Converted as an integer rather than bit_cast, unlike the doubles.
    out.push_back({"matchRound", static_cast<std::uint64_t>(s.matchRound)});
    complex("Av", s.Av);
    real("PoPi", s.PoPi);
    real("Zos", s.Zos);
    real("kvs", s.kvs);
    real("kva", s.kva);
    real("RfShown", s.RfShown);
    real("Zoin", s.Zoin);
    real("Zoout", s.Zoout);
    real("lambdaQuarter", s.lambdaQuarter);
    real("beta", s.beta);
    real("stubInArg", s.stubInArg);
    real("stubOutArg", s.stubOutArg);
    real("LsIn", s.LsIn);
    real("LsOut", s.LsOut);
    complex("YLoadSeen", s.YLoadSeen);
    complex("YSourceSeen", s.YSourceSeen);
    complex("Zitot", s.Zitot);
    complex("Zotot", s.Zotot);
    out.push_back({"fieldError", static_cast<std::uint64_t>(s.fieldError)});
    // This count sets the size of the recorded bits array, so adding a field means recording
    // again.
    return out;
}

}  // namespace adatta::test
