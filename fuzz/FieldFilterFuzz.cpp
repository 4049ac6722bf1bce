// The field filter on any text: it refuses exactly the empty text and the texts holding a character
// outside the fifteen allowed, with the matching message, and shows nothing otherwise.

#include <cstddef>
#include <cstdint>
#include <string>

#include "commands/Commands.h"
#include "engine/DesignState.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);

    adatta::DesignState record;
    record.msgMissing = "missing";
    record.msgInvalid = "invalid";
    record.fieldError = 1;  // left by an earlier refusal: the filter must reset it
    adatta::fuzz::RecordingMessages view;
    adatta::CheckFieldText(record, text, view);

    const bool onlyAllowed = text.find_first_not_of("0123456789eE.+-") == std::string::npos;
    using adatta::fuzz::Require;
    if (text.empty()) {
        Require(record.fieldError == 1 && view.Messages() == std::vector<std::string>{"missing"},
                "an empty text is refused as missing");
    } else if (onlyAllowed) {
        Require(record.fieldError == 0 && view.Messages().empty(), "allowed characters pass silently", text);
    } else {
        Require(record.fieldError == 1 && view.Messages() == std::vector<std::string>{"invalid"},
                "a disallowed character is refused as invalid", text);
    }
    return 0;
}
