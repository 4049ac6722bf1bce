#pragma once

// The ngspice netlist of the document's design, the one way the window's export and the command line
// take: the chosen networks, as designed or as built.

#include <optional>
#include <string>

#include "commands/DesignDocument.h"
#include "commands/NetworksCommand.h"
#include "engine/Microstrip.h"

namespace adatta {

struct NetlistText {
    std::optional<std::string> text;
    std::string message;  // why there is none
};

// From `networks` when the caller designed them already (the document's choices), otherwise designed here
// from the document's choices on `board`. None without a completed design or when the chosen networks
// cannot be made. Never throws.
[[nodiscard]] NetlistText NetlistOf(const DesignDocument& document, AmplifierAs as,
                                    const std::optional<NetworksDesign>& networks);
[[nodiscard]] NetlistText NetlistOf(const DesignDocument& document, AmplifierAs as,
                                    const std::optional<microstrip::Board>& board);

}  // namespace adatta
