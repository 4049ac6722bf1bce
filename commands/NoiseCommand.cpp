/*
 * Runs the low-noise design and the noise queries around the match. It parses goals and typed
 * noise parameters, builds a low-noise device at f0 from typed values or the Touchstone file's
 * noise data, and designs the source and load reflections for the chosen goal. NoiseDesignCommand
 * then designs stub and quarter-wave networks for those reflections and writes their lines and
 * figures into the record through KeepNetworks. It accepts and completes the design only when the
 * networks present their targets. NoiseOfInputs works on a copy and NoiseOfMatch on a read-only
 * record, while the NF functions evaluate the swept amplifier at f0.
 */
#include "commands/NoiseCommand.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <utility>

#include "commands/Catalogue.h"
#include "commands/Commands.h"
#include "commands/Fields.h"
#include "commands/MemoryViews.h"
#include "commands/Messages.h"
#include "commands/NumberText.h"
#include "commands/ResponseCommand.h"
#include "commands/SweepCommand.h"
#include "engine/ArithmeticFault.h"
#include "engine/BoardNetwork.h"
#include "engine/Checked.h"
#include "engine/Constants.h"
#include "engine/RecordAmplifier.h"
#include "engine/Texts.h"
#include "engine/Topology.h"

namespace adatta {
namespace {

using rf::Cplx;

// What each network presents must agree with its target to the rounding of the lines' arithmetic.
constexpr double kPresentedTolerance = 1e-9;

// These two convert between the record's Complex fields and the engine's complex type, part by
// part.
Complex RecordComplex(Cplx z) { return {z.real(), z.imag()}; }
Cplx Of(const Complex& z) { return {z.re, z.im}; }

// Maximum gain yields a default-constructed choice here; NoiseOfMatch builds its own maximum-gain
// choice from the match's reflections.
rf::NoiseGoalChoice EngineChoice(const NoiseChoice& choice) {
    switch (choice.goal) {
    case rf::NoiseGoal::MinimumNoise: return rf::NoiseGoalChoice::MinimumNoise();
    case rf::NoiseGoal::TargetNoiseFigure: return rf::NoiseGoalChoice::TargetNoiseFigure(choice.targetNfDb);
    case rf::NoiseGoal::ChosenSource: return rf::NoiseGoalChoice::ChosenSource(choice.gammaS);
    case rf::NoiseGoal::MaximumGain: break;
    }
    return {};
}

// The transistor with its feedback at f0 and its circles, from a record holding the fields' values; the
// message when there are no noise data at f0 or they describe no device.
void PrepareDevice(NoiseOutcome& out, const DesignState& s, const NoiseRequest& request) {
    // Typed parameters are taken as referred to the record's Ro, overriding any reference the
    // request carried.
    std::optional<rf::NoiseParameters> typed = request.typed;
    if (typed) {
        typed->referenceOhm = s.Ro;
    }
    // Every failure leaves device empty and sets the message, so callers test device to decide
    // whether to go on.
    const rf::TransistorNoise noise = TransistorNoiseOf(typed, request.data);
    if (!noise.Known()) {
        out.message = catalogue::Tr(messages::kNoiseDataNeeded);
        return;
    }
    // Noise data that exist but do not cover the design frequency get a message of their own,
    // distinct from having no data at all.
    const std::optional<rf::NoiseParameters> atF0 = noise.At(s.fMHz);
    if (!atF0) {
        out.message = catalogue::Tr(messages::kNoNoiseAtF0);
        return;
    }
    out.device = rf::MakeLowNoiseDevice(rf::TypedS(s), Of(s.Yf), *atF0, s.fMHz);
    if (!out.device) {
        out.message = rf::text::Tr(rf::kNoNoiseParameters);
        return;
    }
    out.nfCircles = rf::NoiseFigureCircles(*out.device);
    out.gaCircles = rf::AvailableGainCircles(*out.device);
}

// Agreement is relative: with a target of magnitude 0.02 S the difference may be at most 2e-11 S,
// and a zero target demands an exact match.
bool Agrees(Cplx presented, Cplx target) {
    return std::abs(presented - target) <= kPresentedTolerance * std::abs(target);
}

// The input impedance of a two-port's port with the other port terminated in its reference.
Complex PortImpedance(Cplx s, double referenceOhm) { return RecordComplex(referenceOhm * (1.0 + s) / (1.0 - s)); }

// The networks' lines in the record, where the response, the microstrip lines and the netlist read them,
// with what the design is made for (Yin and Yo, whose conjugates the networks present) and what they do.
// False when a network does not present its target or the whole has no S at f0.
bool KeepNetworks(DesignState& s, const rf::PortTarget& input, const rf::Network& in, const rf::PortTarget& output,
                  const rf::Network& out) {
    // The networks must be a series line followed by a shunt stub; for any other layout at()
    // throws std::out_of_range or std::get throws std::bad_variant_access.
    const auto& transformerIn = std::get<rf::SeriesLine>(in.elements.at(0)).line;
    const auto& stubIn = std::get<rf::ShuntStub>(in.elements.at(1)).line;
    const auto& transformerOut = std::get<rf::SeriesLine>(out.elements.at(0)).line;
    const auto& stubOut = std::get<rf::ShuntStub>(out.elements.at(1)).line;
    {
        // The record keeps the targets' conjugates as Yin and Yo and their inverses as Zi and Zo.
        // Both transformers must be on IdealMedium, or std::get throws.
        const checked::ProcedureScope scope("DesignMatchingNetworks");
        s.Yin = RecordComplex(std::conj(input.admittance));
        s.Yo = RecordComplex(std::conj(output.admittance));
        s.Zi = RecordComplex(1.0 / std::conj(input.admittance));
        s.Zo = RecordComplex(1.0 / std::conj(output.admittance));
        s.Zoin = std::get<rf::IdealMedium>(transformerIn.medium).z0;
        s.Zoout = std::get<rf::IdealMedium>(transformerOut.medium).z0;
        s.lambdaQuarter = transformerIn.lengthMm;
        // beta = f·π/(kvs·150000); for example, f = 1000 MHz and kvs = 0.66 give 3141.6/99000 ≈
        // 0.0317.
        s.beta = checked::Div(checked::Mul(s.fMHz, kPi), checked::Mul(s.kvs, 150000.0));
        s.stubInArg = checked::Mul(input.admittance.imag(), s.Zos);
        s.stubOutArg = checked::Mul(output.admittance.imag(), s.Zos);
        s.LsIn = stubIn.lengthMm;
        s.LsOut = stubOut.lengthMm;
        s.RfShown = s.Rf;
    }
    // The record is already updated at this point, so on a false return or a throw it still holds
    // the new lines.
    const std::optional<Cplx> presentedIn = rf::PresentedAdmittance(in, s.fMHz);
    const std::optional<Cplx> presentedOut = rf::PresentedAdmittance(out, s.fMHz);
    const std::optional<rf::TwoPort> whole = rf::Evaluate(rf::HeldAmplifier(s), s.fMHz);
    if (!presentedIn || !presentedOut || !whole) {
        return false;
    }
    s.YSourceSeen = RecordComplex(*presentedIn);
    s.YLoadSeen = RecordComplex(*presentedOut);
    // Each port's impedance is taken with the other port terminated: Z = R(1+S)/(1−S). With RE =
    // 50 Ω, S11 = 0 gives 50 Ω and S11 = 1/3 gives 100 Ω. PoPi is |S21|².
    s.Zitot = PortImpedance(whole->s11, s.RE);
    s.Zotot = PortImpedance(whole->s22, s.RL);
    s.PoPi = std::pow(std::abs(whole->s21), 2);
    return Agrees(*presentedIn, input.admittance) && Agrees(*presentedOut, output.admittance);
}

}  // namespace

// Only "gain", "noise" and "nf:" followed by a finite number parse, so "nf:1.5" gives a 1.5 dB
// target; anything else, including "gammaS", gives none.
std::optional<NoiseChoice> ParseGoal(std::string_view text) {
    if (text == "gain") {
        return NoiseChoice{};
    }
    if (text == "noise") {
        return NoiseChoice{rf::NoiseGoal::MinimumNoise, 0.0, {}};
    }
    if (text.starts_with("nf:")) {
        const std::optional<double> nf = ParseNumber(text.substr(3));
        if (nf && std::isfinite(*nf)) {
            return NoiseChoice{rf::NoiseGoal::TargetNoiseFigure, *nf, {}};
        }
    }
    return std::nullopt;
}

// Reads "magnitude:degrees", so "0.5:90" gives about 0.5j. A missing colon, a non-finite part or a
// negative magnitude gives none.
std::optional<Cplx> ParsePolar(std::string_view text) {
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos) {
        return std::nullopt;
    }
    const std::optional<double> magnitude = ParseNumber(text.substr(0, colon));
    const std::optional<double> degrees = ParseNumber(text.substr(colon + 1));
    if (!magnitude || !degrees || !std::isfinite(*magnitude) || !std::isfinite(*degrees) || *magnitude < 0.0) {
        return std::nullopt;
    }
    return std::polar(*magnitude, *degrees * kPi / 180.0);
}

