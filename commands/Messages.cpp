#include "commands/Messages.h"

#include <array>
#include <string_view>
#include <utility>

#include "commands/NumberText.h"

namespace adatta::messages {
namespace {

std::string_view KindText(ArithmeticFault::Kind kind) {
    switch (kind) {
    case ArithmeticFault::Kind::DivisionByZero: return "divisione per zero";
    case ArithmeticFault::Kind::InvalidOperation: return "operazione non valida";
    case ArithmeticFault::Kind::Overflow: return "overflow";
    }
    return "errore aritmetico";
}

// Which calculation stopped, as the user knows it.
std::string_view CalculationText(std::string_view procedure) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 12> kCalculations{{
        {kPhaseScope, "nella conversione delle fasi da gradi a radianti"},
        {"ConvertSToY", "nella conversione dei parametri S in parametri Y"},
        {"FeedbackAdmittance.Rf", "nel calcolo dell'ammettenza di reazione Yf = 1 / Rf"},
        {"FeedbackAdmittance.RfLf", "nel calcolo dell'ammettenza di reazione Yf = 1 / (Rf + j·2π·f·Lf)"},
        {"FeedbackAdmittance.RfCf", "nel calcolo dell'ammettenza di reazione Yf = 1 / (Rf - j / (2π·f·Cf))"},
        {"SolveConjugateMatch", "nella ricerca dell'adattamento coniugato"},
        {"ComputeMatchImpedances", "nel calcolo delle impedenze dell'adattamento"},
        {kConvergenceScope, "nel controllo di convergenza dell'adattamento"},
        {"ComputePowerGain", "nel calcolo del guadagno di potenza"},
        {"DesignMatchingNetworks", "nel calcolo degli stub e dei trasformatori in lambda / 4"},
        {"VerifyDesign", "nella verifica del progetto"},
        {"RealizeMicrostrip", "nella realizzazione in microstriscia"},
    }};
    for (const auto& [name, text] : kCalculations) {
        if (name == procedure) {
            return text;
        }
    }
    return "nel calcolo";
}

}  // namespace

std::string FeedbackElement(const DesignState& record) {
    if (record.feedback == Feedback::None) {
        return {};
    }
    std::string text = "Rf = " + FormatNumber(record.Rf) + " kohm";
    if (record.feedback == Feedback::RfLf) {
        text += " in serie con Lf = " + FormatNumber(record.Lf) + " uH";
    } else if (record.feedback == Feedback::RfCf) {
        text += " in serie con Cf = " + FormatNumber(record.Cf) + " pF";
    }
    return text;
}

std::string ArithmeticFaultMessage(const ArithmeticFault& fault) {
    std::string text = "Errore di calcolo: ";
    text += KindText(fault.kind());
    text += ' ';
    text += CalculationText(fault.procedure());
    text += ". Il calcolo è stato interrotto e non ha dato risultati validi: controlla i valori inseriti.";
    return text;
}

}  // namespace adatta::messages
