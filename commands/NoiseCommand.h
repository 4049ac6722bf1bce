#pragma once

// Designing for noise: the transistor's noise parameters at f0 (the file's noise block, or typed), the
// goal, the verdict at 0.95 and the networks for Γs and ΓL = Γout(Γs)*, designed by the default topology so
// that the result goes on like any design (the record holds their lines, as the response, the microstrip
// lines and the netlist read them).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "commands/DesignDocument.h"
#include "commands/NetworksCommand.h"
#include "commands/Views.h"
#include "engine/AmplifierNoise.h"
#include "engine/LowNoiseDesign.h"
#include "engine/Microstrip.h"
#include "io/Touchstone.h"

namespace adatta {

namespace messages {
inline constexpr std::string_view kNoiseDataNeeded =
    "Servono i dati di rumore del transistor (NFmin, Γopt e Rn): dal blocco di rumore del file Touchstone "
    "oppure scritti.";
inline constexpr std::string_view kNoNoiseAtF0 =
    "f0 cade fuori dal blocco di rumore del file del transistor: lì la cifra di rumore non si conosce.";
inline constexpr std::string_view kNoMaximumGainSource =
    "Senza l'adattamento coniugato simultaneo non c'è il Γs del massimo guadagno.";
}  // namespace messages

// The goal as the user chose it: maximum gain (the conjugate match, the default), minimum noise, a target
// noise figure, or a chosen source reflection.
struct NoiseChoice {
    rf::NoiseGoal goal = rf::NoiseGoal::MaximumGain;
    double targetNfDb = 0.0;  // TargetNoiseFigure
    rf::Cplx gammaS;          // ChosenSource
};

// "gain", "noise" or "nf:X" with X a number in dB; nothing for any other text.
[[nodiscard]] std::optional<NoiseChoice> ParseGoal(std::string_view text);
// "MAG:DEG", a finite magnitude from 0 and a finite angle in degrees; nothing otherwise.
[[nodiscard]] std::optional<rf::Cplx> ParsePolar(std::string_view text);
// "gain", "noise", "nf:X" (X as the shortest number that reads back) or "gammaS".
[[nodiscard]] std::string GoalName(const NoiseChoice& choice);

// The goal in words, from its name (GoalName): "massimo guadagno", "minimo rumore", "NF obiettivo 1.5 dB",
// "Γs scelto".
[[nodiscard]] std::string GoalText(std::string_view goalName);
// The results window's line over its values while the document's design is a design for noise (its goal's
// name); empty for none.
[[nodiscard]] std::string NoiseDesignNote(std::string_view goalName);

// The noise parameters as typed: NFmin in dB, Γopt as MAG:DEG, Rn in ohm.
struct NoiseTexts {
    std::string nfMinDb;
    std::string gammaOpt;
    std::string rnOhm;
    bool operator==(const NoiseTexts&) const = default;
};
// The parameters with Γopt at referenceOhm, or the message saying which text is wrong: NFmin >= 0 dB,
// |Γopt| < 1, Rn >= 0 (0 is allowed).
struct TypedNoiseReading {
    std::optional<rf::NoiseParameters> parameters;
    std::string message;
};
[[nodiscard]] TypedNoiseReading ReadTypedNoise(const NoiseTexts& texts, double referenceOhm);

// The transistor's noise over frequency: typed and held, or the file's noise block interpolated (Γopt at the
// reference of the file's S); unknown without either.
[[nodiscard]] rf::TransistorNoise TransistorNoiseOf(const std::optional<rf::NoiseParameters>& typed,
                                                    const io::TouchstoneData* data);

// The transistor's noise the document holds: its typed noise data when all three are typed and valid, at
// referenceOhm (the design's Ro), else its transistor file's noise block.
[[nodiscard]] rf::TransistorNoise DocumentNoise(const DesignDocument& document, double referenceOhm);

struct NoiseRequest {
    NoiseChoice choice;
    // Typed noise parameters; their reference is taken as the record's Ro.
    std::optional<rf::NoiseParameters> typed;
    const io::TouchstoneData* data = nullptr;  // the transistor's file, for its noise block
};

struct NoiseOutcome {
    std::string goal;  // GoalName
    // The transistor with its feedback at f0; empty without noise data there or when they describe no device.
    std::optional<rf::LowNoiseDevice> device;
    rf::NoiseDesign design;
    std::vector<rf::NoiseFigureCircleAt> nfCircles;
    std::vector<rf::GainCircleAt> gaCircles;
    // Why there is no design or no figure (noise data needed, outside the block, the side that could
    // oscillate...); empty when the goal gave a Γs whose design is accepted.
    std::string message;
    bool accepted = false;
    // The networks were designed and present the targets at f0: the document holds them as its design.
    bool designed = false;
};

// The match press for a goal other than maximum gain: the fields read and stored as the match reads them,
// then the noise design at f0 in place of the conjugate match. Accepted, its networks are designed by the
// default topology on the line texts of the document; the record takes their lines, the admittances they
// present, Zitot and Zotot, and the document holds it as a completed design. Each refusal is shown in the view.
[[nodiscard]] NoiseOutcome NoiseDesignCommand(DesignDocument& document, InputView& view, const NoiseRequest& request);

// The transistor with its feedback at f0 as the inputs stand, with its circles, or the message saying why there
// is none (a field not valid, noise data needed...); no design. Changes nothing: what a window shows before the
// press.
[[nodiscard]] NoiseOutcome NoiseOfInputs(const DesignDocument& document, const NoiseRequest& request);

// The noise figures of the conjugate match, Γs = ΓMS and ΓL = ΓML, from the record the match press left
// (`matchAccepted` says whether it was accepted). Shows nothing: the maximum-gain run stays as it is.
[[nodiscard]] NoiseOutcome NoiseOfMatch(const DesignState& matched, bool matchAccepted, const NoiseRequest& request);

// The amplifier's noise figure at f0 on the chosen networks as designed, as the response takes them (ideal
// lines, or on the board); empty without a completed design or noise data at f0.
[[nodiscard]] std::optional<double> AmplifierNoiseFigureAtF0(const DesignDocument& document,
                                                             const rf::TransistorNoise& noise,
                                                             const std::optional<microstrip::Board>& board);

// The amplifier's noise figure at f0 as built with bought parts and their Q, its lines on `board`: from
// `networks` when the caller designed them already on that board (AmplifierToSweep), otherwise designed
// here. Empty without a completed design, noise data at f0, or networks that can be built.
[[nodiscard]] std::optional<double> BuiltNoiseFigureAtF0(const DesignDocument& document,
                                                         const rf::TransistorNoise& noise,
                                                         const std::optional<microstrip::Board>& board,
                                                         const std::optional<NetworksDesign>& networks);
[[nodiscard]] std::optional<double> BuiltNoiseFigureAtF0(const DesignDocument& document,
                                                         const rf::TransistorNoise& noise,
                                                         const std::optional<microstrip::Board>& board);

}  // namespace adatta
