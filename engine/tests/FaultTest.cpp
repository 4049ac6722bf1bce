/*
 * Tests that an arithmetic fault ends the procedure that meets it with an ArithmeticFault carrying
 * the fault's kind and the procedure's name. A parameter table takes a state from test::Matched,
 * spoils it with one row's lambda, runs one procedure and compares the caught fault. Rows aimed at
 * VerifyDesign run the design inside their spoil step, outside the try, so the design must succeed
 * and only the verification meets the bad value. Further tests cover a complex routine called
 * outside any named procedure, what VerifyDesign leaves written when it faults halfway, and each
 * checked:: operation, including underflow, which is no fault.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "TestSupport.h"
#include "engine/ArithmeticFault.h"
#include "engine/Checked.h"
#include "engine/Complex.h"
#include "engine/NetworkDesign.h"
#include "engine/TwoPort.h"
#include "engine/Verification.h"

namespace adatta {
namespace {

using Kind = ArithmeticFault::Kind;

using test::Matched;

// Discards the ratio DesignMatchingNetworks returns, so the design fits the table's void run
// column.
void Design(DesignState& s) { DesignMatchingNetworks(s); }

struct FaultCase {
    const char* name;
    std::function<void(DesignState&)> spoil;
    std::function<void(DesignState&)> run;
    Kind kind;
    const char* procedure;
};

class Faults : public testing::TestWithParam<FaultCase> {};

TEST_P(Faults, EndTheProcedureWithTheirKindAndName) {
    const auto& k = GetParam();
    DesignState s = Matched();
    k.spoil(s);
    try {
        // Reaching the next line means the run returned normally, which fails the case.
        k.run(s);
        FAIL() << "no fault";
    } catch (const ArithmeticFault& fault) {
        EXPECT_EQ(fault.kind(), k.kind);
        EXPECT_EQ(fault.procedure(), k.procedure);
    }
}

// Each row gives its name, spoil step, procedure, expected kind and expected procedure name. The
// first row shows that a zero Ro is a divisor in ConvertSToY.
INSTANTIATE_TEST_SUITE_P(
    Table, Faults,
    testing::Values(
        FaultCase{"RoZero", [](DesignState& s) { s.Ro = 0; }, ConvertSToY, Kind::DivisionByZero, "ConvertSToY"},
        FaultCase{"HugeMagnitudeOverflows",
                  [](DesignState& s) {
                      // Magnitudes of 1e300 go past the double range once ConvertSToY multiplies
                      // them together.
                      s.Smag[kS11] = 1e300;
                      s.Smag[kS22] = 1e300;
                  },
                  ConvertSToY, Kind::Overflow, "ConvertSToY"},
        // (1 + S11)(1 + S22) = S12*S21: S11 = S22 = 0, S12 = S21 = 1
        FaultCase{"DenominatorZero",
                  [](DesignState& s) {
                      s.Smag = {0, 1, 1, 0};
                      s.Sphase = {0, 0, 0, 0};
                  },
                  ConvertSToY, Kind::DivisionByZero, "ConvertSToY"},
        FaultCase{"MatchOnZeroYParameters",
                  [](DesignState& s) {
                      // With every Y parameter and Yf at zero, the match divides by zero.
                      s.Y11 = s.Y12 = s.Y21 = s.Y22 = {};
                      s.Yf = {};
                  },
                  SolveConjugateMatch, Kind::DivisionByZero, "SolveConjugateMatch"},
        FaultCase{"ImpedanceOfZeroAdmittance", [](DesignState& s) { s.Yo = {}; }, ComputeMatchImpedances,
                  Kind::DivisionByZero, "ComputeMatchImpedances"},
        FaultCase{"GainWithZeroRealZi", [](DesignState& s) { s.Zi.re = 0; }, ComputePowerGain, Kind::DivisionByZero,
                  "ComputePowerGain"},
        // Two faults in one expression: |Av|² overflows before Re(Zo) / Re(Zi) divides by zero, as written.
        FaultCase{"GainOverflowBeforeZeroRealZi",
                  [](DesignState& s) {
                      s.Y21 = {1e200, 0};
                      s.Zi.re = 0;
                  },
                  ComputePowerGain, Kind::Overflow, "ComputePowerGain"},
        FaultCase{"REZero", [](DesignState& s) { s.RE = 0; }, Design, Kind::DivisionByZero, "DesignMatchingNetworks"},
        FaultCase{"RENegative", [](DesignState& s) { s.RE = -50; }, Design, Kind::InvalidOperation,
                  "DesignMatchingNetworks"},
        FaultCase{"RLNegative", [](DesignState& s) { s.RL = -50; }, Design, Kind::InvalidOperation,
                  "DesignMatchingNetworks"},
        FaultCase{"GiZero", [](DesignState& s) { s.Yin.re = 0; }, Design, Kind::DivisionByZero,
                  "DesignMatchingNetworks"},
        FaultCase{"FrequencyZero", [](DesignState& s) { s.fMHz = 0; }, Design, Kind::DivisionByZero,
                  "DesignMatchingNetworks"},
        FaultCase{"KvsZero", [](DesignState& s) { s.kvs = 0; }, Design, Kind::DivisionByZero, "DesignMatchingNetworks"},
        FaultCase{"ZosZero",
                  [](DesignState& s) {
                      // A zero Zos makes both stub arguments zero, so the design takes the
                      // quarter-wave branch without fault, and the fault comes only in
                      // VerifyDesign.
                      s.Zos = 0;
                      DesignMatchingNetworks(s);
                  },
                  VerifyDesign, Kind::DivisionByZero, "VerifyDesign"},
        FaultCase{"ZeroStubLength",
                  [](DesignState& s) {
                      // The stub is shortened to zero after the design, so tan(beta · 0) = 0
                      // becomes a zero divisor in the verification.
                      DesignMatchingNetworks(s);
                      s.LsIn = 0;
                  },
                  VerifyDesign, Kind::DivisionByZero, "VerifyDesign"},
        FaultCase{"RLZeroGivesZeroOverZero",
                  [](DesignState& s) {
                      // RL = 0 passes the design without fault, and the verification then meets
                      // 0/0, an invalid operation, not a division by zero.
                      s.RL = 0;
                      DesignMatchingNetworks(s);
                  },
                  VerifyDesign, Kind::InvalidOperation, "VerifyDesign"}),
    [](const auto& info) { return std::string(info.param.name); });

// Outside any ProcedureScope the routine reports its own name, and what() joins the kind and the
// name.
TEST(Faults, ComplexRoutineCalledAloneNamesItself) {
    double re = 0;
    double im = 0;
    try {
        ComplexDiv(1, 0, 0, 0, re, im);
        FAIL() << "no fault";
    } catch (const ArithmeticFault& fault) {
        EXPECT_EQ(fault.kind(), Kind::DivisionByZero);
        EXPECT_EQ(fault.procedure(), "ComplexDiv");
        EXPECT_STREQ(fault.what(), "division by zero in ComplexDiv");
    }
}

// What the verification wrote before a fault on its output side stays written.
TEST(Faults, OutputSideFaultKeepsTheInputSide) {
    DesignState s = Matched();
    DesignMatchingNetworks(s);
    const DesignState before = s;
    // Both values are changed after the design, so only the verification meets them.
    s.RE = 0;
    s.Zoin = 0;  // RE / Zoin^2 is 0/0 at the first step of the output side
    EXPECT_THROW(VerifyDesign(s), ArithmeticFault);
    // The input side's figures differ from the design's, so they were rewritten before the fault,
    // while the output side's three stay as they were.
    EXPECT_NE(s.YLoadSeen, before.YLoadSeen);
    EXPECT_NE(s.Yin, before.Yin);
    EXPECT_EQ(s.Zitot, (Complex{0, 0}));  // Zoin^2 / z with Zoin = 0, written
    EXPECT_EQ(s.YSourceSeen, before.YSourceSeen);
    EXPECT_EQ(s.Yo, before.Yo);
    EXPECT_EQ(s.Zotot, before.Zotot);
}

TEST(Checked, UnderflowIsNoFault) {
    // Results too small to represent come back as zero, and no fault is raised.
    EXPECT_EQ(checked::Mul(1e-300, 1e-300), 0.0);
    EXPECT_EQ(checked::Pow2(1e-200), 0.0);
    EXPECT_EQ(checked::Div(1e-300, 1e100), 0.0);
}

TEST(Checked, FaultsAreFoundAtTheOperation) {
    // The largest double, so doubling, squaring, adding it to itself or dividing it by 0.5 goes
    // past the range.
    const double big = std::numeric_limits<double>::max();
    const struct {
        const char* name;
        std::function<double()> op;
        Kind kind;
    } rows[] = {
        {"x/0", [] { return checked::Div(1, 0); }, Kind::DivisionByZero},
        {"-x/0", [] { return checked::Div(-1, 0); }, Kind::DivisionByZero},
        {"0/0", [] { return checked::Div(0, 0); }, Kind::InvalidOperation},
        {"sqrt(-1)", [] { return checked::Sqrt(-1); }, Kind::InvalidOperation},
        {"max*2", [big] { return checked::Mul(big, 2); }, Kind::Overflow},
        {"max+max", [big] { return checked::Add(big, big); }, Kind::Overflow},
        {"-max-max", [big] { return checked::Sub(-big, big); }, Kind::Overflow},
        {"max^2", [big] { return checked::Pow2(big); }, Kind::Overflow},
        {"max/0.5", [big] { return checked::Div(big, 0.5); }, Kind::Overflow},
        {"tan(inf)", [] { return checked::Tan(std::numeric_limits<double>::infinity()); }, Kind::InvalidOperation},
    };
    // Faults raised while this scope lives name "Table", so every row expects that name and not
    // the operation's.
    const checked::ProcedureScope scope("Table");
    for (const auto& r : rows) {
        try {
            // Each row must throw; a normal return adds a failure and the loop goes on to the next
            // row.
            r.op();
            ADD_FAILURE() << r.name << ": no fault";
        } catch (const ArithmeticFault& fault) {
            EXPECT_EQ(fault.kind(), r.kind) << r.name;
            EXPECT_EQ(fault.procedure(), "Table") << r.name;
        }
    }
}

}  // namespace
}  // namespace adatta
