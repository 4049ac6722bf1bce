#pragma once

#include <array>
#include <optional>
#include <string>

#include "engine/DesignState.h"
#include "engine/Microstrip.h"

namespace adatta::cli {

// Writes the PDF report of a completed design; on failure returns false with the message to show.
bool WriteReport(const std::string& path, const DesignState& record, const std::optional<microstrip::Board>& board,
                 const std::optional<std::array<microstrip::Line, 4>>& lines, std::string& message);

}  // namespace adatta::cli
