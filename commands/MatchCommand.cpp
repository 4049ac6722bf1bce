#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "commands/Commands.h"
#include "commands/Messages.h"
#include "commands/NumberText.h"
#include "engine/ArithmeticFault.h"
#include "engine/Checked.h"
#include "engine/Constants.h"
#include "engine/TwoPort.h"

namespace adatta {
namespace {

struct ValidationStep {
    std::string_view field;
    std::string_view missing;
    std::string_view subject;
};

// The order in which the fields are checked: the left pair of columns first, then the right pair.
constexpr std::array<ValidationStep, 13> kSteps{{
    {"Text1", messages::kMissingS11Mod, messages::kSubjectS11Mod},
    {"Text2", messages::kMissingS11Phase, messages::kSubjectS11Phase},
    {"Text3", messages::kMissingS21Mod, messages::kSubjectS21Mod},
    {"Text4", messages::kMissingS21Phase, messages::kSubjectS21Phase},
    {"Text5", messages::kMissingS12Mod, messages::kSubjectS12Mod},
    {"Text6", messages::kMissingS12Phase, messages::kSubjectS12Phase},
    {"Text7", messages::kMissingS22Mod, messages::kSubjectS22Mod},
    {"Text8", messages::kMissingS22Phase, messages::kSubjectS22Phase},
    {"Text10", messages::kMissingRE, messages::kSubjectRE},
    {"Text12", messages::kMissingRL, messages::kSubjectRL},
    {"Text14", messages::kMissingFrequency, messages::kSubjectFrequency},
    {"Text9", messages::kMissingRo, messages::kSubjectRo},
    {"Text11", messages::kMissingRf, messages::kSubjectRf},
}};
constexpr std::size_t kRfStep = 12;

// Puts a step's text and messages in the record, as the filter reads them from there.
void LoadStep(DesignState& s, const ValidationStep& step, std::string text) {
    s.fieldText = std::move(text);
    s.msgMissing = std::string(step.missing);
    s.msgInvalid = messages::Invalid(step.subject);
}

// The filter over all thirteen fields, then the conversion of those that will be used: a text that
// passes the filter but is no number is refused like a disallowed character. Returns the values in
// step order, or nothing after a refusal.
std::optional<std::array<double, 13>> ReadFields(DesignState& s, InputView& view, bool feedback) {
    std::array<std::string, 13> texts;
    for (std::size_t i = 0; i < kSteps.size(); ++i) {
        LoadStep(s, kSteps[i], view.FieldText(kSteps[i].field));
        CheckFieldText(s, s.fieldText, view);
        if (s.fieldError == 1) {
            return std::nullopt;
        }
        texts[i] = s.fieldText;
    }

    std::array<double, 13> values{};
    for (std::size_t i = 0; i < kSteps.size(); ++i) {
        if (i == kRfStep && !feedback) {
            continue;  // without feedback the Rf text is never converted
        }
        const std::optional<double> value = ParseNumber(texts[i]);
        if (!value) {
            LoadStep(s, kSteps[i], texts[i]);
            s.fieldError = 1;
            view.ShowMessage(s.msgInvalid);
            return std::nullopt;
        }
        values[i] = *value;
    }
    return values;
}

double Radians(double degrees) { return checked::Div(checked::Mul(degrees, kPi), 180.0); }

void StoreInputs(DesignState& s, const std::array<double, 13>& v) {
    const checked::ProcedureScope scope(messages::kPhaseScope);
    // Indices are the validation steps; the record keeps S11, S12, S21, S22.
    s.Smag[kS11] = v[0];
    s.Sphase[kS11] = Radians(v[1]);
    s.Smag[kS12] = v[4];
    s.Sphase[kS12] = Radians(v[5]);
    s.Smag[kS21] = v[2];
    s.Sphase[kS21] = Radians(v[3]);
    s.Smag[kS22] = v[6];
    s.Sphase[kS22] = Radians(v[7]);
    s.RE = v[8];
    s.fMHz = v[10];
    s.RL = v[9];
    s.Ro = v[11];
}

// The check pass must agree with the last iterate to 0.01 ohm in all four components.
bool HasConverged(const DesignState& s) {
    const checked::ProcedureScope scope(messages::kConvergenceScope);
    using checked::Abs;
    using checked::Sub;
    const std::array<double, 4> differences{
        Abs(Sub(s.ZiCheck.re, s.Zi.re)),
        Abs(Sub(s.ZiCheck.im, s.Zi.im)),
        Abs(Sub(s.ZoCheck.re, s.Zo.re)),
        Abs(Sub(s.ZoCheck.im, s.Zo.im)),
    };
    return std::none_of(differences.begin(), differences.end(), [](double d) { return d >= 0.01; });
}

}  // namespace

void MatchCommand(Session& session, InputView& view) {
    DesignState& s = session.record;
    const bool feedback = view.IsOptionSelected("Option1");

    const std::optional<std::array<double, 13>> values = ReadFields(s, view, feedback);
    if (!values) {
        return;  // nothing stored: the last match, if accepted, still stands
    }

    // From here the record holds this run's values, so it is valid only once the match is accepted.
    session.lastMatchAccepted = false;
    session.designCompleted = false;
    try {
        StoreInputs(s, *values);
        ConvertSToY(s);

        if (feedback) {
            view.DeselectOption("Option4");
            const checked::ProcedureScope scope(messages::kFeedbackScope);
            s.Yf = {checked::Div(0.001, (*values)[kRfStep]), 0.0};
        } else {
            view.DeselectOption("Option1");
            s.Yf = {0.0, 0.0};
        }

        SolveConjugateMatch(s);
        ComputeMatchImpedances(s);

        if (!HasConverged(s)) {
            view.ShowMessage(std::string(messages::kNoConvergence));
            return;
        }
        if (!(s.ZoCheck.re >= 0.0 && s.ZiCheck.re >= 0.0)) {
            view.ShowMessage(std::string(messages::kNegativeMatch));
            return;
        }

        ComputePowerGain(s);
    } catch (const ArithmeticFault& fault) {
        view.ShowMessage(messages::ArithmeticFaultMessage(fault));
        return;
    }

    session.lastMatchAccepted = true;
    view.OpenResultsWindow();
}

}  // namespace adatta
