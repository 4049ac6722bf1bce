#pragma once

#include <optional>
#include <string>

#include "engine/BoardNetwork.h"
#include "engine/DesignState.h"
#include "engine/Microstrip.h"

namespace adatta {

// The board fields as typed; the initial texts are the default FR-4 board.
struct BoardTexts {
    std::string er = "4.4";
    std::string hMm = "1.6";
    std::string tUm = "35";
    std::string tand = "0.02";
    bool operator==(const BoardTexts&) const = default;
};

// The board, or the message of the first refused field (er, h, t, tan delta in that order).
struct BoardReading {
    std::optional<microstrip::Board> board;
    std::string message;
};

[[nodiscard]] BoardReading ReadBoard(const BoardTexts& texts);

class DesignDocument;
struct NetworksDesign;

// The networks of a completed design on the board: their lines as strips, their parts as they are.
struct BoardRealization {
    std::optional<rf::AmplifierOnBoard> lines;
    std::string message;           // why there are none
    bool networksRefused = false;  // a chosen network cannot be designed
};

// The document's design with the networks the user chose, as designed (exact values): with the default
// networks the record's own stubs and transformers. From `networks` when the caller designed them already
// (the document's choices), otherwise designed here. None without a completed design, when a chosen network
// cannot be designed (the message names the port and says why) or a calculation fault stops the work.
[[nodiscard]] BoardRealization RealizeOnBoard(const DesignDocument& document, const microstrip::Board& board,
                                              const NetworksDesign* networks = nullptr);

}  // namespace adatta
