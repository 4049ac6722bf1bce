#pragma once

#include <optional>

#include "commands/DesignDocument.h"
#include "engine/DesignState.h"
#include "engine/Microstrip.h"
#include "io/Touchstone.h"

namespace adatta {

// What the program keeps for its whole life: the design record, whether the last match the user
// ran was accepted (a design works only on an accepted match), and whether the record holds a design
// verified on that match (what the frequency response is computed from). The windows and the exports
// read the design through the document, which knows whether it is still that of the inputs.
struct Session {
    DesignState record;
    // The record as the last accepted match left it: its Yin and Yo are what the networks are designed
    // for, since the verification writes its own over them in `record`.
    std::optional<DesignState> matched;
    bool lastMatchAccepted = false;
    bool designCompleted = false;
    // The transistor file last imported: its S over frequency for the response and the stability band.
    std::optional<io::TouchstoneData> transistorData;
    // The board last read in the microstrip window, for the response's microstrip lines; empty until
    // then, when the default board stands in.
    std::optional<microstrip::Board> board;
    DesignDocument document;
};

}  // namespace adatta
