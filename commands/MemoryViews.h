#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "commands/Controls.h"
#include "commands/DesignDocument.h"
#include "commands/Views.h"

namespace adatta {

// A value box of the results window, the name written beside it, and the name a script reads its number
// by (the quantity and its unit, as one identifier).
struct ValueBox {
    std::string_view label;
    std::string_view name;
    std::string_view key;
};

// The twelve value boxes, row by row from the top, left to right: the design, then the verification.
// The names are the captions beside the boxes, without their stray blank and with "Im(Zotot)" whole.
inline constexpr std::array<ValueBox, 12> kValueBoxes{{
    {control::kLsInBox, "Ls in", "LsInMm"},
    {control::kLsOutBox, "Ls out", "LsOutMm"},
    {control::kVoViBox, "|Vo/Vi|", "VoVi"},
    {control::kZoinBox, "Zoin", "ZoinOhm"},
    {control::kZooutBox, "Zoout", "ZooutOhm"},
    {control::kPoPiBox, "Po / Pi", "PoPi"},
    {control::kQuarterWaveBox, "lambda / 4", "LambdaQuarterMm"},
    {control::kRfBox, "Rf", "RfKohm"},
    {control::kReZitotBox, "Re(Zitot)", "ZitotReOhm"},
    {control::kImZitotBox, "Im(Zitot)", "ZitotImOhm"},
    {control::kReZototBox, "Re(Zotot)", "ZototReOhm"},
    {control::kImZototBox, "Im(Zotot)", "ZototImOhm"},
}};

// Windows kept in memory, for the tests and the command-line front end. Every message goes to one log
// shared by both windows, in the order shown. A control name the window does not have is a programming
// error and throws std::out_of_range.
class MemoryResultsView final : public ResultsView {
public:
    // The initial state: "60", "0.547", "0.547", every value box empty, the Rf group and the
    // verification group hidden.
    explicit MemoryResultsView(std::vector<std::string>& messages);

    void ShowMessage(const std::string& text) override;
    [[nodiscard]] std::string FieldText(std::string_view field) const override;
    void SetCaption(std::string_view label, const std::string& caption) override;
    void SetVisible(std::string_view control, bool visible) override;
    void SetToolTip(std::string_view control, const std::string& text) override;

    void SetFieldText(std::string_view field, std::string text);
    [[nodiscard]] const std::string& Caption(std::string_view label) const;
    [[nodiscard]] bool IsVisible(std::string_view control) const;
    [[nodiscard]] std::string ToolTip(std::string_view control) const;

private:
    std::vector<std::string>& m_messages;
    std::map<std::string, std::string, std::less<>> m_fields;
    std::map<std::string, std::string, std::less<>> m_captions;
    std::map<std::string, bool, std::less<>> m_visible;
    std::map<std::string, std::string, std::less<>> m_toolTips;
};

class MemoryInputView final : public InputView {
public:
    // The initial state: the initial texts, Option4 selected, no results window.
    MemoryInputView();
    MemoryInputView(const MemoryInputView&) = delete;
    MemoryInputView& operator=(const MemoryInputView&) = delete;

    void ShowMessage(const std::string& text) override;
    [[nodiscard]] std::string FieldText(std::string_view field) const override;
    [[nodiscard]] bool IsOptionSelected(std::string_view option) const override;
    void DeselectOption(std::string_view option) override;
    void OpenResultsWindow() override;

    void SetFieldText(std::string_view field, std::string text);
    // The fields' texts and the feedback choice, as a design gives them.
    void SetTexts(const InputTexts& texts);
    // Selects one option button of the group, which deselects the other.
    void SelectOption(std::string_view option);
    // What the button "Valori di |Sij| di prova" does.
    void FillTestValues();

    // The results window, or nullptr when it is not open.
    [[nodiscard]] MemoryResultsView* ResultsWindow();
    void CloseResultsWindow();

    [[nodiscard]] const std::vector<std::string>& Messages() const { return m_messages; }

private:
    std::vector<std::string> m_messages;
    std::map<std::string, std::string, std::less<>> m_fields;
    std::map<std::string, bool, std::less<>> m_options;
    std::optional<MemoryResultsView> m_results;
};

}  // namespace adatta
