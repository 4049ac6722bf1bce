#pragma once

#include <string>

#include "commands/DesignDocument.h"
#include "commands/Views.h"

namespace adatta {

// Character filter of one field: refuses an empty text (msgMissing) and any character other than the
// digits and "e", ".", "E", "-", "+" (msgInvalid). Reads the messages from the record, sets fieldError,
// shows at most one message.
void CheckFieldText(DesignState& record, const std::string& text, MessageView& view);

// Whether the match's check pass agrees with the last iterate to 0.01 ohm in all four components of Zi
// and Zo.
[[nodiscard]] bool HasConverged(const DesignState& s);

// The first part of the match press: validate the fields and store them in the record, with the
// transistor's Y and the feedback admittance. False, with the message shown, when a field is refused or
// a fault stops it; the last accepted match then stands only if no field was stored.
bool StoreMatchInputs(DesignDocument& document, InputView& view);

// The input window's Command1: validate, store, match, accept or refuse, open the results window.
void MatchCommand(DesignDocument& document, InputView& view);

// The results window's Command1: read the line parameters, design, verify, fill the value boxes.
// True when the design and its verification completed and the verification confirms the design.
bool DesignCommand(DesignDocument& document, ResultsView& view);

// The results window's Command2: reveal the verification group.
void ShowVerificationCommand(ResultsView& view);

}  // namespace adatta
