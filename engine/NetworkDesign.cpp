// Matching networks in transmission line, one at each transistor port.
//
//   lambda     = kv * 300000 / fMHz                 [mm], kv the line's velocity factor
//   Zoin       = sqrt(RE / Gi),  Zoout = sqrt(RL / Go)      quarter-wave transformers
//   beta       = fMHz * pi / (kvs * 150000)         [rad/mm], phase constant in the stubs
//   stub arg   = -B * Zos;  tan(beta * Ls) = -1 / arg       shorted stub cancels the port's B
//   VoVi       = sqrt(RL * PoPi / RE)
#include "engine/NetworkDesign.h"

#include "engine/Checked.h"
#include "engine/Constants.h"

namespace adatta {
namespace {

using namespace checked;

// Length of a shorted stub whose admittance -j*cot(beta*L)/Zos cancels the port susceptance.
// A negative argument gives beta*L in (0, pi/2), a positive one in (pi/2, pi). An argument of 0 asks
// for no susceptance at all: that is the quarter-wave stub, the limit of both branches.
double StubLength(double arg, double beta) {
    if (arg < 0.0) {
        return Div(Atan(Div(-1.0, arg)), beta);
    }
    if (arg > 0.0) {
        return Div(Add(Atan(Div(-1.0, arg)), kPi), beta);
    }
    return Div(Div(kPi, 2.0), beta);
}

}  // namespace

double DesignMatchingNetworks(DesignState& s) {
    const ProcedureScope scope("DesignMatchingNetworks");

    // The typed resistor: with a series element 0.001 / Gf is no longer Rf.
    if (s.feedback != Feedback::None) {
        s.RfShown = s.Rf;
    }
    const double voVi = Sqrt(Div(checked::Mul(s.RL, s.PoPi), s.RE));
    s.Zoin = Sqrt(Div(s.RE, s.Yin.re));
    s.Zoout = Sqrt(Div(s.RL, s.Yo.re));
    s.lambdaQuarter = Div(checked::Mul(s.kva, 300000.0), checked::Mul(s.fMHz, 4.0));
    s.beta = Div(checked::Mul(s.fMHz, kPi), checked::Mul(s.kvs, 150000.0));

    s.stubInArg = checked::Mul(-s.Yin.im, s.Zos);
    s.LsIn = StubLength(s.stubInArg, s.beta);
    s.stubOutArg = checked::Mul(-s.Yo.im, s.Zos);
    s.LsOut = StubLength(s.stubOutArg, s.beta);

    return voVi;
}

}  // namespace adatta
