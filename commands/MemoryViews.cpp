/*
 * Keeps an input window and a results window in memory as maps keyed by control name. The maps
 * compare with std::less<>, so string_view names look up without a copy. Every accessor goes
 * through At, which throws std::out_of_range for a name that is not a key, so the keys set by the
 * constructors are the whole set of controls. The input view owns the message log and builds the
 * results view on the first OpenResultsWindow, handing it a reference to that log, so both windows
 * append to one vector in the order shown.
 */
#include "commands/MemoryViews.h"

#include <stdexcept>
#include <utility>

#include "commands/Controls.h"
#include "commands/Fields.h"

namespace adatta {
namespace {

// Returns auto& so one helper serves both sides: a const map gives a const reference, a mutable
// one a reference the caller can assign through.
template <typename Map>
auto& At(Map& map, std::string_view name) {
    const auto it = map.find(name);
    if (it == map.end()) {
        throw std::out_of_range("no control named " + std::string(name));
    }
    return it->second;
}

}  // namespace

// Captions are keyed by each box's label and start empty. emplace keeps the first entry when a
// name repeats.
MemoryResultsView::MemoryResultsView(std::vector<std::string>& messages) : m_messages(messages) {
    for (const FieldSpec& field : kLineFields) {
        m_fields.emplace(field.control, field.initial);
    }
    for (const ValueBox& box : kValueBoxes) {
        m_captions.emplace(box.label, std::string());
    }
    for (int i = 1; i <= 41; ++i) {
        m_visible.emplace("Label" + std::to_string(i), true);
    }
    for (const auto& [field, text] : m_fields) {
        m_visible.emplace(field, true);
    }
    // These names go through At, so each must already be one of the keys added above (Label1 to
    // Label41 or a line field), or construction throws.
    for (const std::string_view hidden :
         {control::kRfBox, control::kRfCaption, control::kRfUnit, control::kReZitotBox, control::kImZitotBox,
          control::kReZitotCaption, control::kImZitotCaption, control::kImZototCaption, control::kReZototCaption,
          control::kImZototBox, control::kReZototBox, control::kVerificationHeading}) {
        At(m_visible, hidden) = false;
    }
}

void MemoryResultsView::ShowMessage(const std::string& text) { m_messages.push_back(text); }

std::string MemoryResultsView::FieldText(std::string_view field) const { return At(m_fields, field); }

void MemoryResultsView::SetCaption(std::string_view label, const std::string& caption) {
    At(m_captions, label) = caption;
}

void MemoryResultsView::SetVisible(std::string_view control, bool visible) { At(m_visible, control) = visible; }

void MemoryResultsView::SetToolTip(std::string_view control, const std::string& text) {
    At(m_visible, control);  // an unknown name throws before anything changes
    m_toolTips.insert_or_assign(std::string(control), text);
}

std::string MemoryResultsView::ToolTip(std::string_view control) const {
    // Checks the name before the lookup, so an unknown control throws while a known one with no
    // tip set gives an empty string.
    At(m_visible, control);
    const auto it = m_toolTips.find(control);
    return it == m_toolTips.end() ? std::string() : it->second;
}

void MemoryResultsView::SetFieldText(std::string_view field, std::string text) {
    At(m_fields, field) = std::move(text);
}

const std::string& MemoryResultsView::Caption(std::string_view label) const { return At(m_captions, label); }

bool MemoryResultsView::IsVisible(std::string_view control) const { return At(m_visible, control); }

MemoryInputView::MemoryInputView()
    : m_options{{std::string(control::kFeedbackRf), false},
                {std::string(control::kFeedbackRfLf), false},
                {std::string(control::kFeedbackRfCf), false},
                {std::string(control::kNoFeedback), true}} {
    for (const FieldSpec& field : kInputFields) {
        m_fields.emplace(field.control, field.initial);
    }
}

void MemoryInputView::ShowMessage(const std::string& text) { m_messages.push_back(text); }

std::string MemoryInputView::FieldText(std::string_view field) const { return At(m_fields, field); }

bool MemoryInputView::IsOptionSelected(std::string_view option) const { return At(m_options, option); }

void MemoryInputView::DeselectOption(std::string_view option) { At(m_options, option) = false; }

// Opening an open window keeps it and its state. The input view cannot be copied, so the reference
// to its own log stays valid for the results view's lifetime.
void MemoryInputView::OpenResultsWindow() {
    if (!m_results) {
        m_results.emplace(m_messages);
    }
}

void MemoryInputView::SetFieldText(std::string_view field, std::string text) { At(m_fields, field) = std::move(text); }

void MemoryInputView::SetTexts(const InputTexts& texts) {
    for (const auto& [field, text] : texts.fields) {
        SetFieldText(field, text);
    }
    // The option is selected after the texts are written, which deselects every other option in
    // the group.
    SelectOption(FeedbackOption(texts.feedback));
}

void MemoryInputView::SelectOption(std::string_view option) {
    At(m_options, option);  // an unknown name throws before anything changes
    // Leaves exactly one option true, the named one.
    for (auto& [name, selected] : m_options) {
        selected = name == option;
    }
}

void MemoryInputView::FillTestValues() {
    for (const FieldSpec& field : kInputFields) {
        // A field with an empty test value keeps whatever text it has.
        if (!field.testValue.empty()) {
            SetFieldText(field.control, std::string(field.testValue));
        }
    }
}

// The pointer holds until CloseResultsWindow destroys the window; a later open builds a fresh one
// in its initial state.
MemoryResultsView* MemoryInputView::ResultsWindow() { return m_results ? &*m_results : nullptr; }

void MemoryInputView::CloseResultsWindow() { m_results.reset(); }

}  // namespace adatta
