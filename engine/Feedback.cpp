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

void ComputeFeedbackAdmittance(DesignState& s) {
    switch (s.feedback) {
    case Feedback::None: s.Yf = {0.0, 0.0}; return;
    case Feedback::Rf: {
        const ProcedureScope scope("FeedbackAdmittance.Rf");
        s.Yf = {Div(0.001, s.Rf), 0.0};
        return;
    }
    case Feedback::RfLf: {
        const ProcedureScope scope("FeedbackAdmittance.RfLf");
        const double x = Mul(AngularFrequency(s.fMHz), Div(s.Lf, 1e6));
        s.Yf = Reciprocal(Mul(1000.0, s.Rf), x);
        return;
    }
    case Feedback::RfCf: {
        const ProcedureScope scope("FeedbackAdmittance.RfCf");
        const double x = -Div(1.0, Mul(AngularFrequency(s.fMHz), Div(s.Cf, 1e12)));
        s.Yf = Reciprocal(Mul(1000.0, s.Rf), x);
        return;
    }
    }
}

}  // namespace adatta
