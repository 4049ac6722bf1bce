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
};

// The board, or the message of the first refused field (er, h, t, tan delta in that order).
struct BoardReading {
    std::optional<microstrip::Board> board;
    std::string message;
};

[[nodiscard]] BoardReading ReadBoard(const BoardTexts& texts);

// The lines of a completed design's networks on the board, or the message of a calculation fault.
struct BoardRealization {
    std::optional<rf::AmplifierOnBoard> lines;
    std::string message;
};

[[nodiscard]] BoardRealization RealizeOnBoard(const DesignState& design, const microstrip::Board& board);

}  // namespace adatta
