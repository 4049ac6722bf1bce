#include "commands/DesignDocument.h"

#include <array>
#include <charconv>
#include <utility>

#include "commands/Fields.h"
#include "commands/NumberText.h"

namespace adatta {
namespace {

// A design's feedback choice and the option button that selects it.
constexpr std::array<std::pair<std::string_view, std::string_view>, 4> kFeedbackChoices{{
    {"Rf", "Option1"},
    {"Rf-Lf", "Option2"},
    {"Rf-Cf", "Option3"},
    {"none", "Option4"},
}};

constexpr std::size_t kMaxBandPoints = 1000000;

std::optional<std::size_t> ParseCount(const std::string& text) {
    std::size_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

std::string messages::NotWrittenWithoutDesign(std::string_view path, std::string_view what) {
    std::string text("Il file ");
    text += path;
    text += " (";
    text += what;
    text += ") non è stato scritto: manca un progetto completo e verificato.";
    return text;
}

void DesignDocument::SetInput(InputTexts input) {
    if (input != m_inputs.input) {
        m_inputs.input = std::move(input);
        Changed();
    }
}

void DesignDocument::SetLines(LineTexts lines) {
    if (lines != m_inputs.lines) {
        m_inputs.lines = std::move(lines);
        Changed();
    }
}

void DesignDocument::SetSource(std::optional<io::TouchstoneSource> source) {
    if (source != m_inputs.source) {
        m_inputs.source = std::move(source);
        Changed();
    }
}

void DesignDocument::SetNetworks(NetworkChoices networks) {
    if (networks != m_networks) {
        m_networks = std::move(networks);
        Changed();
    }
}

void DesignDocument::MatchStarted() {
    m_matched = m_inputs;
    m_design.reset();
    Changed();
}

void DesignDocument::DesignCompleted(const DesignState& record) {
    if (!m_matched) {
        return;  // no match was pressed: nothing says what the record was made from
    }
    DesignInputs inputs = *m_matched;
    inputs.lines = m_inputs.lines;
    m_design = Completed{std::move(inputs), record};
    Changed();
}

void DesignDocument::DesignDropped() {
    if (m_design) {
        m_design.reset();
        Changed();
    }
}

const DesignState* DesignDocument::Design() const {
    return m_design && m_design->inputs == m_inputs ? &m_design->record : nullptr;
}

void DesignDocument::Replace(DesignInputs inputs, BoardTexts board, ResponseSettings response,
                             NetworkChoices networks) {
    m_inputs = std::move(inputs);
    m_board = std::move(board);
    m_response = std::move(response);
    m_networks = std::move(networks);
    ++m_generation;
    Changed();
}

InputTexts ReadInputTexts(const InputView& view) {
    InputTexts texts;
    for (const FieldSpec& field : kInputFields) {
        texts.fields.emplace(field.control, view.FieldText(field.control));
    }
    // Also "none" when a clearing has left no option selected.
    for (const auto& [feedback, option] : kFeedbackChoices) {
        if (view.IsOptionSelected(option)) {
            texts.feedback = feedback;
        }
    }
    return texts;
}

std::string_view FeedbackOption(const std::string& feedback) {
    for (const auto& [choice, option] : kFeedbackChoices) {
        if (choice == feedback) {
            return option;
        }
    }
    return "Option4";  // a file is read only with a known choice
}

std::optional<response::SweepPlan> ReadBand(const BandTexts& band) {
    const std::optional<double> start = ParseNumber(band.start);
    const std::optional<double> stop = ParseNumber(band.stop);
    const std::optional<std::size_t> points = ParseCount(band.points);
    if (!start || !stop || !points || *points > kMaxBandPoints) {
        return std::nullopt;
    }
    const response::SweepPlan plan{*start, *stop, *points, band.scale};
    return response::IsValidPlan(plan) ? std::optional(plan) : std::nullopt;
}

}  // namespace adatta
