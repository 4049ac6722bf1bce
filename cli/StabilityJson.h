#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

#include "commands/StabilityReport.h"
#include "commands/Views.h"

namespace adatta::cli {

// The stability report of the fields as they stand, or nothing when a field holds no usable number.
[[nodiscard]] std::optional<StabilityReport> StabilityOf(const InputView& input);

// "stability": the figures and circles of the device with its feedback, null when the feedback cannot
// be added. Figures that do not exist are null; a circle that is a straight line has a null centre and
// radius.
[[nodiscard]] nlohmann::ordered_json StabilityToJson(const StabilityReport& report);

// "rfSuggestion": the stable spans of Rf in kohm and the suggested E24 value with its μ and MAG.
[[nodiscard]] nlohmann::ordered_json SuggestionToJson(const stability::FeedbackSuggestion& suggestion);

// The lines of the text output: K, μ and MAG (or MSG) in dB of the device with its feedback.
[[nodiscard]] std::string StabilityText(const StabilityReport& report);

}  // namespace adatta::cli