std::string GoalName(const NoiseChoice& choice) {
    switch (choice.goal) {
    case rf::NoiseGoal::MinimumNoise: return "noise";
    // An nf: name carries the target as ExactNumber writes it, and GoalText later shows that text
    // unparsed.
    case rf::NoiseGoal::TargetNoiseFigure: return "nf:" + ExactNumber(choice.targetNfDb);
    case rf::NoiseGoal::ChosenSource: return "gammaS";
    case rf::NoiseGoal::MaximumGain: break;
    }
    return "gain";
}

std::string GoalText(std::string_view goalName) {
    if (goalName == "noise") {
        return std::string(catalogue::Tr("minimo rumore"));
    }
    if (goalName == "gammaS") {
        return std::string(catalogue::Tr("Γs scelto"));
    }
    if (goalName.starts_with("nf:")) {
        return catalogue::Fill("NF obiettivo %1 dB", {goalName.substr(3)});
    }
    return std::string(catalogue::Tr("massimo guadagno"));
}

std::string NoiseDesignNote(std::string_view goalName) {
    if (goalName.empty() || goalName == "gain") {
        return {};
    }
    return catalogue::Fill(
        "Il progetto corrente è a basso rumore (%1): i valori qui sotto sono del progetto a massimo guadagno.",
        {GoalText(goalName)});
}

