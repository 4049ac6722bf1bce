#pragma once

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "commands/BoardCommand.h"
#include "commands/DesignDocument.h"
#include "engine/Amplifier.h"
#include "engine/DesignState.h"
#include "io/DesignFile.h"

namespace adatta::cli {

// The board and the files to write after a completed design.
struct ExportOptions {
    BoardTexts board;
    std::string netlist;                         // path of the SPICE netlist, empty for none
    std::string report;                          // path of the PDF report, empty for none
    std::array<CLI::Option*, 4> boardOptions{};  // --er, --h-mm, --t-um, --tand

    // The board fields not given as options take the texts of `kept`, an opened design's board.
    void KeepBoard(const BoardTexts& kept);
};

void AddExportOptions(CLI::App& app, ExportOptions& options);

struct ExportOutcome {
    std::vector<std::string> messages;
    std::optional<nlohmann::ordered_json> microstrip;  // present once the board was read
    bool ok = true;                                    // no message refused or stopped an export
};

// The microstrip lines, the netlist and the report of the document's design. Without a completed design
// nothing is written, and each file asked for is named in a message.
// `netlist` is the netlist's text (NetlistOf), needed when one is asked for.
[[nodiscard]] ExportOutcome RunExports(const DesignDocument& document, const ExportOptions& options,
                                       const std::string* netlist);

// The "microstrip" object: the board and every line of the networks, numbers null for a line that cannot
// be made, and where the networks have them their lumped parts ("parts": port, kind, exact value, unit).
[[nodiscard]] nlohmann::ordered_json MicrostripToJson(const microstrip::Board& board,
                                                      const rf::AmplifierOnBoard& realised);

}  // namespace adatta::cli
