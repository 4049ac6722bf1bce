/*
 * These tests check the conjugate-match chain on a single DesignState record. ConvertSToY fills in
 * the Y-parameters, SolveConjugateMatch iterates towards the input and output admittances,
 * ComputeMatchImpedances derives Zi and Zo with their checks, and ComputePowerGain gives Av and
 * PoPi. Each step reads what the previous one wrote, so the order RunMatch fixes is required.
 * Expected values are compared as three-significant-figure strings through Sig3. The other tests
 * pin down exact behaviour: no reverse transfer, independence from fields left over in the record,
 * early stopping that matches the full run bit for bit, and all-zero magnitudes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "RecordFields.h"
#include "TestSupport.h"
#include "engine/ArithmeticFault.h"
#include "engine/TwoPort.h"

namespace adatta {
namespace {

using test::Sig3;

// The order matters: the match iterates on the Y-parameters that the conversion writes, and the
// impedances are derived from the match's admittances.
void RunMatch(DesignState& s) {
    ConvertSToY(s);
    SolveConjugateMatch(s);
    ComputeMatchImpedances(s);
}

// A match counts as settled only when all four real and imaginary differences between each check
// impedance and its impedance stay under 0.01.
bool Settled(const DesignState& s) {
    return std::fabs(s.ZiCheck.re - s.Zi.re) < 0.01 && std::fabs(s.ZiCheck.im - s.Zi.im) < 0.01 &&
           std::fabs(s.ZoCheck.re - s.Zo.re) < 0.01 && std::fabs(s.ZoCheck.im - s.Zo.im) < 0.01;
}

TEST(ConvertSToY, InitialValuesGiveTheWorkedYParameters) {
    // The 0 is the feedback resistance in kilo-ohm, meaning no feedback.
    DesignState s = test::Inputs(test::kInitialValues, 0);
    ConvertSToY(s);
    // After conversion the S fields hold rectangular values, and deltaS and denS are kept in the
    // record next to the Y-parameters, so all of them are checked.
    const struct {
        const char* name;
        Complex actual;
        const char* re;
        const char* im;
    } rows[] = {
        {"S11", s.S11, "-4.99e-02", "-3.33e-02"},      {"S12", s.S12, "1.98e-02", "5.66e-02"},
        {"S21", s.S21, "6.29e-01", "5.99e+00"},        {"S22", s.S22, "5.38e-01", "-1.87e-01"},
        {"deltaS", s.deltaS, "2.93e-01", "-1.63e-01"}, {"denS", s.denS, "1.78e+00", "-3.84e-01"},
        {"Y11", s.Y11, "1.39e-02", "3.08e-03"},        {"Y12", s.Y12, "-1.64e-04", "-1.31e-03"},
        {"Y21", s.Y21, "1.42e-02", "-1.31e-01"},       {"Y22", s.Y22, "5.37e-04", "3.67e-03"},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(Sig3(r.actual.re), r.re) << r.name;
        EXPECT_EQ(Sig3(r.actual.im), r.im) << r.name;
    }
}

struct MatchCase {
    const char* name;
    test::Transistor transistor;
    double rf;  // kilo-ohm, 0 for no feedback
    const char *ziRe, *ziIm, *zoRe, *zoIm, *poPi;
};

class SettledMatch : public testing::TestWithParam<MatchCase> {};

TEST_P(SettledMatch, GivesTheWorkedImpedancesAndGain) {
    const auto& k = GetParam();
    // The last argument, 1000, is the frequency, the value the rows further down call fMHz.
    DesignState s = test::Inputs(k.transistor, k.rf, 1000);
    RunMatch(s);
    ComputePowerGain(s);

    EXPECT_TRUE(Settled(s));
    // On the input side the check must reproduce Zi exactly, not just within Settled's 0.01.
    EXPECT_EQ(s.ZiCheck, s.Zi);
    // Every case here, and the unsettled one below, ends on the same matchRound, 100001.
    EXPECT_EQ(s.matchRound, 100001);
    EXPECT_EQ(Sig3(s.Zi.re), k.ziRe);
    EXPECT_EQ(Sig3(s.Zi.im), k.ziIm);
    EXPECT_EQ(Sig3(s.Zo.re), k.zoRe);
    EXPECT_EQ(Sig3(s.Zo.im), k.zoIm);
    EXPECT_EQ(Sig3(s.PoPi), k.poPi);
}

// Magnitude and angle pairs whose fifth value, a magnitude, is zero; the test below shows that
// this removes the reverse transfer.
constexpr test::Transistor kNoReverse{0.06, -146.3, 6.02, 84, 0, 70.7, 0.57, -19.2};
// Every magnitude is zero while the angles stay as they are.
constexpr test::Transistor kAllZero{0, -146.3, 0, 84, 0, 70.7, 0, -19.2};

// Each instantiation is named after its case, so a failure shows which transistor and feedback it
// used.
INSTANTIATE_TEST_SUITE_P(Table, SettledMatch,
                         testing::Values(MatchCase{"InitialValues", test::kInitialValues, 0, "1.46e+01", "-5.72e-02",
                                                   "1.34e+02", "-1.81e+02", "6.65e+01"},
                                         MatchCase{"InitialValuesRf5", test::kInitialValues, 5, "1.63e+01", "4.91e+00",
                                                   "1.89e+02", "-1.68e+02", "6.22e+01"},
                                         MatchCase{"TestValuesRf5", test::kTestValues, 5, "4.05e+00", "-2.88e+00",
                                                   "2.41e+01", "-1.85e+02", "5.68e+01"},
                                         MatchCase{"NoReverseTransfer", kNoReverse, 0, "4.51e+01", "-3.02e+00",
                                                   "1.36e+02", "-7.55e+01", "5.39e+01"},
                                         MatchCase{"AllMagnitudesZero", kAllZero, 0, "5.00e+01", "0.00e+00", "5.00e+01",
                                                   "0.00e+00", "0.00e+00"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Av needs ComputePowerGain, so only the plain record runs it; the Rf 5 record checks admittances
// alone.
TEST(SolveConjugateMatch, InitialValuesGiveTheWorkedAdmittancesAndAv) {
    DesignState plain = test::Inputs(test::kInitialValues, 0);
    RunMatch(plain);
    ComputePowerGain(plain);
    EXPECT_EQ(Sig3(plain.Yin.re), "6.84e-02");
    EXPECT_EQ(Sig3(plain.Yin.im), "2.67e-04");
    EXPECT_EQ(Sig3(plain.Yo.re), "2.65e-03");
    EXPECT_EQ(Sig3(plain.Yo.im), "3.57e-03");
    EXPECT_EQ(Sig3(plain.Av.re), "3.03e+00");
    EXPECT_EQ(Sig3(plain.Av.im), "-4.13e+01");
    // Without feedback the output check agrees with Zo to 1e-9, far inside Settled's margin.
    EXPECT_LT(std::fabs(plain.ZoCheck.re - plain.Zo.re), 1e-9);

    DesignState rf5 = test::Inputs(test::kInitialValues, 5);
    RunMatch(rf5);
    EXPECT_EQ(Sig3(rf5.Yin.re), "5.63e-02");
    EXPECT_EQ(Sig3(rf5.Yin.im), "-1.70e-02");
    EXPECT_EQ(Sig3(rf5.Yo.re), "2.95e-03");
    EXPECT_EQ(Sig3(rf5.Yo.im), "2.62e-03");
}

TEST(SolveConjugateMatch, WithoutReverseTransferTheMatchIsTheBareTransistor) {
    DesignState s = test::Inputs(kNoReverse, 0);
    RunMatch(s);
    ComputePowerGain(s);
    // With Y12 zero the iteration has nothing to correct, so the match admittances equal Y11 and
    // Y22 exactly.
    EXPECT_EQ(s.Yin, s.Y11);
    EXPECT_EQ(s.Yo, s.Y22);
    EXPECT_EQ(s.ZoCheck, s.Zo);
    // The unilateral matched gain |Y21|² / (4 Re Y11 Re Y22), compared with a relative tolerance.
    const double expected = (std::pow(s.Y21.re, 2) + std::pow(s.Y21.im, 2)) / (4 * s.Y11.re * s.Y22.re);
    EXPECT_NEAR(s.PoPi, expected, 1e-12 * expected);
}

TEST(SolveConjugateMatch, TestValuesWithoutFeedbackDoNotSettle) {
    DesignState s = test::Inputs(test::kTestValues, 0, 1000);
    RunMatch(s);
    EXPECT_FALSE(Settled(s));
    // Only the output side fails: its two differences add up to at least 0.01, while the input
    // check still equals Zi exactly.
    EXPECT_GE(std::fabs(s.ZoCheck.re - s.Zo.re) + std::fabs(s.ZoCheck.im - s.Zo.im), 0.01);
    EXPECT_EQ(s.ZiCheck, s.Zi);
    EXPECT_EQ(s.matchRound, 100001);
}

// The iteration always starts from Bi = 0, so what an earlier run or a verification left in the record
// makes no difference, settled or not.
TEST(SolveConjugateMatch, ResultDependsOnTheInputsOnly) {
    for (const auto& transistor : {test::kInitialValues, test::kTestValues}) {
        DesignState fresh = test::Inputs(transistor, 0);
        RunMatch(fresh);

        DesignState used = test::Inputs(transistor, 0);
        // Stale admittances of the kind a previous run would leave; the run must overwrite them.
        used.Yin = {0.5, -0.3};
        used.Yo = {0.1, 0.2};
        RunMatch(used);

        // The whole record is compared, not just the match fields.
        EXPECT_EQ(fresh, used);
    }
}

// Stopping once the iterates repeat leaves the record exactly as every round run would: settling and
// alternating matches (the alternation caught on an even and an odd round), ones that never repeat,
// and a fault on the first round.
TEST(SolveConjugateMatch, StopsOnceRepeatedWithTheRecordOfTheFullRun) {
    // Each row can spoil the converted record before the match runs, to force a fault.
    const struct {
        const char* name;
        test::Transistor transistor;
        double rf;
        double fMHz;
        void (*spoil)(DesignState&);
    } rows[] = {
        {"InitialValuesSettle", test::kInitialValues, 0, 500, nullptr},
        {"InitialValuesRf5Settle", test::kInitialValues, 5, 500, nullptr},
        {"TestValuesRf5Settle", test::kTestValues, 5, 1000, nullptr},
        {"NegativeGSettles", {0.9, -60, 8, 100, 0.3, 50, 0.9, -30}, 0, 500, nullptr},
        {"AlternatesFromAnOddRound", {0.6, -155, 3.55, 80, 0.04, -25, 0.38, -30}, 13, 500, nullptr},
        {"AlternatesFromAnEvenRound", {0.4, -159, 5.12, -114, 0.37, -30, 0.32, 52}, 14, 500, nullptr},
        {"AlternatesFromRound46", {0.8, 91, 7.03, -55, 0.3, 16, 0.22, 156}, 0, 500, nullptr},
        {"TestValuesNeverRepeat", test::kTestValues, 0, 1000, nullptr},
        {"NeverRepeats", {0.72, 109, 0.93, 7, 0.43, 118, 0.83, -82}, 0, 500, nullptr},
        {"FaultOnTheFirstRound", test::kInitialValues, 0, 500,
         [](DesignState& s) {
             // These values replace what ConvertSToY wrote, so the iteration starts from them; the
             // row's name expects the fault on the first round.
             s.Y11 = {};
             s.Y12 = {-1, 0};
             s.Y21 = {1, 0};
             s.Y22 = {1.5e308, 0};
         }},
    };
    for (const auto& r : rows) {
        DesignState converted = test::Inputs(r.transistor, r.rf, r.fMHz);
        ConvertSToY(converted);
        if (r.spoil != nullptr) {
            r.spoil(converted);
        }
        // Left empty when nothing is thrown, so both modes must either throw the same message or
        // throw nothing.
        std::string faults[2];
        // Both runs start from the same converted record.
        DesignState after[2] = {converted, converted};
        const internal::Rounds rounds[2] = {internal::Rounds::All, internal::Rounds::UntilRepeated};
        for (int k = 0; k < 2; ++k) {
            try {
                internal::SolveConjugateMatch(after[k], rounds[k]);
            } catch (const ArithmeticFault& fault) {
                faults[k] = fault.what();
            }
        }
        EXPECT_EQ(faults[1], faults[0]) << r.name;
        const auto full = test::Fields(after[0]);
        const auto early = test::Fields(after[1]);
        // Comparing bit patterns catches differences between -0 and 0, and NaNs that == would call
        // unequal.
        for (std::size_t f = 0; f < full.size(); ++f) {
            EXPECT_EQ(early[f].bits, full[f].bits) << r.name << " " << full[f].name;
        }
    }
}

TEST(ComputePowerGain, AllMagnitudesZeroGiveNoGain) {
    DesignState s = test::Inputs(kAllZero, 0);
    RunMatch(s);
    ComputePowerGain(s);
    EXPECT_EQ(s.Av, (Complex{0, 0}));
    EXPECT_EQ(s.PoPi, 0.0);
    // Y11 is 0.02, that is 1/50, which matches the 50 Zi the table expects for this transistor.
    EXPECT_EQ(s.Y11, (Complex{0.02, 0}));
    EXPECT_EQ(s.Y12, (Complex{0, 0}));
}

}  // namespace
}  // namespace adatta
