#pragma once

#include <string>
#include <string_view>

#include "commands/Catalogue.h"
#include "engine/ArithmeticFault.h"
#include "engine/DesignState.h"

// Every text the commands show to the user, exactly as the user reads it.
namespace adatta::messages {

// A refused character or number; the subject is one of the subjects below.
inline constexpr std::string_view kInvalidPattern =
    "Errore di inserimento dati per %1. Puoi scrivere soltanto numeri razionali con il punto come separatore "
    "decimale, anche in forma esponenziale. Ad es: 1.23 , 1E-5 , 5E3";
[[nodiscard]] inline std::string Invalid(std::string_view subject) {
    return catalogue::Fill(kInvalidPattern, {catalogue::Tr(subject)});
}

// A well-written number that a double cannot hold.
inline constexpr std::string_view kOutOfRangePattern =
    "Il valore scritto per %1 è fuori dall'intervallo dei numeri rappresentabili.";
[[nodiscard]] inline std::string OutOfRange(std::string_view subject) {
    return catalogue::Fill(kOutOfRangePattern, {catalogue::Tr(subject)});
}

// A number no physical device can have, and why.
inline constexpr std::string_view kMustBePositive = "deve essere maggiore di zero.";
inline constexpr std::string_view kMustNotBeNegative = "deve essere maggiore o uguale a zero.";
inline constexpr std::string_view kMustBeVelocityFactor = "deve essere compreso tra 0 (escluso) e 1.";
inline constexpr std::string_view kNotAllowedPattern = "Valore non ammesso per %1: %2";
[[nodiscard]] inline std::string NotAllowed(std::string_view subject, std::string_view reason) {
    return catalogue::Fill(kNotAllowedPattern, {catalogue::Tr(subject), catalogue::Tr(reason)});
}

// An empty field that has no message of its own.
inline constexpr std::string_view kForgotPattern = "Hai dimenticato di scrivere %1";

// Match command: the field's message when it is empty, and the subject of its refused-character message.
inline constexpr std::string_view kMissingS11Mod = "Hai dimenticato di scrivere il modulo di S11";
inline constexpr std::string_view kSubjectS11Mod = "il modulo di S11";
inline constexpr std::string_view kMissingS11Phase = "Hai dimenticato di scrivere la fase di S11";
inline constexpr std::string_view kSubjectS11Phase = "la fase di S11";
inline constexpr std::string_view kMissingS21Mod = "Hai dimenticato di scrivere il modulo di S21";
inline constexpr std::string_view kSubjectS21Mod = "il modulo di S21";
inline constexpr std::string_view kMissingS21Phase = "Hai dimenticato di scrivere la fase di S21";
inline constexpr std::string_view kSubjectS21Phase = "la fase di S21";
inline constexpr std::string_view kMissingS12Mod = "Hai dimenticato di scrivere il modulo di S12";
inline constexpr std::string_view kSubjectS12Mod = "il modulo di S12";
inline constexpr std::string_view kMissingS12Phase = "Hai dimenticato di scrivere la fase di S12";
inline constexpr std::string_view kSubjectS12Phase = "la fase di S12";
inline constexpr std::string_view kMissingS22Mod = "Hai dimenticato di scrivere il modulo di S22";
inline constexpr std::string_view kSubjectS22Mod = "il modulo di S22";
inline constexpr std::string_view kMissingS22Phase = "Hai dimenticato di scrivere la fase di S22";
inline constexpr std::string_view kSubjectS22Phase = "la fase di S22";
inline constexpr std::string_view kMissingRE = "Hai dimenticato di scrivere il valore di Re";
inline constexpr std::string_view kSubjectRE = "il valore di Re";
inline constexpr std::string_view kMissingRL = "Hai dimenticato di scrivere valore di RL";
inline constexpr std::string_view kSubjectRL = "valore di RL";
inline constexpr std::string_view kMissingFrequency = "Hai dimenticato di scrivere il valore della frequenza f in MHz";
inline constexpr std::string_view kSubjectFrequency = "il valore della frequenza f in MHz";
inline constexpr std::string_view kMissingRo =
    "Hai dimenticato di scrivere il valore della resistenza caratteristica dei parametri S. Ro = 50 ohm.";
inline constexpr std::string_view kSubjectRo = "il valore della resistenza di riferimento Ro";
inline constexpr std::string_view kMissingRf = "Hai dimenticato di scrivere il valore della resistenza Rf";
inline constexpr std::string_view kSubjectRf = "il valore della resistenza Rf in kohm";
inline constexpr std::string_view kMissingLf = "Hai dimenticato di scrivere il valore dell'induttanza Lf";
inline constexpr std::string_view kSubjectLf = "il valore dell'induttanza Lf in uH";
inline constexpr std::string_view kMissingCf = "Hai dimenticato di scrivere il valore della capacità Cf";
inline constexpr std::string_view kSubjectCf = "il valore della capacità Cf in pF";

// Match command: refusals of the match itself.
inline constexpr std::string_view kNoConvergence =
    "Con questi valori non esiste adattamento coniugato in ingresso e in uscita, prova a scegliere una "
    "delle opzioni: Rf ; Rf-Lf ; Rf-Cf.Prova ad assegnare un valore a Rf es: Rf = 5 kohm. Oppure: Rf = 5 "
    "kohm e Lf = 10 uH. I risultati non sono affidabili e il programma viene bloccato";
// Ends with one blank.
inline constexpr std::string_view kNegativeMatch =
    "ReZi o ReZo risultano negativi! Prova ad assegnare un valore ad Yf es: Rf = 5 kohm ";

// Design command. The sign-test message ends with two blanks, unlike the match command's.
inline constexpr std::string_view kNegativeDesign =
    "ReZi o ReZo risultano negativi! Prova ad assegnare un valore ad Yf es: Rf = 5 kohm  ";
inline constexpr std::string_view kNoFeedback = "Yf non esiste! E' un circuito aperto!";
inline constexpr std::string_view kMatchNotValid =
    "L'ultimo adattamento non è valido: correggi i dati e ripeti l'adattamento.";
// Opens "Zitot = ... ohm invece di RE = ... ohm" and, when the output disagrees too, ", Zotot = ... ohm
// invece di RL = ... ohm"; the tail closes it.
inline constexpr std::string_view kVerificationOpening = "La verifica non conferma il progetto: ";
inline constexpr std::string_view kVerificationTail = ". I valori calcolati non sono affidabili.";
inline constexpr std::string_view kVerificationPart = "%1 = %2 ohm invece di %3 = %4 ohm";
inline constexpr std::string_view kSubjectZos = "Zos";
inline constexpr std::string_view kSubjectKvs = "kvs";
inline constexpr std::string_view kSubjectKva = "kva";

// The feedback element as the user typed it, "Rf = 5.00E+00 kohm in serie con Lf = 1.00E+01 uH"; empty
// with no feedback.
[[nodiscard]] std::string FeedbackElement(const DesignState& record);

inline constexpr std::string_view kRfElement = "Rf = %1 kohm";
inline constexpr std::string_view kInSeriesWithLf = " in serie con Lf = %1 uH";
inline constexpr std::string_view kInSeriesWithCf = " in serie con Cf = %1 pF";

// Shown in place of Rf when there is no feedback resistor.
inline constexpr std::string_view kInfinite = "infinito";

// Names under which the match command's own arithmetic reports a fault (the engine's procedures report
// under their own names).
inline constexpr const char* kPhaseScope = "MatchCommand.Phases";
inline constexpr const char* kConvergenceScope = "MatchCommand.Convergence";

// One message for a floating-point fault: the kind, then the calculation.
inline constexpr std::string_view kFaultPattern =
    "Errore di calcolo: %1 %2. Il calcolo è stato interrotto e non ha dato risultati validi: controlla i valori "
    "inseriti.";
// One message for a floating-point fault: what went wrong, in which calculation, what to do.
[[nodiscard]] std::string ArithmeticFaultMessage(const ArithmeticFault& fault);

}  // namespace adatta::messages
