#include "commands/Commands.h"

#include <algorithm>
#include <string_view>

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
    if (!std::all_of(text.begin(), text.end(), IsAllowed)) {
        view.ShowMessage(record.msgInvalid);
        record.fieldError = 1;
    }
}

void ShowVerificationCommand(ResultsView& view) {
    for (const std::string_view control :
         {"Label10", "Label11", "Label21", "Label22", "Label23", "Label24", "Label25", "Label26", "Label27"}) {
        view.SetVisible(control, true);
    }
}

}  // namespace adatta
