#pragma once

#include "engine/DesignState.h"

namespace adatta {

// The element between the transistor's input and output, as typed: Rf in kohm, Lf in uH, Cf in pF.
struct FeedbackElement {
    Feedback kind = Feedback::None;
    double Rf = 0.0;
    double Lf = 0.0;
    double Cf = 0.0;
};

[[nodiscard]] FeedbackElement FeedbackElementOf(const DesignState& s);

// Yf of the element at fMHz. Reports a fault under FeedbackAdmittance.Rf, .RfLf or .RfCf.
[[nodiscard]] Complex FeedbackAdmittanceAt(const FeedbackElement& element, double fMHz);

// Yf of the selected feedback element at the record's fMHz.
void ComputeFeedbackAdmittance(DesignState& s);

}  // namespace adatta