// Fields are checked in the order NFmin, Γopt, Rn, and the first bad one sets the only message.
// Γopt must lie strictly inside the unit circle, and NFmin and Rn must be finite and non-negative.
TypedNoiseReading ReadTypedNoise(const NoiseTexts& texts, double referenceOhm) {
    TypedNoiseReading reading;
    const std::optional<double> nfMin = ParseNumber(texts.nfMinDb);
    if (!nfMin || !std::isfinite(*nfMin) || *nfMin < 0.0) {
        reading.message = catalogue::Tr("NFmin deve essere un numero di dB non negativo.");
        return reading;
    }
    const std::optional<Cplx> gammaOpt = ParsePolar(texts.gammaOpt);
    if (!gammaOpt || !(std::abs(*gammaOpt) < 1.0)) {
        reading.message = catalogue::Tr("Γopt va scritto come modulo:fase in gradi, con il modulo minore di 1.");
        return reading;
    }
    const std::optional<double> rn = ParseNumber(texts.rnOhm);
    if (!rn || !std::isfinite(*rn) || *rn < 0.0) {
        reading.message = catalogue::Tr("Rn deve essere un numero di ohm non negativo.");
        return reading;
    }
    reading.parameters = rf::NoiseParameters{*nfMin, *gammaOpt, *rn, referenceOhm};
    return reading;
}

// Typed parameters take precedence over the file; with neither, or a file without noise rows, the
// result is default-constructed.
rf::TransistorNoise TransistorNoiseOf(const std::optional<rf::NoiseParameters>& typed, const io::TouchstoneData* data) {
    if (typed) {
        return rf::TransistorNoise::Held(*typed);
    }
    if (data == nullptr || data->noise.empty()) {
        return {};
    }
    // The lambda captures its own copy of the file data, so the returned object does not depend on
    // the pointer staying valid.
    return rf::TransistorNoise::Of([data = *data](double fMHz) -> std::optional<rf::NoiseParameters> {
        const std::optional<stability::NoiseParams> p = FileNoise(data, fMHz);
        if (!p) {
            return std::nullopt;
        }
        return rf::NoiseParameters{p->nfMinDb, p->gammaOpt, p->rn, p->z0};
    });
}

