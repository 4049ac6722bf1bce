// The whole road of one design from arbitrary typed texts: the match, the design pressed twice (the
// second works on what the verification left in the record) and the verification shown. Whatever is
// typed, nothing crashes and no value box ever shows a NaN, an infinity or anything but a number.
//
// The input is text, one field a line: lines 1 to 16 are Text1 to Text16 (Text13, Text15 and Text16
// are the results window's), line 17 selects Option1, Option2 or Option3 when it is "1", "2" or "3" and
// Option4 otherwise, lines 18 and 19 are Text17 (Lf) and Text18 (Cf). A field whose line is missing
// keeps its initial text.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "commands/Commands.h"
#include "commands/DesignDocument.h"
#include "commands/MemoryViews.h"
#include "commands/NumberText.h"
#include "fuzz/FuzzSupport.h"

namespace {

using adatta::fuzz::Require;

constexpr std::size_t kFields = 16;
constexpr std::size_t kLines = 19;

std::vector<std::string> SplitLines(std::string_view input) {
    std::vector<std::string> lines;
    while (!input.empty() && lines.size() < kLines) {
        const std::size_t end = input.find('\n');
        lines.emplace_back(input.substr(0, end));
        input.remove_prefix(end == std::string_view::npos ? input.size() : end + 1);
    }
    return lines;
}

bool IsResultsField(std::size_t field) { return field == 13 || field == 15 || field == 16; }

// Every value box: empty, "infinito" for a missing feedback resistor, or a finite number.
void CheckCaptions(const adatta::MemoryResultsView& results, std::string_view when) {
    for (const adatta::ValueBox& box : adatta::kValueBoxes) {
        const std::string& caption = results.Caption(box.label);
        if (caption.empty() || (box.label == adatta::control::kRfBox && caption == "infinito")) {
            continue;
        }
        const std::optional<double> value = adatta::ParseNumber(caption);
        Require(value.has_value(), when, std::string(box.label) + " shows " + caption);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> lines = SplitLines({reinterpret_cast<const char*>(data), size});

    adatta::DesignDocument document;
    adatta::MemoryInputView input;
    for (std::size_t field = 1; field <= kFields && field <= lines.size(); ++field) {
        if (!IsResultsField(field)) {
            input.SetFieldText("Text" + std::to_string(field), lines[field - 1]);
        }
    }
    const std::string option = lines.size() > kFields ? lines[kFields] : std::string();
    input.SelectOption(option == "1" || option == "2" || option == "3" ? "Option" + option
                                                                       : std::string(adatta::control::kNoFeedback));
    for (std::size_t line = kFields + 2; line <= kLines && line <= lines.size(); ++line) {
        input.SetFieldText("Text" + std::to_string(line - 1), lines[line - 1]);
    }

    adatta::MatchCommand(document, input);
    adatta::MemoryResultsView* results = input.ResultsWindow();
    Require((results != nullptr) == document.HasAcceptedMatch(), "the results window opens on an accepted match");
    if (results == nullptr) {
        return 0;
    }
    for (const std::size_t field : {13U, 15U, 16U}) {
        if (field <= lines.size()) {
            results->SetFieldText("Text" + std::to_string(field), lines[field - 1]);
        }
    }

    adatta::DesignCommand(document, *results);
    CheckCaptions(*results, "after the design");
    adatta::ShowVerificationCommand(*results);
    CheckCaptions(*results, "after the verification is shown");
    adatta::DesignCommand(document, *results);
    CheckCaptions(*results, "after a second design");
    return 0;
}
