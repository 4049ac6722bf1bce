#pragma once

#include <string>
#include <string_view>

namespace adatta {

// What the commands need of the windows. Controls are named as in the windows ("Text1", "Label28",
// "Option1", ...), so a view finds each by its object name.

class MessageView {
public:
    virtual ~MessageView() = default;
    // Modal box with the text and one OK button; returns when the user has pressed OK.
    virtual void ShowMessage(const std::string& text) = 0;
};

// The input window.
class InputView : public MessageView {
public:
    // Exactly what the field holds, blanks included.
    [[nodiscard]] virtual std::string FieldText(std::string_view field) const = 0;
    [[nodiscard]] virtual bool IsOptionSelected(std::string_view option) const = 0;
    virtual void DeselectOption(std::string_view option) = 0;
    // Creates the results window in its initial state when it is not open, then shows it modeless.
    virtual void OpenResultsWindow() = 0;
};

// The results window.
class ResultsView : public MessageView {
public:
    [[nodiscard]] virtual std::string FieldText(std::string_view field) const = 0;
    virtual void SetCaption(std::string_view label, const std::string& caption) = 0;
    virtual void SetVisible(std::string_view control, bool visible) = 0;
    // The text shown when the pointer rests on the control; empty: none.
    virtual void SetToolTip(std::string_view control, const std::string& text) = 0;
};

}  // namespace adatta