rf::TransistorNoise DocumentNoise(const DesignDocument& document, double referenceOhm) {
    const NoiseSettings& kept = document.Noise();
    // The kept texts are parsed on each call, and when they do not read, the file's noise data are
    // used instead.
    const TypedNoiseReading reading = ReadTypedNoise({kept.nfMinDb, kept.gammaOpt, kept.rnOhm}, referenceOhm);
    return TransistorNoiseOf(reading.parameters, document.TransistorData());
}

NoiseOutcome NoiseDesignCommand(DesignDocument& document, InputView& view, const NoiseRequest& request) {
    NoiseOutcome out;
    out.goal = GoalName(request.choice);
    // When StoreMatchInputs fails, the outcome returns undesigned and without a message of its
    // own.
    if (!StoreMatchInputs(document, view)) {
        return out;
    }
    DesignState& s = document.Record();
    PrepareDevice(out, s, request);
    if (!out.device) {
        view.ShowMessage(out.message);
        return out;
    }
    out.design = rf::DesignForNoise(*out.device, EngineChoice(request.choice), s.RE, s.RL);
    out.accepted = out.design.accepted;
    // A design that is accepted but lacks either reflection target is treated as rejected.
    if (!out.accepted || !out.design.input || !out.design.output) {
        out.accepted = false;
        out.message = out.design.message;
        view.ShowMessage(out.message);
        return out;
    }

    // Zos, kvs and kva are read from the document's texts into the record, stopping at the first
    // unreadable one, before LineParameters reads the record.
    const LineTexts& lines = document.Inputs().lines;
    const std::array<const std::string*, kLineFields.size()> texts{&lines.zos, &lines.kvs, &lines.kva};
    const std::array<double*, kLineFields.size()> targets{&s.Zos, &s.kvs, &s.kva};
    for (std::size_t i = 0; i < kLineFields.size(); ++i) {
        const FieldReading reading = ReadFieldValue(kLineFields[i], *texts[i]);
        if (!reading.value) {
            view.ShowMessage(reading.message);
            return out;
        }
        *targets[i] = *reading.value;
    }
    // The stub and quarter-wave topology is used on both ports whatever the document's network
    // choices, which matches the layout KeepNetworks takes apart.
    const std::unique_ptr<rf::Topology> topology = rf::MakeTopology(rf::kStubQuarter);
    const rf::PortDesign in = topology->Design(*out.design.input, rf::LineParameters(s));
    const rf::PortDesign outNetwork = topology->Design(*out.design.output, rf::LineParameters(s));
    for (const rf::PortDesign* port : {&in, &outNetwork}) {
        if (!port->realisable) {
            // A port that failed with an arithmetic fault gets the fault's message; otherwise the
            // topology's own message is shown.
            view.ShowMessage(port->fault ? messages::ArithmeticFaultMessage(*port->fault) : port->message);
            return out;
        }
    }
    // An ArithmeticFault from KeepNetworks leaves the record partly written, and the match is
    // neither accepted nor completed.
    try {
        if (!KeepNetworks(s, *out.design.input, in.network, *out.design.output, outNetwork.network)) {
            view.ShowMessage(std::string(catalogue::Tr(messages::kVerificationOpening)) +
                             std::string(catalogue::Tr("le reti non presentano i Γs e ΓL del progetto")) +
                             std::string(catalogue::Tr(messages::kVerificationTail)));
            return out;
        }
    } catch (const ArithmeticFault& fault) {
        view.ShowMessage(messages::ArithmeticFaultMessage(fault));
        return out;
    }
    // The record now asks the networks for Γs and ΓL, as an accepted match asks for its conjugates.
    document.AcceptMatch();
    document.DesignCompleted(s, out.goal);
    out.designed = true;
    return out;
}

