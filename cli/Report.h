#pragma once

#include <optional>
#include <string>

#include "commands/DesignDocument.h"
#include "engine/BoardNetwork.h"
#include "engine/Microstrip.h"
#include "io/DesignFile.h"

namespace adatta::cli {

// Writes the PDF report of the document's completed design, naming the transistor's file if any;
// on failure returns false with the message to show.
bool WriteReport(const std::string& path, const DesignDocument& document, const std::optional<microstrip::Board>& board,
                 const std::optional<rf::AmplifierOnBoard>& lines, std::string& message);

}  // namespace adatta::cli
