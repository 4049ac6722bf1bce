#pragma once

#include "engine/DesignState.h"

namespace adatta {

// What the program keeps for its whole life: the design record, and whether the last match the user
// ran was accepted (a design works only on an accepted match).
struct Session {
    DesignState record;
    bool lastMatchAccepted = false;
};

}  // namespace adatta
