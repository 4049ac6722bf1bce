/*
 * Reads and checks the text typed into one field, finds a field's row in the input or line table,
 * and tells from a view's option buttons whether a field is used and which feedback is selected.
 * ReadFieldValue gives either a value or a message naming the field's subject, never both. The
 * field rows (FieldSpec) and the view (InputView) supply all the data; nothing here keeps state.
 */
#include "commands/Fields.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

#include "commands/Controls.h"
#include "commands/NumberText.h"

namespace adatta {
namespace {

template <std::size_t N>
const FieldSpec* Find(const std::array<FieldSpec, N>& table, std::string_view control) {
    // A plain linear search suits tables of 15 and 3 rows; the first row with the name wins.
    const auto* const it =
        std::find_if(table.begin(), table.end(), [&](const FieldSpec& f) { return f.control == control; });
    return it == table.end() ? nullptr : &*it;
}

// The reason a value lies outside the field's range; empty inside it. Written so that a value that
// cannot be compared is refused too.
std::string_view RangeReason(FieldRange range, double value) {
    switch (range) {
    case FieldRange::Any: return {};
    case FieldRange::NotNegative: return value >= 0.0 ? std::string_view() : messages::kMustNotBeNegative;
    case FieldRange::Positive: return value > 0.0 ? std::string_view() : messages::kMustBePositive;
    case FieldRange::VelocityFactor:
        return value > 0.0 && value <= 1.0 ? std::string_view() : messages::kMustBeVelocityFactor;
    }
    // Reached only when `range` holds a value that none of the cases names, which is then taken as
    // Any.
    return {};
}

}  // namespace

// ReadNumber's status is checked before the value is used. Malformed and OutOfRange each give
// their own message, and only an Ok number goes on to the range check.
FieldReading ReadFieldValue(const FieldSpec& field, std::string_view text) {
    const NumberReading reading = ReadNumber(text);
    switch (reading.status) {
    case NumberStatus::Malformed: return {std::nullopt, messages::Invalid(field.subject)};
    case NumberStatus::OutOfRange: return {std::nullopt, messages::OutOfRange(field.subject)};
    case NumberStatus::Ok: break;
    }
    // A number that parsed but lies outside the range, such as -2 for a Positive field, is refused
    // with the reason from RangeReason.
    if (const std::string_view reason = RangeReason(field.range, reading.value); !reason.empty()) {
        return {std::nullopt, messages::NotAllowed(field.subject, reason)};
    }
    return {reading.value, {}};
}

// The input table is searched before the line table, so a name present in both would resolve to
// the input field.
const FieldSpec& FindField(std::string_view control) {
    if (const FieldSpec* field = Find(kInputFields, control)) {
        return *field;
    }
    if (const FieldSpec* field = Find(kLineFields, control)) {
        return *field;
    }
    throw std::out_of_range("no field named " + std::string(control));
}

bool IsFieldUsed(const FieldSpec& field, const InputView& view) {
    // The default `alsoWhen` holds empty views, which are skipped so that an empty name is never
    // asked about as an option.
    return field.onlyWhen.empty() || view.IsOptionSelected(field.onlyWhen) ||
           std::any_of(field.alsoWhen.begin(), field.alsoWhen.end(),
                       [&](std::string_view option) { return !option.empty() && view.IsOptionSelected(option); });
}

Feedback SelectedFeedback(const InputView& view) {
    // The options are tried in this order and the first selected one wins; with none selected the
    // result is no feedback.
    constexpr std::array<std::pair<std::string_view, Feedback>, 3> kFeedbackOptions{{
        {control::kFeedbackRf, Feedback::Rf},
        {control::kFeedbackRfLf, Feedback::RfLf},
        {control::kFeedbackRfCf, Feedback::RfCf},
    }};
    for (const auto& [option, element] : kFeedbackOptions) {
        if (view.IsOptionSelected(option)) {
            return element;
        }
    }
    return Feedback::None;
}

}  // namespace adatta
