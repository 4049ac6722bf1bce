#pragma once

// For the tests that hold the amplifier model against the routines the program computes with today: a
// set of completed designs, and today's amplifier of each beside the model's.

#include <gtest/gtest.h>

#include <array>
#include <complex>
#include <cstddef>
#include <optional>
#include <vector>

#include "SameBits.h"
#include "TestSupport.h"
#include "engine/Amplifier.h"
#include "engine/Constants.h"
#include "engine/NetworkDesign.h"
#include "engine/RecordAmplifier.h"
#include "engine/Response.h"
#include "engine/Scattering.h"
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

// At f0, near it, at the stubs' and transformers' resonances and far from them, and the default band.
inline std::vector<double> FrequenciesAround(double f0) {
    std::vector<double> f;
    for (const double k :
         {0.001, 0.25, 0.5, 0.8, 0.97, 0.999999, 1.0, 1.000001, 1.03, 1.37, 2.0, 3.0, 4.0, 7.3, 40.0}) {
        f.push_back(k * f0);
    }
    const std::vector<double> band = response::Frequencies({f0 / 2, 3 * f0 / 2, 401, response::SweepScale::Linear});
    f.insert(f.end(), band.begin(), band.end());
    return f;
}

// The transistor as a file would give it: five points around f0, each the typed S turned and shrunk a
// little, so that the interpolation has something to do.
inline response::TransistorTable Table(const DesignState& s) {
    response::TransistorTable table;
    const rf::Cplx typed[] = {{s.S11.re, s.S11.im}, {s.S12.re, s.S12.im}, {s.S21.re, s.S21.im}, {s.S22.re, s.S22.im}};
    for (int i = 0; i < 5; ++i) {
        const rf::Cplx turn = std::polar(1.0 - 0.03 * i, -0.2 * i);
        table.fMHz.push_back(s.fMHz * (0.6 + 0.2 * i));
        table.s.push_back({typed[0] * turn, typed[1] * turn, typed[2] * turn * turn, typed[3] * turn});
    }
    return table;
}

// The feedback element's admittance as a resistor in series with an inductor, varying with f.
inline rf::Cplx SeriesRl(double fMHz) { return 1.0 / rf::Cplx(470.0, 2.0 * kPi * fMHz * 1e6 * 22e-9); }

// Today's amplifier and the model's, with the same transistor and feedback.
struct Pair {
    const char* name;
    response::Amplifier today;
    rf::Amplifier model;
};

inline std::vector<Pair> Variants(const DesignState& s) {
    const rf::Amplifier held = rf::HeldAmplifier(s);
    std::vector<Pair> out{{"held", response::HeldAmplifier(s), held}};

    Pair table{"table", response::HeldAmplifier(s), held};
    const response::TransistorTable t = Table(s);
    table.today.transistor = [t](double f) { return response::Interpolate(t, f); };
    table.today.transistorHeldConstant = false;
    table.model.transistor = rf::Transistor::Tabulated(ToModel(t, s.Ro));
    out.push_back(table);

    Pair varying{"feedbackOverFrequency", table.today, table.model};
    varying.today.feedback = SeriesRl;
    varying.model.feedback = rf::FeedbackBranch({}, SeriesRl);
    out.push_back(varying);
    return out;
}

inline void ExpectSameResponse(const response::Amplifier& today, const rf::Amplifier& model,
                               const std::vector<double>& frequencies) {
    const std::vector<std::optional<rf::TwoPort>> swept = rf::Sweep(model, frequencies);
    ASSERT_EQ(swept.size(), frequencies.size());
    for (std::size_t i = 0; i < frequencies.size(); ++i) {
        const double f = frequencies[i];
        const response::ResponsePoint p = response::Evaluate(today, f);
        const std::optional<rf::TwoPort> s = rf::Evaluate(model, f);
        ASSERT_EQ(p.valid, s.has_value()) << f;
        ASSERT_EQ(p.valid, swept[i].has_value()) << f;
        if (s) {
            EXPECT_TRUE(SameS(p.s, *s)) << f;
            EXPECT_TRUE(SameS(p.s, *swept[i])) << f;
            EXPECT_EQ(s->reference, (std::array<double, 2>{today.lines.RE, today.lines.RL}));
        }
    }
}

}  // namespace adatta::test
