#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "commands/Controls.h"
#include "commands/Messages.h"
#include "commands/Views.h"
#include "engine/Feedback.h"

namespace adatta {

// The values a field may hold once it is a number.
enum class FieldRange {
    Any,
    NotNegative,     // >= 0
    Positive,        // > 0
    VelocityFactor,  // > 0 and <= 1
};

// One field a user types a value into. The validation, the in-memory windows, the real windows' texts
// and the command-line options are all built from these rows.
struct FieldSpec {
    std::string_view control;    // the window's name for it
    std::string_view initial;    // text when the window opens
    std::string_view testValue;  // what "Valori di |Sij| di prova" writes; empty: left as it is
    std::string_view missing;    // message for an empty field; empty: the refused-character message
    std::string_view subject;    // who the refusal messages name
    FieldRange range;
    std::string_view unit;
    std::string_view option;  // command-line option
    std::string_view help;    // its help text
    // An option button that must be selected for the field to be used at all; empty: always used.
    // Giving the command-line option selects it.
    std::string_view onlyWhen = {};
    // Further option buttons under which the field is used too.
    std::array<std::string_view, 2> alsoWhen = {};
};

// The input window's fields, in the order they are checked: the left pair of columns first, then the
// right pair.
inline constexpr std::array<FieldSpec, 15> kInputFields{{
    {control::kS11Magnitude, "0.06", "0.14", messages::kMissingS11Mod, messages::kSubjectS11Mod,
     FieldRange::NotNegative, "", "--s11-mod", "Magnitude of S11"},
    {control::kS11Phase, "-146.3", "-142.2", messages::kMissingS11Phase, messages::kSubjectS11Phase, FieldRange::Any,
     "°", "--s11-phase", "Phase of S11, degrees"},
    {control::kS21Magnitude, "6.02", "4.55", messages::kMissingS21Mod, messages::kSubjectS21Mod,
     FieldRange::NotNegative, "", "--s21-mod", "Magnitude of S21"},
    {control::kS21Phase, "84", "78.0", messages::kMissingS21Phase, messages::kSubjectS21Phase, FieldRange::Any, "°",
     "--s21-phase", "Phase of S21, degrees"},
    {control::kS12Magnitude, "0.06", "0.07", messages::kMissingS12Mod, messages::kSubjectS12Mod,
     FieldRange::NotNegative, "", "--s12-mod", "Magnitude of S12"},
    {control::kS12Phase, "70.7", "76.3", messages::kMissingS12Phase, messages::kSubjectS12Phase, FieldRange::Any, "°",
     "--s12-phase", "Phase of S12, degrees"},
    {control::kS22Magnitude, "0.57", "0.66", messages::kMissingS22Mod, messages::kSubjectS22Mod,
     FieldRange::NotNegative, "", "--s22-mod", "Magnitude of S22"},
    {control::kS22Phase, "-19.2", "-31.0", messages::kMissingS22Phase, messages::kSubjectS22Phase, FieldRange::Any, "°",
     "--s22-phase", "Phase of S22, degrees"},
    {control::kRE, "50", "", messages::kMissingRE, messages::kSubjectRE, FieldRange::Positive, "ohm", "--re",
     "Generator resistance RE, ohm"},
    {control::kRL, "50", "", messages::kMissingRL, messages::kSubjectRL, FieldRange::Positive, "ohm", "--rl",
     "Load resistance RL, ohm"},
    {control::kFrequency, "500", "1000", messages::kMissingFrequency, messages::kSubjectFrequency, FieldRange::Positive,
     "MHz", "--f", "Working frequency, MHz"},
    {control::kRo, "50", "", messages::kMissingRo, messages::kSubjectRo, FieldRange::Positive, "ohm", "--ro",
     "Reference resistance Ro of the S-parameters, ohm"},
    {control::kRf,
     "5",
     "",
     messages::kMissingRf,
     messages::kSubjectRf,
     FieldRange::Positive,
     "kohm",
     "--rf",
     "Feedback resistor Rf between transistor input and output, kilo-ohm; alone it selects the plain resistor. "
     "Without it there is no feedback.",
     control::kFeedbackRf,
     {control::kFeedbackRfLf, control::kFeedbackRfCf}},
    {control::kLf, "10", "", messages::kMissingLf, messages::kSubjectLf, FieldRange::Positive, "uH", "--lf",
     "Inductor Lf in series with Rf, micro-henry; needs --rf and selects the feedback Rf-Lf", control::kFeedbackRfLf},
    {control::kCf, "1000", "", messages::kMissingCf, messages::kSubjectCf, FieldRange::Positive, "pF", "--cf",
     "Capacitor Cf in series with Rf, pico-farad; needs --rf and selects the feedback Rf-Cf", control::kFeedbackRfCf},
}};

// The results window's line parameters, in the order they are read.
inline constexpr std::array<FieldSpec, 3> kLineFields{{
    {control::kZos, "60", "", "", messages::kSubjectZos, FieldRange::Positive, "ohm", "--zos",
     "Characteristic impedance of the stubs Zos, ohm"},
    {control::kKvs, "0.547", "", "", messages::kSubjectKvs, FieldRange::VelocityFactor, "", "--kvs",
     "Velocity factor of the stub lines"},
    {control::kKva, "0.547", "", "", messages::kSubjectKva, FieldRange::VelocityFactor, "", "--kva",
     "Velocity factor of the quarter-wave transformer lines"},
}};

// A field's text as a number it may hold, or the message that refuses it.
struct FieldReading {
    std::optional<double> value;
    std::string message;  // only without a value
};
[[nodiscard]] FieldReading ReadFieldValue(const FieldSpec& field, std::string_view text);

// The row of a field of either window; a name no window has is a programming error and throws
// std::out_of_range.
[[nodiscard]] const FieldSpec& FindField(std::string_view control);

// Whether a field is read: always, or when its option, or one it also serves, is selected.
[[nodiscard]] bool IsFieldUsed(const FieldSpec& field, const InputView& view);
// The feedback element of the selected option button (Option1..Option3); none otherwise.
[[nodiscard]] Feedback SelectedFeedback(const InputView& view);

}  // namespace adatta
