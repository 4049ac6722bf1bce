/*
 * Builds user-facing texts from fixed Italian patterns. Each text is translated through
 * catalogue::Tr, and catalogue::Fill puts the pieces into the %n slots. A fault message names its
 * kind, then the calculation where it stopped, both looked up here from the fault's fields.
 */
#include "commands/Messages.h"

#include <array>
#include <string_view>
#include <utility>

#include "commands/Catalogue.h"
#include "commands/NumberText.h"

namespace adatta::messages {
namespace {

std::string_view KindText(ArithmeticFault::Kind kind) {
    switch (kind) {
    case ArithmeticFault::Kind::DivisionByZero: return "divisione per zero";
    case ArithmeticFault::Kind::InvalidOperation: return "operazione non valida";
    case ArithmeticFault::Kind::Overflow: return "overflow";
    }
    // Reached only for a kind value outside the three enumerators handled above.
    return "errore aritmetico";
}

// Which calculation stopped, as the user knows it.
std::string_view CalculationText(std::string_view procedure) {
    // Linear search of twelve pairs by procedure name. Any name not listed falls back to the
    // generic "nel calcolo".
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
    // Every feedback choice other than None starts with the Rf part. Only RfLf and RfCf append a
    // series element, so a plain Rf choice gives the Rf text alone.
    std::string text = catalogue::Fill(kRfElement, {FormatNumber(record.Rf)});
    if (record.feedback == Feedback::RfLf) {
        text += catalogue::Fill(kInSeriesWithLf, {FormatNumber(record.Lf)});
    } else if (record.feedback == Feedback::RfCf) {
        text += catalogue::Fill(kInSeriesWithCf, {FormatNumber(record.Cf)});
    }
    return text;
}

std::string ArithmeticFaultMessage(const ArithmeticFault& fault) {
    // Kind fills %1 and calculation fills %2, matching the order of kFaultPattern.
    return catalogue::Fill(kFaultPattern,
                           {catalogue::Tr(KindText(fault.kind())), catalogue::Tr(CalculationText(fault.procedure()))});
}

}  // namespace adatta::messages
