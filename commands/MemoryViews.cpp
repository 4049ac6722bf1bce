#include "commands/MemoryViews.h"

#include <stdexcept>
#include <utility>

namespace adatta {
namespace {

template <typename Map>
auto& At(Map& map, std::string_view name) {
    const auto it = map.find(name);
    if (it == map.end()) {
        throw std::out_of_range("no control named " + std::string(name));
    }
    return it->second;
}

}  // namespace

MemoryResultsView::MemoryResultsView(std::vector<std::string>& messages)
    : m_messages(messages), m_fields{{"Text13", "60"}, {"Text15", "0.547"}, {"Text16", "0.547"}} {
    for (const ValueBox& box : kValueBoxes) {
        m_captions.emplace(box.label, std::string());
    }
    for (int i = 1; i <= 41; ++i) {
        m_visible.emplace("Label" + std::to_string(i), true);
    }
    for (const auto& [field, text] : m_fields) {
        m_visible.emplace(field, true);
    }
    for (const char* hidden : {"Label28", "Label32", "Label34", "Label10", "Label11", "Label21", "Label22", "Label23",
                               "Label24", "Label25", "Label26", "Label27"}) {
        m_visible.at(hidden) = false;
    }
}

void MemoryResultsView::ShowMessage(const std::string& text) { m_messages.push_back(text); }

std::string MemoryResultsView::FieldText(std::string_view field) const { return At(m_fields, field); }

void MemoryResultsView::SetCaption(std::string_view label, const std::string& caption) {
    At(m_captions, label) = caption;
}

void MemoryResultsView::SetVisible(std::string_view control, bool visible) { At(m_visible, control) = visible; }

void MemoryResultsView::SetFieldText(std::string_view field, std::string text) {
    At(m_fields, field) = std::move(text);
}

const std::string& MemoryResultsView::Caption(std::string_view label) const { return At(m_captions, label); }

bool MemoryResultsView::IsVisible(std::string_view control) const { return At(m_visible, control); }

MemoryInputView::MemoryInputView()
    : m_fields{{"Text1", "0.06"}, {"Text2", "-146.3"}, {"Text3", "6.02"},  {"Text4", "84"}, {"Text5", "0.06"},
               {"Text6", "70.7"}, {"Text7", "0.57"},   {"Text8", "-19.2"}, {"Text9", "50"}, {"Text10", "50"},
               {"Text11", "5"},   {"Text12", "50"},    {"Text14", "500"}},
      m_options{{"Option1", false}, {"Option4", true}} {}

void MemoryInputView::ShowMessage(const std::string& text) { m_messages.push_back(text); }

std::string MemoryInputView::FieldText(std::string_view field) const { return At(m_fields, field); }

bool MemoryInputView::IsOptionSelected(std::string_view option) const { return At(m_options, option); }

void MemoryInputView::DeselectOption(std::string_view option) { At(m_options, option) = false; }

void MemoryInputView::OpenResultsWindow() {
    if (!m_results) {
        m_results.emplace(m_messages);
    }
}

void MemoryInputView::SetFieldText(std::string_view field, std::string text) { At(m_fields, field) = std::move(text); }

void MemoryInputView::SelectOption(std::string_view option) {
    At(m_options, option);  // an unknown name throws before anything changes
    for (auto& [name, selected] : m_options) {
        selected = name == option;
    }
}

void MemoryInputView::FillTestValues() {
    for (const auto& [field, text] :
         {std::pair{"Text1", "0.14"}, std::pair{"Text2", "-142.2"}, std::pair{"Text3", "4.55"},
          std::pair{"Text4", "78.0"}, std::pair{"Text5", "0.07"}, std::pair{"Text6", "76.3"},
          std::pair{"Text7", "0.66"}, std::pair{"Text8", "-31.0"}, std::pair{"Text14", "1000"}}) {
        SetFieldText(field, text);
    }
}

MemoryResultsView* MemoryInputView::ResultsWindow() { return m_results ? &*m_results : nullptr; }

void MemoryInputView::CloseResultsWindow() { m_results.reset(); }

}  // namespace adatta
