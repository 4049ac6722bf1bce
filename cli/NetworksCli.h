#pragma once

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "commands/BoardCommand.h"
#include "commands/DesignDocument.h"
#include "commands/NetworksCommand.h"

namespace adatta::cli {

// The networks an engineer builds: a topology per port, the Pi and T's loaded Q, the parts' series and Q,
// the bill of materials.
struct NetworkOptions {
    std::string matchIn{rf::kStubQuarter};
    std::string matchOut{rf::kStubQuarter};
    // As typed; checked to be positive numbers when parsed.
    std::string loadedQ{"5"};
    std::string parts{"exact"};
    std::string qL;  // empty: ideal parts
    std::string qC;
    std::string bom;  // path of the bill of materials, empty for none
    std::string biasFeed{"choke"};
    // "designed" or "built": the amplifier the response and the netlist walk.
    std::string sweepAs{"designed"};
    std::string netlistAs{"designed"};
    std::vector<CLI::Option*> options;

    // Any of them given: the text output then shows the networks.
    [[nodiscard]] bool Requested() const;
    // `kept` (an opened design's) with each option given over it.
    [[nodiscard]] NetworkChoices Choices(NetworkChoices kept) const;
    [[nodiscard]] AmplifierAs SweepAs() const {
        return sweepAs == "built" ? AmplifierAs::Built : AmplifierAs::Designed;
    }
    [[nodiscard]] AmplifierAs NetlistAs() const {
        return netlistAs == "built" ? AmplifierAs::Built : AmplifierAs::Designed;
    }
};

void AddNetworkOptions(CLI::App& app, NetworkOptions& options);

struct NetworksOutcome {
    std::optional<NetworksDesign> design;  // with a completed design
    std::vector<std::string> messages;
    bool ok = true;  // the networks can be built as chosen and the bill of materials, if asked, was written
};

// The networks of the document's design as the document chose them, their lines on the board the texts give when it can
// be read, and the bill of materials when asked for: not written without a design or with networks that cannot be
// built, each said in a message.
[[nodiscard]] NetworksOutcome RunNetworks(const DesignDocument& document, const NetworkOptions& options,
                                          const BoardTexts& board);

// The "networks" object of the JSON output.
[[nodiscard]] nlohmann::ordered_json NetworksToJson(const NetworksDesign& design);

// The networks in a few lines: each port's topology and parts, and GT at f0 as designed and as built.
void PrintNetworksText(std::ostream& out, const NetworksDesign& design);

}  // namespace adatta::cli
