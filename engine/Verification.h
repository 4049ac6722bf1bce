#pragma once

#include "engine/DesignState.h"

namespace adatta {

// Recomputes Zitot and Zotot through the designed lines; overwrites Yin and Yo on the way.
void VerifyDesign(DesignState& s);

}  // namespace adatta