NoiseOutcome NoiseOfInputs(const DesignDocument& document, const NoiseRequest& request) {
    NoiseOutcome out;
    out.goal = GoalName(request.choice);
    // The press's reading of the fields, on a copy that tells no one and a view that shows nothing.
    DesignDocument scratch = document;
    // The view holds the document's input texts, so StoreMatchInputs reads what the window holds
    // and any messages stay in this view.
    MemoryInputView view;
    view.SetTexts(document.Inputs().input);
    if (!StoreMatchInputs(scratch, view)) {
        // Only the last message the view collected is returned, or an empty one when there is
        // none.
        out.message = view.Messages().empty() ? std::string() : view.Messages().back();
        return out;
    }
    PrepareDevice(out, scratch.Record(), request);
    return out;
}

NoiseOutcome NoiseOfMatch(const DesignState& matched, bool matchAccepted, const NoiseRequest& request) {
    NoiseOutcome out;
    out.goal = GoalName(request.choice);
    // A record the fields never reached has no transistor to speak of.
    if (!(matched.Ro > 0.0 && matched.fMHz > 0.0)) {
        return out;
    }
    PrepareDevice(out, matched, request);
    if (!out.device) {
        return out;
    }
    // The device and circles are returned even when the match was not accepted; only the
    // maximum-gain design needs the accepted match's targets.
    if (!matchAccepted) {
        out.message = catalogue::Tr(messages::kNoMaximumGainSource);
        return out;
    }
    // The maximum-gain source and load reflections are the match's target admittances, referred to
    // Ro.
    const Cplx gammaMS = rf::ReflectionOf(rf::InputTarget(matched).admittance, matched.Ro);
    const Cplx gammaML = rf::ReflectionOf(rf::OutputTarget(matched).admittance, matched.Ro);
    out.design =
        rf::DesignForNoise(*out.device, rf::NoiseGoalChoice::MaximumGain(gammaMS, gammaML), matched.RE, matched.RL);
    out.accepted = out.design.accepted;
    out.message = out.design.message;
    return out;
}

std::optional<double> AmplifierNoiseFigureAtF0(const DesignDocument& document, const rf::TransistorNoise& noise,
                                               const std::optional<microstrip::Board>& board) {
    const DesignState* designed = document.Design();
    if (designed == nullptr || !noise.Known()) {
        return std::nullopt;
    }
    // The amplifier the response walks: the chosen networks, the file's S, the lines on the board if given.
    const SweptAmplifier swept = AmplifierToSweep(document, {.microstripLines = board.has_value(), .board = board});
    if (!swept.amplifier) {
        return std::nullopt;
    }
    return rf::AmplifierNoiseAt(*swept.amplifier, noise, designed->fMHz).nfDb;
}

namespace {

std::optional<double> BuiltNoiseFigure(const DesignDocument& document, const rf::TransistorNoise& noise,
                                       const std::optional<microstrip::Board>& board,
                                       const std::optional<NetworksDesign>* networks) {
    const DesignState* designed = document.Design();
    if (designed == nullptr || !noise.Known()) {
        return std::nullopt;
    }
    // Unlike AmplifierNoiseFigureAtF0, this asks for the built amplifier. A null networks pointer
    // calls the AmplifierToSweep overload that takes no networks.
    const SweepSource source{.as = AmplifierAs::Built, .board = board};
    const SweptAmplifier swept =
        networks != nullptr ? AmplifierToSweep(document, source, *networks) : AmplifierToSweep(document, source);
    if (!swept.amplifier) {
        return std::nullopt;
    }
    return rf::AmplifierNoiseAt(*swept.amplifier, noise, designed->fMHz).nfDb;
}

}  // namespace

std::optional<double> BuiltNoiseFigureAtF0(const DesignDocument& document, const rf::TransistorNoise& noise,
                                           const std::optional<microstrip::Board>& board,
                                           const std::optional<NetworksDesign>& networks) {
    // Passes the caller's networks even when the optional is empty, unlike the overload below,
    // which passes none.
    return BuiltNoiseFigure(document, noise, board, &networks);
}

std::optional<double> BuiltNoiseFigureAtF0(const DesignDocument& document, const rf::TransistorNoise& noise,
                                           const std::optional<microstrip::Board>& board) {
    return BuiltNoiseFigure(document, noise, board, nullptr);
}

}  // namespace adatta
