// Closes the loop through the transistor with the designed lines in place.
//
//   quarter-wave line:  Z at one end -> Z0^2 / Z at the other
//   shorted stub:       adds -j / (Zos * tan(beta * Ls)) in shunt
//   loaded two-port:    Yin = Y11 + Yf + P / (Y22 + YL + Yf),  Yout = Y22 + Yf + P / (YS + Yf + Y11)
//                       with P = (Y21 - Yf)(Yf - Y12)
//
// A perfect design gives Zitot = RE and Zotot = RL. The Yin and Yo found in the record are not read:
// they are overwritten with the recomputed admittances.
#include "engine/Verification.h"

#include "engine/Checked.h"
#include "engine/Complex.h"

namespace adatta {
namespace {

using namespace checked;

Complex Quot(const Complex& x, const Complex& y) {
    Complex r;
    ComplexDiv(x.re, x.im, y.re, y.im, r.re, r.im);
    return r;
}

// Susceptance term 1 / (Zos * tan(Ls * beta)) of a stub; its admittance is -j times this.
double StubTerm(const DesignState& s, double length) {
    return Div(1.0, checked::Mul(s.Zos, Tan(checked::Mul(length, s.beta))));
}

Complex FeedbackProduct(const DesignState& s) {
    Complex p;
    ComplexMul(Sub(s.Y21.re, s.Yf.re), Sub(s.Y21.im, s.Yf.im), Sub(s.Yf.re, s.Y12.re), Sub(s.Yf.im, s.Y12.im), p.re,
               p.im);
    return p;
}

}  // namespace

void VerifyDesign(DesignState& s) {
    const ProcedureScope scope("VerifyDesign");

    // Input side: the transistor loaded by the output network.
    s.YLoadSeen.re = Div(s.RL, Pow2(s.Zoout));
    s.YLoadSeen.im = Div(-1.0, checked::Mul(s.Zos, Tan(checked::Mul(s.LsOut, s.beta))));
    Complex p = FeedbackProduct(s);
    Complex q = Quot(p, {Add(Add(s.Y22.re, s.YLoadSeen.re), s.Yf.re), Add(Add(s.Y22.im, s.YLoadSeen.im), s.Yf.im)});
    s.Yin.re = Add(Add(s.Y11.re, s.Yf.re), q.re);
    s.Yin.im = Add(Add(s.Y11.im, s.Yf.im), q.im);
    const Complex inputNode{s.Yin.re, Sub(s.Yin.im, StubTerm(s, s.LsIn))};
    const Complex inputNodeZ = Quot({1.0, 0.0}, inputNode);
    s.Zitot = Quot({Pow2(s.Zoin), 0.0}, inputNodeZ);

    // Output side: the transistor fed from the input network.
    s.YSourceSeen.re = Div(s.RE, Pow2(s.Zoin));
    s.YSourceSeen.im = Div(-1.0, checked::Mul(s.Zos, Tan(checked::Mul(s.LsIn, s.beta))));
    p = FeedbackProduct(s);
    q = Quot(p, {Add(Add(s.YSourceSeen.re, s.Yf.re), s.Y11.re), Add(Add(s.YSourceSeen.im, s.Yf.im), s.Y11.im)});
    s.Yo.re = Add(Add(s.Y22.re, s.Yf.re), q.re);
    s.Yo.im = Add(Add(s.Y22.im, s.Yf.im), q.im);
    const Complex outputNode{s.Yo.re, Sub(s.Yo.im, StubTerm(s, s.LsOut))};
    const Complex outputNodeZ = Quot({1.0, 0.0}, outputNode);
    s.Zotot = Quot({Pow2(s.Zoout), 0.0}, outputNodeZ);
}

}  // namespace adatta
