/*
 * Checks the Italian text that messages::ArithmeticFaultMessage builds from an ArithmeticFault,
 * one parameterised case per calculation. Each case pairs a fault kind and a procedure name with
 * the words expected between the fixed prefix and the fixed advice sentence, so the expected
 * message is the same three-part join for every case.
 */
#include <gtest/gtest.h>

#include <string>

#include "commands/Messages.h"
#include "engine/ArithmeticFault.h"

namespace adatta::testing {
namespace {

using Kind = ArithmeticFault::Kind;

// One table row: the fault kind and procedure name the fault is built from, and the middle text
// the message should carry for that pair.
struct FaultTextCase {
    Kind kind;
    const char* procedure;
    const char* text;  // between "Errore di calcolo: " and the advice
};

class FaultMessageTest : public ::testing::TestWithParam<FaultTextCase> {};

// The calculations that the windows' values seldom or never reach, each named as the user knows it.
TEST_P(FaultMessageTest, NamesTheKindAndTheCalculation) {
    // The fault is rebuilt from the row each time, so every case starts from a fresh object and
    // shares no state with the others.
    const ArithmeticFault fault(GetParam().kind, GetParam().procedure);
    EXPECT_EQ(messages::ArithmeticFaultMessage(fault),
              std::string("Errore di calcolo: ") + GetParam().text +
                  ". Il calcolo è stato interrotto e non ha dato risultati validi: controlla i valori inseriti.");
}

// A procedure name with no text of its own, such as "SomethingElse", still names the kind and
// falls back to the bare words "nel calcolo".
INSTANTIATE_TEST_SUITE_P(
    Calculations, FaultMessageTest,
    ::testing::Values(FaultTextCase{Kind::InvalidOperation, "ComputeMatchImpedances",
                                    "operazione non valida nel calcolo delle impedenze dell'adattamento"},
                      FaultTextCase{Kind::Overflow, "MatchCommand.Convergence",
                                    "overflow nel controllo di convergenza dell'adattamento"},
                      FaultTextCase{Kind::DivisionByZero, "ComputePowerGain",
                                    "divisione per zero nel calcolo del guadagno di potenza"},
                      FaultTextCase{Kind::Overflow, "MatchCommand.Phases",
                                    "overflow nella conversione delle fasi da gradi a radianti"},
                      FaultTextCase{Kind::InvalidOperation, "DesignMatchingNetworks",
                                    "operazione non valida nel calcolo degli stub e dei trasformatori in lambda / 4"},
                      FaultTextCase{Kind::DivisionByZero, "SomethingElse", "divisione per zero nel calcolo"}));

}  // namespace
}  // namespace adatta::testing
