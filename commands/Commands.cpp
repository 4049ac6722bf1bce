/*
 * Checks a field's characters and reveals the results window's verification controls.
 * CheckFieldText clears fieldError before it checks, so after each call the flag reflects only the
 * text just given, and it is 1 exactly when a message was shown.
 */
#include "commands/Commands.h"

#include <algorithm>
#include <string_view>

#include "commands/Controls.h"

namespace adatta {
namespace {

// Compared by character code, so only "0" to "9" count as digits whatever the locale.
bool IsAllowed(char c) { return (c >= '0' && c <= '9') || c == 'e' || c == '.' || c == 'E' || c == '-' || c == '+'; }

}  // namespace

void CheckFieldText(DesignState& record, const std::string& text, MessageView& view) {
    record.fieldError = 0;
    if (text.empty()) {
        view.ShowMessage(record.msgMissing);
        record.fieldError = 1;
        return;
    }
    // Only the characters are tested, not their order, so a text such as "1e-e" passes this
    // filter.
    if (!std::all_of(text.begin(), text.end(), IsAllowed)) {
        view.ShowMessage(record.msgInvalid);
        record.fieldError = 1;
    }
}

void ShowVerificationCommand(ResultsView& view) {
    for (const std::string_view shown : {control::kReZitotBox, control::kImZitotBox, control::kReZitotCaption,
                                         control::kImZitotCaption, control::kImZototCaption, control::kReZototCaption,
                                         control::kImZototBox, control::kReZototBox, control::kVerificationHeading}) {
        view.SetVisible(shown, true);
    }
}

}  // namespace adatta
