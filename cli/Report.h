#pragma once

#include <optional>
#include <string>

#include "commands/Session.h"
#include "engine/BoardNetwork.h"
#include "engine/Microstrip.h"
#include "io/DesignFile.h"

namespace adatta::cli {

// Writes the PDF report of the session's completed design, naming `source` as the transistor's file;
// on failure returns false with the message to show.
bool WriteReport(const std::string& path, const Session& session, const std::optional<io::TouchstoneSource>& source,
                 const std::optional<microstrip::Board>& board, const std::optional<rf::AmplifierOnBoard>& lines,
                 std::string& message);

}  // namespace adatta::cli
