#pragma once

#include <nlohmann/json.hpp>

#include "engine/DesignState.h"

namespace adatta::cli {

// Every field of the record, in the record's order, at full precision; a complex value as [re, im].
[[nodiscard]] nlohmann::ordered_json RecordToJson(const DesignState& s);

// The match's results, as the match command leaves them.
[[nodiscard]] nlohmann::ordered_json MatchToJson(const DesignState& s);

}  // namespace adatta::cli
