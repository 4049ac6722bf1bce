// The whole record after a match, a design and a verification, bit for bit, against the bits recorded
// in RecordedRuns.h. Speed work on the arithmetic and the iteration must not move a single bit.
//
// To record the bits again (only when a result is meant to change):
//   ADATTA_WRITE_RECORDS=engine/tests/RecordedRuns.h build/engine/tests/adatta_engine_tests --gtest_filter='Whole*'
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "RecordFields.h"
#include "RecordedRuns.h"
#include "TestSupport.h"
#include "engine/ArithmeticFault.h"
#include "engine/NetworkDesign.h"
#include "engine/TwoPort.h"
#include "engine/Verification.h"

namespace adatta {
namespace {

struct Run {
    const char* name;
    test::Transistor transistor;
    double rf;  // kilo-ohm, 0 for no feedback
    double fMHz = 500;
    double RE = 50;
    double RL = 50;
    double Ro = 50;
    double Zos = 60;
    void (*spoil)(DesignState&) = nullptr;  // applied to the two-port model before the match
};

// Settling, cycling and wandering matches, with and without feedback, and runs that end in a fault at
// each step. "wandering" ones never repeat an iteration.
const Run kRuns[] = {
    {"InitialValues", test::kInitialValues, 0},
    {"InitialValuesRf5", test::kInitialValues, 5},
    {"InitialValuesRf5REnotRL", test::kInitialValues, 5, 900, 75, 30},
    {"TestValuesWandering", test::kTestValues, 0, 1000},
    {"TestValuesRf5", test::kTestValues, 5, 1000},
    {"TestValuesRf1REnotRL", test::kTestValues, 1, 1000, 20, 110, 50, 75},
    {"NegativeGiWandering", test::kTestValues, 20, 1000},
    {"SettlesOnNegativeG", {0.9, -60, 8, 100, 0.3, 50, 0.9, -30}, 0},
    {"SettlesLate", {0.3, -120, 3, 80, 0.5, 40, 0.5, -20}, 0},
    {"CyclesAfter17", {0.6, -155, 3.55, 80, 0.04, -25, 0.38, -30}, 13},
    {"CyclesAfter33", {0.96, 123, 9.33, -69, 0.34, 39, 0.2, -120}, 0},
    {"CyclesAfter65", {0.65, 50, 7.18, -42, 0.31, -45, 0.82, -54}, 0, 700, 50, 25},
    {"CyclesAfter129", {0.4, -159, 5.12, -114, 0.37, -30, 0.32, 52}, 14},
    {"WanderingRf0", {0.72, 109, 0.93, 7, 0.43, 118, 0.83, -82}, 0},
    {"WanderingRf16", {0.31, 9, 4.43, -97, 0.27, 149, 0.46, -25}, 16},
    {"NoReverseTransfer", {0.06, -146.3, 6.02, 84, 0, 70.7, 0.57, -19.2}, 0},
    {"AllMagnitudesZero", {0, -146.3, 0, 84, 0, 70.7, 0, -19.2}, 0},
    {"RoZero", test::kInitialValues, 0, 500, 50, 50, 0},
    {"HugeMagnitudes", {1e300, 0, 1, 0, 1, 0, 1e300, 0}, 0},
    {"ZeroYParameters", test::kInitialValues, 0, 500, 50, 50, 50, 60,
     [](DesignState& s) { s.Y11 = s.Y12 = s.Y21 = s.Y22 = {}; }},
    // The first input step overflows after the output step has written Yo.
    {"OverflowInTheInputStep", test::kInitialValues, 0, 500, 50, 50, 50, 60,
     [](DesignState& s) {
         s.Y11 = {};
         s.Y12 = {-1, 0};
         s.Y21 = {1, 0};
         s.Y22 = {1.5e308, 0};
     }},
    // Grows by a fixed step each round until a square overflows, in round 7.
    {"OverflowInALaterRound", test::kInitialValues, 0, 500, 50, 50, 50, 60,
     [](DesignState& s) {
         s.Y11 = {1e153, 0};
         s.Y12 = {-1, 0};
         s.Y21 = {1, 0};
         s.Y22 = {};
     }},
    {"RENegative", test::kInitialValues, 5, 500, -50},
    {"ZosZero", test::kInitialValues, 5, 500, 50, 50, 50, 0},
};

// What the match and design commands run, up to the first fault, which is named.
std::string RunAll(const Run& run, DesignState& s) {
    s = test::Inputs(run.transistor, run.rf, run.fMHz);
    s.RE = run.RE;
    s.RL = run.RL;
    s.Ro = run.Ro;
    s.Zos = run.Zos;
    s.kvs = 0.547;
    s.kva = 0.66;
    try {
        ConvertSToY(s);
        if (run.spoil != nullptr) {
            run.spoil(s);
        }
        SolveConjugateMatch(s);
        ComputeMatchImpedances(s);
        ComputePowerGain(s);
        DesignMatchingNetworks(s);
        VerifyDesign(s);
    } catch (const ArithmeticFault& fault) {
        return fault.what();
    }
    return "";
}

void WriteRecords(const char* path) {
    std::ofstream out(path);
    const std::size_t fields = test::Fields(DesignState{}).size();
    out << "// Bits of the whole record after each run of RecordTest.cpp, as the engine gave them. Generated.\n"
           "#pragma once\n\n#include <cstdint>\n\nnamespace adatta::test {\n\n"
           "struct RecordedRun {\n    const char* name;\n    const char* fault;\n"
           "    std::uint64_t bits["
        << fields << "];\n};\n\ninline constexpr RecordedRun kRecordedRuns[] = {\n";
    for (const auto& run : kRuns) {
        DesignState s;
        const std::string fault = RunAll(run, s);
        const auto all = test::Fields(s);
        out << "    {\"" << run.name << "\", \"" << fault << "\", {";
        for (std::size_t k = 0; k < all.size(); ++k) {
            char hex[24];
            std::snprintf(hex, sizeof hex, "0x%016llxU", static_cast<unsigned long long>(all[k].bits));
            out << (k % 4 == 0 ? "\n        " : " ") << hex << ",";
        }
        out << "}},\n";
    }
    out << "};\n\n}  // namespace adatta::test\n";
}

TEST(WholeRecord, IsBitForBitAsRecorded) {
    if (const char* path = std::getenv("ADATTA_WRITE_RECORDS")) {
        WriteRecords(path);
        GTEST_SKIP() << "recorded into " << path;
    }
    ASSERT_EQ(std::size(kRuns), std::size(test::kRecordedRuns));
    for (std::size_t r = 0; r < std::size(kRuns); ++r) {
        const auto& recorded = test::kRecordedRuns[r];
        ASSERT_STREQ(kRuns[r].name, recorded.name);
        DesignState s;
        EXPECT_EQ(RunAll(kRuns[r], s), recorded.fault) << recorded.name;
        const auto all = test::Fields(s);
        ASSERT_EQ(all.size(), std::size(recorded.bits)) << "a field was added: record the bits again";
        for (std::size_t k = 0; k < all.size(); ++k) {
            EXPECT_EQ(all[k].bits, recorded.bits[k]) << recorded.name << " " << all[k].name;
        }
    }
}

}  // namespace
}  // namespace adatta
