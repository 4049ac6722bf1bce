#pragma once

#include "engine/DesignState.h"

namespace adatta {

// Yf of the selected feedback element at fMHz, from Rf and, when in series with it, Lf or Cf.
// Reports a fault under FeedbackAdmittance.Rf, .RfLf or .RfCf.
void ComputeFeedbackAdmittance(DesignState& s);

}  // namespace adatta
