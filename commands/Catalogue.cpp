/*
 * Holds the command layer's Italian-to-English text pairs and serves translations and filled
 * patterns for every text this layer shows. Each entry is keyed by the Italian exactly as the
 * program writes it, and named messages are keyed through their messages:: constants, so a
 * reworded constant still finds its entry. Placeholders such as %1 and %2 appear in both halves of
 * an entry, so the English keeps the same slots for the values. Entries() joins this table with
 * the io and rf layers' tables once, Commands() builds one Table from that list once, and Tr and
 * Fill only forward to that Table.
 */
#include "commands/Catalogue.h"

#include <array>
#include <string>
#include <vector>

#include "commands/DesignDocument.h"
#include "commands/Messages.h"
#include "commands/NetworksCommand.h"
#include "commands/NoiseCommand.h"
#include "commands/ResponseCommand.h"
#include "engine/Texts.h"
#include "io/Texts.h"

namespace adatta::catalogue {
namespace {

// Keyed by the Italian exactly as the program writes it; a named text is keyed by its constant so the two
// cannot drift apart.
constexpr std::array kEntries{
    // Refusals of a typed value.
    Entry{messages::kInvalidPattern,
          "Invalid input for %1. You can only write rational numbers with a point as the decimal separator, also "
          "in exponential form. E.g.: 1.23 , 1E-5 , 5E3"},
    Entry{messages::kOutOfRangePattern, "The value written for %1 is outside the range of representable numbers."},
    Entry{messages::kNotAllowedPattern, "Value not allowed for %1: %2"},
    Entry{messages::kMustBePositive, "must be greater than zero."},
    Entry{messages::kMustNotBeNegative, "must be greater than or equal to zero."},
    Entry{messages::kMustBeVelocityFactor, "must lie between 0 (excluded) and 1."},
    Entry{messages::kForgotPattern, "You forgot to enter %1"},
    // The input window's fields.
    Entry{messages::kMissingS11Mod, "You forgot to enter the magnitude of S11"},
    Entry{messages::kSubjectS11Mod, "the magnitude of S11"},
    Entry{messages::kMissingS11Phase, "You forgot to enter the phase of S11"},
    Entry{messages::kSubjectS11Phase, "the phase of S11"},
    Entry{messages::kMissingS21Mod, "You forgot to enter the magnitude of S21"},
    Entry{messages::kSubjectS21Mod, "the magnitude of S21"},
    Entry{messages::kMissingS21Phase, "You forgot to enter the phase of S21"},
    Entry{messages::kSubjectS21Phase, "the phase of S21"},
    Entry{messages::kMissingS12Mod, "You forgot to enter the magnitude of S12"},
    Entry{messages::kSubjectS12Mod, "the magnitude of S12"},
    Entry{messages::kMissingS12Phase, "You forgot to enter the phase of S12"},
    Entry{messages::kSubjectS12Phase, "the phase of S12"},
    Entry{messages::kMissingS22Mod, "You forgot to enter the magnitude of S22"},
    Entry{messages::kSubjectS22Mod, "the magnitude of S22"},
    Entry{messages::kMissingS22Phase, "You forgot to enter the phase of S22"},
    Entry{messages::kSubjectS22Phase, "the phase of S22"},
    Entry{messages::kMissingRE, "You forgot to enter the value of RE"},
    Entry{messages::kSubjectRE, "the value of RE"},
    Entry{messages::kMissingRL, "You forgot to enter the value of RL"},
    Entry{messages::kSubjectRL, "the value of RL"},
    Entry{messages::kMissingFrequency, "You forgot to enter the frequency f in MHz"},
    Entry{messages::kSubjectFrequency, "the frequency f in MHz"},
    Entry{messages::kMissingRo, "You forgot to enter the characteristic resistance of the S-parameters. Ro = 50 ohm."},
    Entry{messages::kSubjectRo, "the reference resistance Ro"},
    Entry{messages::kMissingRf, "You forgot to enter the value of the resistor Rf"},
    Entry{messages::kSubjectRf, "the value of the resistor Rf in kohm"},
    Entry{messages::kMissingLf, "You forgot to enter the value of the inductor Lf"},
    Entry{messages::kSubjectLf, "the value of the inductor Lf in uH"},
    Entry{messages::kMissingCf, "You forgot to enter the value of the capacitor Cf"},
    Entry{messages::kSubjectCf, "the value of the capacitor Cf in pF"},
    Entry{messages::kSubjectZos, "Zos"},
    Entry{messages::kSubjectKvs, "kvs"},
    Entry{messages::kSubjectKva, "kva"},
    // The match and the design.
    Entry{messages::kNoConvergence,
          "With these values there is no conjugate match at both input and output. Try one of the options: Rf ; "
          "Rf-Lf ; Rf-Cf. Try giving Rf a value, e.g. Rf = 5 kohm, or Rf = 5 kohm and Lf = 10 uH. The results are "
          "not reliable and the program stops"},
    Entry{messages::kNegativeMatch, "ReZi or ReZo is negative! Try giving Yf a value, e.g. Rf = 5 kohm "},
    Entry{messages::kNegativeDesign, "ReZi or ReZo is negative! Try giving Yf a value, e.g. Rf = 5 kohm  "},
    Entry{messages::kNoFeedback, "Yf does not exist! It is an open circuit!"},
    Entry{messages::kMatchNotValid, "The last match is not valid: correct the data and repeat the match."},
    Entry{messages::kVerificationOpening, "The verification does not confirm the design: "},
    Entry{messages::kVerificationTail, ". The computed values are not reliable."},
    Entry{messages::kVerificationPart, "%1 = %2 ohm instead of %3 = %4 ohm"},
    Entry{messages::kInfinite, "infinite"},
    Entry{messages::kRfElement, "Rf = %1 kohm"},
    Entry{messages::kInSeriesWithLf, " in series with Lf = %1 uH"},
    Entry{messages::kInSeriesWithCf, " in series with Cf = %1 pF"},
    // Floating-point faults: the pattern, the kinds and the calculations.
    Entry{messages::kFaultPattern,
          "Calculation error: %1 %2. The calculation was stopped and gave no valid results: check the values "
          "entered."},
    Entry{"divisione per zero", "division by zero"},
    Entry{"operazione non valida", "invalid operation"},
    Entry{"overflow", "overflow"},
    Entry{"errore aritmetico", "arithmetic error"},
    Entry{"nella conversione delle fasi da gradi a radianti", "while converting the phases from degrees to radians"},
    Entry{"nella conversione dei parametri S in parametri Y", "while converting the S-parameters to Y-parameters"},
    Entry{"nel calcolo dell'ammettenza di reazione Yf = 1 / Rf", "while computing the feedback admittance Yf = 1 / Rf"},
    Entry{"nel calcolo dell'ammettenza di reazione Yf = 1 / (Rf + j·2π·f·Lf)",
          "while computing the feedback admittance Yf = 1 / (Rf + j·2π·f·Lf)"},
    Entry{"nel calcolo dell'ammettenza di reazione Yf = 1 / (Rf - j / (2π·f·Cf))",
          "while computing the feedback admittance Yf = 1 / (Rf - j / (2π·f·Cf))"},
    Entry{"nella ricerca dell'adattamento coniugato", "while searching for the conjugate match"},
    Entry{"nel calcolo delle impedenze dell'adattamento", "while computing the impedances of the match"},
    Entry{"nel controllo di convergenza dell'adattamento", "while checking the convergence of the match"},
    Entry{"nel calcolo del guadagno di potenza", "while computing the power gain"},
    Entry{"nel calcolo degli stub e dei trasformatori in lambda / 4",
          "while computing the stubs and the quarter-wave transformers"},
    Entry{"nella verifica del progetto", "while verifying the design"},
    Entry{"nella realizzazione in microstriscia", "while realising the microstrip lines"},
    Entry{"nel calcolo", "in the calculation"},
    // The board.
    Entry{"la costante dielettrica er", "the dielectric constant er"},
    Entry{"La costante dielettrica er deve essere almeno 1 e non più di 128",
          "The dielectric constant er must be at least 1 and at most 128"},
    Entry{"lo spessore del substrato h", "the substrate thickness h"},
    Entry{"Lo spessore del substrato h deve essere maggiore di zero",
          "The substrate thickness h must be greater than zero"},
    Entry{"lo spessore del rame t", "the copper thickness t"},
    Entry{"Lo spessore del rame t deve essere zero o positivo e minore dello spessore del substrato",
          "The copper thickness t must be zero or positive and less than the substrate thickness"},
    Entry{"la tangente di perdita", "the loss tangent"},
    Entry{"La tangente di perdita deve essere almeno 0 e minore di 1",
          "The loss tangent must be at least 0 and less than 1"},
    Entry{"Le reti scelte non si possono progettare.", "The chosen networks cannot be designed."},
    // The document, the networks, the response, the noise design.
    Entry{messages::kCurvesStale, "Curves not up to date: the data have changed, repeat the design."},
    Entry{messages::kLinesStale, "Lines not up to date: the data have changed, repeat the design."},
    Entry{messages::kDesignFirst, "First complete the design of the matching networks with the current data."},
    Entry{messages::kInvalidBand,
          "Invalid band: it needs 0 < start < stop (in MHz) and a whole number of points from 2 to 1000000."},
    Entry{messages::kNotWrittenPattern, "The file %1 (%2) was not written: there is no complete, verified design."},
    Entry{messages::kNotWrittenBecausePattern, "The file %1 (%2) was not written: %3"},
    Entry{"netlist SPICE", "SPICE netlist"},
    Entry{"CSV della risposta", "response CSV"},
    Entry{"S2P dell'amplificatore", "amplifier S2P"},
    Entry{messages::kInputNetwork, "Input network"},
    Entry{messages::kOutputNetwork, "Output network"},
    Entry{messages::kBillOfMaterials, "bill of materials"},
    Entry{messages::kNetworksNotBuilt, "the chosen matching networks cannot be built."},
    Entry{messages::kResponseNeedsNetworks,
          "The frequency response was not computed: the chosen matching networks cannot be built."},
    Entry{messages::kDcToGroundPattern, "%1: %2 is connected to ground at DC."},
    Entry{messages::kDcToTerminationPattern, "%1: %2 is DC-connected %3."},
    Entry{messages::kNoBiasWayPattern, "%1: there is no point from which to bring the bias to %2."},
    Entry{"la base", "the base"},
    Entry{"il collettore", "the collector"},
    Entry{"al generatore", "to the generator"},
    Entry{"al carico", "to the load"},
    Entry{"L'elemento di reazione collega in continua la base al collettore.",
          "The feedback element connects the base to the collector at DC."},
    Entry{messages::kResponseNeedsDesign,
          "The frequency response needs a complete design: run the design and the verification first."},
    Entry{messages::kTransistorHeldConstant, "transistor S held constant"},
    Entry{messages::kCannotWrite, "Cannot write the file "},
    Entry{messages::kSweepOutsideFile,
          "The requested band does not fall within the frequency range of the transistor file."},
    Entry{messages::kIdealLines, "Ideal lines"},
    Entry{messages::kNoiseHeldConstant, "Transistor noise parameters held constant"},
    Entry{messages::kMicrostripUnavailablePattern, "Microstrip response not available: %1"},
    Entry{messages::kLineNotRealisablePattern,
          "Microstrip response not available: the line \"%1\" (Z0 = %2 ohm) cannot be realised on this board."},
    Entry{messages::kNoiseDataNeeded,
          "The transistor's noise data are needed (NFmin, Γopt and Rn): from the noise block of the Touchstone file "
          "or typed in."},
    Entry{messages::kNoNoiseAtF0,
          "f0 falls outside the noise block of the transistor file: the noise figure is not known there."},
    Entry{messages::kNoMaximumGainSource, "Without the simultaneous conjugate match there is no Γs of maximum gain."},
    Entry{"NFmin deve essere un numero di dB non negativo.", "NFmin must be a non-negative number of dB."},
    Entry{"Γopt va scritto come modulo:fase in gradi, con il modulo minore di 1.",
          "Γopt is written as magnitude:phase in degrees, with the magnitude less than 1."},
    Entry{"Rn deve essere un numero di ohm non negativo.", "Rn must be a non-negative number of ohm."},
    Entry{messages::kBoardPattern, "Microstrip on er %1, h %2 mm, t %3 um, tand %4"},
    Entry{messages::kDesignedAmplifier, "Designed amplifier"},
    Entry{"relazione PDF", "PDF report"},
    // Reading a transistor file.
    Entry{"I parametri S a %1 MHz sono interpolati linearmente tra i due punti più vicini del file.",
          "The S-parameters at %1 MHz are interpolated linearly between the two nearest points of the file."},
    Entry{"Le resistenze di riferimento del file (%1 e %2 ohm) sono diverse: i parametri S sono stati riportati a 50 "
          "ohm.",
          "The file's reference resistances (%1 and %2 ohm) differ: the S-parameters were renormalised to 50 ohm."},
    // The noise design's goal, as its notes name it.
    Entry{"Γs scelto", "chosen Γs"},
    Entry{"NF obiettivo %1 dB", "target NF %1 dB"},
    Entry{"massimo guadagno", "maximum gain"},
    Entry{"minimo rumore", "minimum noise"},
    Entry{"Il progetto corrente è a basso rumore (%1): i valori qui sotto sono del progetto a massimo guadagno.",
          "The current design is a low-noise one (%1): the values below belong to the maximum-gain design."},
    Entry{"le reti non presentano i Γs e ΓL del progetto", "the networks do not present the design's Γs and ΓL"},
    Entry{"La banda richiesta va oltre l'intervallo di frequenze del file del transistor: la risposta è calcolata da "
          "%1 a %2 MHz.",
          "The requested band goes beyond the frequency range of the transistor file: the response is computed from "
          "%1 to %2 MHz."},
    // Stability and the suggested feedback resistor.
    Entry{"Stabile incondizionatamente: l'adattamento coniugato simultaneo esiste",
          "Unconditionally stable: the simultaneous conjugate match exists"},
    Entry{"; l'adattamento coniugato simultaneo non esiste", "; the simultaneous conjugate match does not exist"},
    Entry{"Potenzialmente instabile: senza trasferimento inverso, |S11| o |S22| non è minore di 1",
          "Potentially unstable: with no reverse transfer, |S11| or |S22| is not less than 1"},
    Entry{"Potenzialmente instabile: K = %1 ≤ 1, alcuni carichi o generatori passivi lo fanno oscillare",
          "Potentially unstable: K = %1 ≤ 1, some passive loads or sources make it oscillate"},
    Entry{"Potenzialmente instabile: K > 1 ma |Δ| = %1 ≥ 1", "Potentially unstable: K > 1 but |Δ| = %1 ≥ 1"},
    Entry{"Nessuna retroazione necessaria: il transistore è già stabile incondizionatamente (μ = %1)",
          "No feedback needed: the transistor is already unconditionally stable (μ = %1)"},
    Entry{"Nessuna retroazione necessaria, ma il margine è piccolo: μ = %1 < %2",
          "No feedback needed, but the margin is small: μ = %1 < %2"},
    Entry{"Rf consigliata: %1 (μ = %2, μ′ = %3, MAG = %4 dB)", "Suggested Rf: %1 (μ = %2, μ′ = %3, MAG = %4 dB)"},
    Entry{"Alcune Rf rendono il transistore stabile, ma nessun valore E24 con μ e μ′ ≥ %1",
          "Some Rf values make the transistor stable, but no E24 value has μ and μ′ ≥ %1"},
    Entry{"Nessuna Rf tra 10 ohm e 1 Mohm rende il transistore stabile incondizionatamente",
          "No Rf between 10 ohm and 1 Mohm makes the transistor unconditionally stable"},
    Entry{". Stabile con Rf in: %1", ". Stable with Rf in: %1"},
    // The networks' report: element kinds, purposes, topologies and verdicts.
    Entry{"L serie", "series L"},
    Entry{"C serie", "series C"},
    Entry{"R serie", "series R"},
    Entry{"L parallelo", "shunt L"},
    Entry{"C parallelo", "shunt C"},
    Entry{"R parallelo", "shunt R"},
    Entry{"linea serie", "series line"},
    Entry{"stub caricato", "loaded stub"},
    Entry{"parti serie", "series parts"},
    Entry{"parti in parallelo", "shunt parts"},
    Entry{"adattamento", "matching"},
    Entry{"blocco DC", "DC block"},
    Entry{"bypass", "bypass"},
    Entry{"alimentazione", "bias feed"},
    Entry{"blocco DC della reazione", "feedback DC block"},
    Entry{"passo 0.1 %1", "0.1 %1 steps"},
    Entry{"esatti", "exact"},
    Entry{"in continua %1 non va né a massa né %2 e riceve la polarizzazione",
          "at DC %1 goes neither to ground nor %2, and receives the bias"},
    Entry{"%1 è collegato a massa in continua", "%1 is connected to ground at DC"},
    Entry{"%1 è collegato in continua %2", "%1 is DC-connected %2"},
    Entry{"manca un punto da cui portare la polarizzazione", "there is no point from which to bring the bias"},
    Entry{"stub in corto + λ/4", "short-circuited stub + λ/4"},
    Entry{"stub aperto + λ/4", "open stub + λ/4"},
    Entry{"stub singolo in corto", "single short-circuited stub"},
    Entry{"stub singolo aperto", "single open stub"},
    Entry{"L passa-basso", "low-pass L"},
    Entry{"L passa-alto", "high-pass L"},
    Entry{"Pi", "Pi"},
    Entry{"T", "T"},
    Entry{"GT di progetto %1, realizzato %2 (disadattamento %3)", "GT as designed %1, as built %2 (mismatch %3)"},
    // The command line's own texts: its messages, then the labels of its text output.
    Entry{"Non riesco a scrivere la netlist in %1", "Cannot write the netlist to %1"},
    Entry{"Questa versione di adatta-cli non sa scrivere la relazione PDF: manca la parte grafica.",
          "This build of adatta-cli cannot write the PDF report: it was built without the graphics."},
    Entry{"Il file di progetto ha un Γs scelto non valido: \"%1\".",
          "The design file has an invalid chosen Γs: \"%1\"."},
    Entry{"Il file di progetto ha un obiettivo di rumore non valido: \"%1\".",
          "The design file has an invalid noise goal: \"%1\"."},
    Entry{"Il file di progetto ha dati di rumore non validi: %1", "The design file has invalid noise data: %1"},
    Entry{"messaggio: ", "message: "},
    Entry{"reazione: ", "feedback: "},
    Entry{"reazione", "feedback"},
    Entry{"esatto", "exact"},
    Entry{"GT di progetto", "GT as designed"},
    Entry{"GT realizzato", "GT as built"},
    Entry{"gradi", "degrees"},
    Entry{"Progetto a basso rumore (obiettivo %1)", "Low-noise design (goal %1)"},
    Entry{"con la reazione", "with the feedback"},
    Entry{"NF amplificatore", "amplifier NF"},
    Entry{"ROS ingresso", "input VSWR"},
    Entry{"ROS uscita", "output VSWR"},
    Entry{"stabile", "stable"},
    Entry{"può oscillare", "may oscillate"},
    Entry{"rumore", "noise"},
    Entry{"Risposta in frequenza (riferimenti RE = %1 ohm, RL = %2 ohm)",
          "Frequency response (references RE = %1 ohm, RL = %2 ohm)"},
    Entry{"non definita", "not defined"},
    Entry{"banda a -1 dB", "-1 dB band"},
    Entry{"banda a -3 dB", "-3 dB band"},
    Entry{"banda RL ingresso > 10 dB", "band with input RL > 10 dB"},
    Entry{"banda RL uscita > 10 dB", "band with output RL > 10 dB"},
    Entry{"ondulazione nella banda a -3 dB", "ripple in the -3 dB band"},
    Entry{"|Γin| ≥ 1 (ingresso può oscillare)", "|Γin| ≥ 1 (input may oscillate)"},
    Entry{"|Γout| ≥ 1 (uscita può oscillare)", "|Γout| ≥ 1 (output may oscillate)"},
    Entry{"piattezza di GT su tutta la banda calcolata (%1)", "GT flatness over the whole computed band (%1)"},
};

}  // namespace

// Every entry this layer can translate: its own first, then those of io::text, then those of
// rf::text. The returned span views a function-local static vector, so it stays valid for the rest
// of the program, and callers must not hold on to anything that outlives it.
std::span<const Entry> Entries() {
    // The lambda runs once, on the first call; C++ makes the initialisation of a function-local
    // static happen only once even when several threads call at the same time.
    static const std::vector<Entry> all = [] {
        // Copying kEntries first puts this layer's texts ahead of the lower layers' texts in the
        // joined list.
        std::vector<Entry> entries(kEntries.begin(), kEntries.end());
        // The two lower layers are appended in a fixed order, io before rf. Each layer is taken as
        // a span, so its entries are copied into the vector and not referenced.
        for (const std::span<const Entry> layer : {io::text::Entries(), rf::text::Entries()}) {
            entries.insert(entries.end(), layer.begin(), layer.end());
        }
        return entries;
    }();
    // The vector is static, so the span converted from it here does not dangle after the return.
    return all;
}

namespace {

// This layer's texts and those of the layers below it, which it also shows: one Italian, one English.
const Table& Commands() {
    // The Table is built from the joined entries on the first lookup and is then reused by every
    // Tr and Fill call. Entries() therefore runs before the Table exists, whichever of the two is
    // reached first.
    static const Table table(Entries());
    return table;
}

}  // namespace

// Looks up `italian` in the shared table of all three layers, so the texts of io and rf are
// translated through this same call.
std::string_view Tr(std::string_view italian) { return Commands().Tr(italian); }

// The values fill the pattern's numbered slots in order: the first value for %1, the next for %2.
// As an example, ReadField passes one already-translated subject for the single %1 of
// kForgotPattern.
std::string Fill(std::string_view italianPattern, std::initializer_list<std::string_view> values) {
    return Commands().Fill(italianPattern, values);
}

}  // namespace adatta::catalogue
