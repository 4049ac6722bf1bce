#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "commands/Catalogue.h"
#include "commands/Commands.h"
#include "commands/Controls.h"
#include "commands/Fields.h"
#include "commands/Messages.h"
#include "commands/NumberText.h"
#include "engine/ArithmeticFault.h"
#include "engine/Checked.h"
#include "engine/Constants.h"
#include "engine/Feedback.h"
#include "engine/Stability.h"
#include "engine/TwoPort.h"

namespace adatta {
namespace {

using FieldValues = std::array<double, kInputFields.size()>;

// Puts a field's text and messages in the record, as the filter reads them from there.
void LoadStep(DesignState& s, const FieldSpec& field, std::string text) {
    s.fieldText = std::move(text);
    s.msgMissing = std::string(catalogue::Tr(field.missing));
    s.msgInvalid = messages::Invalid(field.subject);
}

// The filter over the fields in use, then their conversion and range: a text that passes the filter but
// is no number is refused like a disallowed character. Returns the values in table order (an unused
// field's is 0), or nothing after a refusal.
std::optional<FieldValues> ReadFields(DesignState& s, InputView& view) {
    std::array<std::string, kInputFields.size()> texts;
    for (std::size_t i = 0; i < kInputFields.size(); ++i) {
        if (!IsFieldUsed(kInputFields[i], view)) {
            continue;  // a field the user cannot see is never checked
        }
        LoadStep(s, kInputFields[i], view.FieldText(kInputFields[i].control));
        CheckFieldText(s, s.fieldText, view);
        if (s.fieldError == 1) {
            return std::nullopt;
        }
        texts[i] = s.fieldText;
    }

    FieldValues values{};
    for (std::size_t i = 0; i < kInputFields.size(); ++i) {
        if (!IsFieldUsed(kInputFields[i], view)) {
            continue;
        }
        const FieldReading reading = ReadFieldValue(kInputFields[i], texts[i]);
        if (!reading.value) {
            LoadStep(s, kInputFields[i], texts[i]);
            s.fieldError = 1;
            view.ShowMessage(reading.message);
            return std::nullopt;
        }
        values[i] = *reading.value;
    }
    return values;
}

double Value(const FieldValues& values, std::string_view control) {
    const auto* const it = std::find_if(kInputFields.begin(), kInputFields.end(),
                                        [&](const FieldSpec& f) { return f.control == control; });
    return values.at(static_cast<std::size_t>(it - kInputFields.begin()));
}

double Radians(double degrees) { return checked::Div(checked::Mul(degrees, kPi), 180.0); }

void StoreInputs(DesignState& s, const FieldValues& v) {
    const checked::ProcedureScope scope(messages::kPhaseScope);
    // The record keeps S11, S12, S21, S22.
    s.Smag[kS11] = Value(v, control::kS11Magnitude);
    s.Sphase[kS11] = Radians(Value(v, control::kS11Phase));
    s.Smag[kS12] = Value(v, control::kS12Magnitude);
    s.Sphase[kS12] = Radians(Value(v, control::kS12Phase));
    s.Smag[kS21] = Value(v, control::kS21Magnitude);
    s.Sphase[kS21] = Radians(Value(v, control::kS21Phase));
    s.Smag[kS22] = Value(v, control::kS22Magnitude);
    s.Sphase[kS22] = Radians(Value(v, control::kS22Phase));
    s.RE = Value(v, control::kRE);
    s.fMHz = Value(v, control::kFrequency);
    s.RL = Value(v, control::kRL);
    s.Ro = Value(v, control::kRo);
}

// A simultaneous conjugate match exists only for a device that is unconditionally stable with its
// feedback; the iteration can settle where there is none. Y to S at Ro needs no checked arithmetic:
// the stability figures come back empty rather than faulty.
bool HasConjugateMatch(const DesignState& s) {
    const auto cx = [](const Complex& z) { return rf::Cplx(z.re, z.im); };
    const rf::YMatrix bare{cx(s.Y11), cx(s.Y12), cx(s.Y21), cx(s.Y22)};
    const std::optional<rf::TwoPort> withFeedback = rf::SByCayley(rf::WithFeedback(bare, cx(s.Yf)), s.Ro);
    return withFeedback && stability::IsUnconditionallyStable(*withFeedback);
}

}  // namespace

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

bool StoreMatchInputs(DesignDocument& document, InputView& view) {
    DesignState& s = document.Record();
    const Feedback feedback = SelectedFeedback(view);
    // What the press reads is the design's input from now on, whatever the checks say of it.
    document.SetInput(ReadInputTexts(view));

    const std::optional<FieldValues> values = ReadFields(s, view);
    if (!values) {
        return false;  // nothing stored: the last match, if accepted, still stands
    }

    // From here the record holds this run's values, so it is valid only once the match is accepted.
    document.MatchStarted();
    try {
        StoreInputs(s, *values);
        ConvertSToY(s);

        if (feedback != Feedback::None) {
            view.DeselectOption(control::kNoFeedback);
        } else {
            view.DeselectOption(control::kFeedbackRf);
        }
        s.feedback = feedback;
        s.Rf = Value(*values, control::kRf);
        s.Lf = Value(*values, control::kLf);
        s.Cf = Value(*values, control::kCf);
        ComputeFeedbackAdmittance(s);
    } catch (const ArithmeticFault& fault) {
        view.ShowMessage(messages::ArithmeticFaultMessage(fault));
        return false;
    }
    return true;
}

void MatchCommand(DesignDocument& document, InputView& view) {
    if (!StoreMatchInputs(document, view)) {
        return;
    }
    DesignState& s = document.Record();
    try {
        SolveConjugateMatch(s);
        ComputeMatchImpedances(s);

        if (!HasConverged(s)) {
            view.ShowMessage(std::string(catalogue::Tr(messages::kNoConvergence)));
            return;
        }
        if (!(s.ZoCheck.re >= 0.0 && s.ZiCheck.re >= 0.0)) {
            view.ShowMessage(std::string(catalogue::Tr(messages::kNegativeMatch)));
            return;
        }
        if (!HasConjugateMatch(s)) {
            view.ShowMessage(std::string(catalogue::Tr(messages::kNoConvergence)));
            return;
        }

        ComputePowerGain(s);
    } catch (const ArithmeticFault& fault) {
        view.ShowMessage(messages::ArithmeticFaultMessage(fault));
        return;
    }

    document.AcceptMatch();
    view.OpenResultsWindow();
}

}  // namespace adatta
