#pragma once

#include "engine/DesignState.h"

namespace adatta {

// Shorted shunt stubs and quarter-wave transformers at both ports; returns |Vo/Vi|.
double DesignMatchingNetworks(DesignState& s);

}  // namespace adatta
