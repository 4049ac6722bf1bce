// Admittance of the feedback element, f in Hz, Lf in H, Cf in F:
//   Rf:     Yf = 0.001 / Rf                          (Rf in kohm)
//   Rf-Lf:  Yf = 1 / (1000·Rf + j·2π·f·Lf)
//   Rf-Cf:  Yf = 1 / (1000·Rf − j / (2π·f·Cf))
#include "engine/Feedback.h"

#include "engine/Checked.h"
#include "engine/Complex.h"
#include "engine/Constants.h"

namespace adatta {
namespace {

using namespace checked;

// ω = 2π·f
double AngularFrequency(double fMHz) { return Mul(Mul(2.0, kPi), Mul(fMHz, 1e6)); }

// 1 / (R + jX)
Complex Reciprocal(double r, double x) {
    Complex y;
    ComplexDiv(1.0, 0.0, r, x, y.re, y.im);
    return y;
}

}  // namespace

FeedbackElement FeedbackElementOf(const DesignState& s) { return {s.feedback, s.Rf, s.Lf, s.Cf}; }

Complex FeedbackAdmittanceAt(const FeedbackElement& element, double fMHz) {
    switch (element.kind) {
    case Feedback::None: return {0.0, 0.0};
    case Feedback::Rf: {
        const ProcedureScope scope("FeedbackAdmittance.Rf");
        return {Div(0.001, element.Rf), 0.0};
    }
    case Feedback::RfLf: {
        const ProcedureScope scope("FeedbackAdmittance.RfLf");
        const double x = Mul(AngularFrequency(fMHz), Div(element.Lf, 1e6));
        return Reciprocal(Mul(1000.0, element.Rf), x);
    }
    case Feedback::RfCf: {
        const ProcedureScope scope("FeedbackAdmittance.RfCf");
        const double x = -Div(1.0, Mul(AngularFrequency(fMHz), Div(element.Cf, 1e12)));
        return Reciprocal(Mul(1000.0, element.Rf), x);
    }
    }
    return {0.0, 0.0};
}

void ComputeFeedbackAdmittance(DesignState& s) { s.Yf = FeedbackAdmittanceAt(FeedbackElementOf(s), s.fMHz); }

}  // namespace adatta
