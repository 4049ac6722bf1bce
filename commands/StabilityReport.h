#pragma once

// What the stability window and the command line show about the transistor in the input fields: its
// figures bare and with the feedback chosen, the stability regions, the available-gain circles and
// the feedback suggestion, with the Italian verdicts.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "commands/Views.h"
#include "engine/DesignState.h"
#include "engine/FeedbackSuggestion.h"
#include "engine/Stability.h"
#include "engine/StabilityCircles.h"

namespace adatta {

struct StabilityInputs {
    rf::TwoPort s;  // at z0 on both ports
    double z0 = 50;
    double fMHz = 0;
    Feedback feedback = Feedback::None;  // the element the option buttons select
    std::optional<double> rfKohm;        // with any feedback element
    double lfUh = 0;                     // Rf-Lf only
    double cfPf = 0;                     // Rf-Cf only
};

// Yf of the chosen element at the working frequency, as the match computes it; empty without feedback
// or when the arithmetic fails.
[[nodiscard]] std::optional<rf::Cplx> FeedbackAdmittance(const StabilityInputs& inputs);
// The chosen element for reading: "Rf = 1.1 kohm", "Rf = 1.1 kohm + Lf = 0.33 uH", ...; empty without.
[[nodiscard]] std::string FeedbackText(const StabilityInputs& inputs);

// The first field, in the match's order, that holds no usable number, and why.
struct InputProblem {
    std::string field;
    std::string message;
};

struct StabilityInputsRead {
    std::optional<StabilityInputs> inputs;
    std::optional<InputProblem> problem;
};

// Reads every field the match reads, with the same strict numbers; Ro, Rf, Lf and Cf must also be
// positive.
[[nodiscard]] StabilityInputsRead ReadStabilityInputs(const InputView& view);

// The inputs a matched record was made from: its S, Ro, frequency and feedback element.
[[nodiscard]] StabilityInputs StabilityInputsOf(const DesignState& record);

struct GainCircle {
    double gainDb = 0;
    stability::GammaCircle circle;
};

struct DeviceStability {
    rf::TwoPort s;
    stability::Figures figures;
    stability::StabilityRegion source;
    stability::StabilityRegion load;
    // Available gain 1, 2 and 3 dB below MAG (a unilateral device's too), or 3 and 6 dB below MSG when
    // there is no MAG.
    std::vector<GainCircle> gainCircles;
};

struct StabilityReport {
    StabilityInputs inputs;
    DeviceStability bare;
    std::optional<rf::Cplx> yf;                   // the chosen element's, when it could be computed
    std::optional<DeviceStability> withFeedback;  // empty without feedback or when it cannot be added
    bool feedbackFailed = false;                  // feedback chosen, but the device with it has no S
    stability::FeedbackSuggestion suggestion;

    // The device as the match would use it.
    [[nodiscard]] const DeviceStability& Chosen() const { return withFeedback ? *withFeedback : bare; }
};

[[nodiscard]] DeviceStability AnalyzeDevice(const rf::TwoPort& s);
[[nodiscard]] StabilityReport AnalyzeStability(const StabilityInputs& inputs);

// K for reading with `decimals` decimals; a unilateral device's is infinite: "∞", or "−∞" when
// |S11| or |S22| alone is above 1. "—" when there is none.
[[nodiscard]] std::string KText(const stability::Figures& f, int decimals);

// The report's element over a band: its Yf at f0, the series element's at every other frequency. The
// bare device's (none) when the element has no Yf at f0, as the figures at f0 show it.
[[nodiscard]] stability::BandFeedback BandFeedback(const StabilityReport& report);

// "Stabile incondizionatamente: …" or "Potenzialmente instabile: …" with the reason.
[[nodiscard]] std::string StabilityVerdict(const stability::Figures& f);
// What to do about feedback, in one sentence.
[[nodiscard]] std::string SuggestionVerdict(const stability::FeedbackSuggestion& s);
// The sentence, then the spans of Rf that make the device stable: "…. Stabile con Rf in: 10 ohm – 14.4 ohm".
[[nodiscard]] std::string SuggestionText(const stability::FeedbackSuggestion& s);

// A resistance for reading: "14.4 ohm", "1.1 kohm", "1 Mohm" (4 significant digits at most).
[[nodiscard]] std::string ResistanceText(double ohm);
// The Rf field's text for a value in ohm: kohm, as few digits as hold the value ("1.1").
[[nodiscard]] std::string RfFieldText(double ohm);
// A fixed-point number with `decimals` decimals and "." whatever the locale; "—" when empty.
[[nodiscard]] std::string Fixed(std::optional<double> value, int decimals);

}  // namespace adatta
