/*
 * Evaluates source and load reflections for a transistor with its feedback element.
 * MakeLowNoiseDevice merges the feedback into one noisy two-port and gives its S at Ro, and the
 * gain, reflection and VSWR formulas work on that S. Readout gathers the noise figure, gains,
 * VSWRs and the 0.95 oscillation tests for one Γs; unless given, ΓL is the conjugate of Γout.
 * DesignForNoise picks Γs by goal and reads it out: the Γs is given, or is Γopt, or is the best-GA
 * point on a noise-figure circle found by HighestGainOn. It then derives the port targets.
 */
#include "engine/LowNoiseDesign.h"

#include <cmath>
#include <cstddef>
#include <limits>

#include "engine/Constants.h"
#include "engine/Texts.h"

namespace adatta::rf {
namespace {

double Sq(double x) { return std::pow(x, 2); }
bool Finite(Cplx z) { return std::isfinite(z.real()) && std::isfinite(z.imag()); }

// A zero denominator in the reflection formulas gives inf or NaN, which this turns into empty.
std::optional<Cplx> IfFinite(Cplx z) { return Finite(z) ? std::optional<Cplx>(z) : std::nullopt; }
// Only strictly positive finite gains pass; NaN fails x > 0.
std::optional<double> IfPositive(double x) {
    return x > 0.0 && std::isfinite(x) ? std::optional<double>(x) : std::nullopt;
}

// 1440 samples make a step of 0.25° on the circle. 80 golden-section steps shrink the bracket by
// 0.618^80, about 2e-17.
constexpr int kSamples = 1440;
constexpr int kRefinements = 80;

// Where a Γs of the target circle stands: accepted with its GA, or which side stops it.
struct OnCircle {
    std::optional<double> ga;
    bool outputStable = false;
};

// The tests run in order: |Γs| < 1, then Γout finite and within 0.95, which sets outputStable,
// then Γin at ΓL = Γout* within 0.95. Only then is GA computed. These are the same stability tests
// Readout applies with its default load.
OnCircle Assess(const TwoPort& s, Cplx gammaS) {
    OnCircle out;
    // Written as a negated < so that a NaN Γs is rejected too.
    if (!(std::abs(gammaS) < 1.0)) {
        return out;
    }
    const std::optional<Cplx> gout = GammaOut(s, gammaS);
    if (!gout || !(std::abs(*gout) <= kOscillationMargin)) {
        return out;
    }
    out.outputStable = true;
    const std::optional<Cplx> gin = GammaIn(s, std::conj(*gout));
    if (!gin || !(std::abs(*gin) <= kOscillationMargin)) {
        return out;
    }
    out.ga = AvailableGain(s, gammaS);
    return out;
}

// The accepted Γs of the circle with the highest GA; when there is none, whether any point kept the
// output side stable (then the input is what stops them).
struct Best {
    std::optional<Cplx> gammaS;
    bool anyOutputStable = false;
};

Best HighestGainOn(const TwoPort& s, const stability::GammaCircle& circle) {
    Best best;
    double bestGa = -std::numeric_limits<double>::infinity();
    double bestPhi = 0.0;
    // Every call, during both the sampling and the refinement, updates best and anyOutputStable.
    // Rejected points score −inf, so golden section treats them as the lowest.
    const auto score = [&](double phi) {
        const Cplx gammaS = circle.center + std::polar(circle.radius, phi);
        const OnCircle at = Assess(s, gammaS);
        best.anyOutputStable = best.anyOutputStable || at.outputStable;
        if (!at.ga) {
            return -std::numeric_limits<double>::infinity();
        }
        if (*at.ga > bestGa) {
            bestGa = *at.ga;
            bestPhi = phi;
            best.gammaS = gammaS;
        }
        return *at.ga;
    };
    const double step = 2.0 * kPi / kSamples;
    for (int k = 0; k < kSamples; ++k) {
        (void)score(step * k);
    }
    // With no accepted sample there is nothing to refine. A zero-radius circle is a single point,
    // so every sample was the same Γs.
    if (!best.gammaS || circle.radius == 0.0) {
        return best;
    }
    // GA is smooth on the circle and the accepted part ends where it ends, so within a step of the best
    // sample it rises to one maximum, inside or at that end.
    const double ratio = (std::sqrt(5.0) - 1.0) / 2.0;
    // The bracket spans one sample step to either side of the best sample, 2π/1440 ≈ 0.00436 rad
    // each way. x1 and x2 sit at 0.382 and 0.618 of it.
    double lo = bestPhi - step;
    double hi = bestPhi + step;
    double x1 = hi - ratio * (hi - lo);
    double x2 = lo + ratio * (hi - lo);
    double f1 = score(x1);
    double f2 = score(x2);
    for (int i = 0; i < kRefinements; ++i) {
        // If f1 < f2 the maximum lies in [x1, hi], so x2 becomes the new x1 and only one new score
        // is needed per step.
        if (f1 < f2) {
            lo = x1;
            x1 = x2;
            f1 = f2;
            x2 = lo + ratio * (hi - lo);
            f2 = score(x2);
        } else {
            hi = x2;
            x2 = x1;
            f2 = f1;
            x1 = hi - ratio * (hi - lo);
            f1 = score(x1);
        }
    }
    // Returns the highest point ever scored, not the bracket's middle, so its GA is never below
    // that of the best sample.
    return best;
}

// Callers pass at least one true side. The texts quote 0.95, the value of kOscillationMargin.
std::string Unstable(bool input, bool output) {
    if (input && output) {
        return std::string(
            text::Tr("Progetto non accettato: può oscillare all'ingresso e all'uscita (|Γin| e |Γout| > 0.95)."));
    }
    if (input) {
        return std::string(text::Tr("Progetto non accettato: può oscillare all'ingresso (|Γin| > 0.95)."));
    }
    return std::string(text::Tr("Progetto non accettato: può oscillare all'uscita (|Γout| > 0.95)."));
}

}  // namespace

std::optional<LowNoiseDevice> MakeLowNoiseDevice(const TwoPort& s, Cplx yf, const NoiseParameters& p, double fMHz) {
    const std::optional<NoisyTwoPort> noisy = TransistorWithFeedback(s, yf, p);
    if (!noisy) {
        return std::nullopt;
    }
    // Port 1's reference is used for both ports of the combined S and for the noise parameters.
    const double ro = s.reference[0];
    const std::optional<TwoPort> whole = SOfAbcd(noisy->abcd, {ro, ro});
    if (!whole) {
        return std::nullopt;
    }
    return LowNoiseDevice{fMHz, ro, *whole, *noisy, ParametersOf(noisy->noise, ro)};
}

std::optional<LowNoiseDevice> MakeLowNoiseDevice(const Amplifier& amp, const TransistorNoise& noise, double fMHz) {
    const std::optional<TwoPort> s = amp.transistor.At(fMHz);
    const std::optional<NoiseParameters> p = noise.At(fMHz);
    if (!s || !p) {
        return std::nullopt;
    }
    // The feedback admittance is taken at the same fMHz as the S and noise data.
    return MakeLowNoiseDevice(*s, amp.feedback.AdmittanceAt(fMHz), *p, fMHz);
}

std::optional<Cplx> GammaOut(const TwoPort& s, Cplx gammaS) {
    // With S12 = 0 this is S22 for any Γs, so the output is then independent of the source.
    return IfFinite(s.s22 + s.s12 * s.s21 * gammaS / (1.0 - s.s11 * gammaS));
}

std::optional<Cplx> GammaIn(const TwoPort& s, Cplx gammaL) {
    return IfFinite(s.s11 + s.s12 * s.s21 * gammaL / (1.0 - s.s22 * gammaL));
}

// The |Γout| < 1 test keeps 1 − |Γout|² positive. For example, S11 = 0 and Γs = 0 give Γout = S22
// and GA = |S21|² / (1 − |S22|²); with |S21| = 2 and |S22| = 0.5 that is 4 / 0.75 ≈ 5.33.
std::optional<double> AvailableGain(const TwoPort& s, Cplx gammaS) {
    const std::optional<Cplx> gout = GammaOut(s, gammaS);
    if (!(std::abs(gammaS) < 1.0) || !gout || !(std::abs(*gout) < 1.0)) {
        return std::nullopt;
    }
    return IfPositive(Sq(std::abs(s.s21)) * (1.0 - Sq(std::abs(gammaS))) /
                      (Sq(std::abs(1.0 - s.s11 * gammaS)) * (1.0 - Sq(std::abs(*gout)))));
}

std::optional<double> TransducerGain(const TwoPort& s, Cplx gammaS, Cplx gammaL) {
    if (!(std::abs(gammaS) < 1.0) || !(std::abs(gammaL) < 1.0)) {
        return std::nullopt;
    }
    // If loop is zero, the quotient is inf or NaN and IfPositive rejects it. With Γs = ΓL = 0, GT
    // reduces to |S21|².
    const Cplx loop = (1.0 - s.s11 * gammaS) * (1.0 - s.s22 * gammaL) - s.s12 * s.s21 * gammaS * gammaL;
    return IfPositive((1.0 - Sq(std::abs(gammaS))) * Sq(std::abs(s.s21)) * (1.0 - Sq(std::abs(gammaL))) /
                      Sq(std::abs(loop)));
}

std::optional<double> MismatchVswr(Cplx gammaPort, Cplx gammaTermination) {
    // ga here is |Γa|, not a gain. With Γport = Γtermination* it is 0 and the VSWR is 1; |Γa| =
    // 0.5 gives (1.5)/(0.5) = 3.
    const double ga = std::abs((gammaPort - std::conj(gammaTermination)) / (1.0 - gammaPort * gammaTermination));
    if (!(ga < 1.0)) {
        return std::nullopt;
    }
    const double vswr = (1.0 + ga) / (1.0 - ga);
    return std::isfinite(vswr) ? std::optional<double>(vswr) : std::nullopt;
}

SourceReadout Readout(const LowNoiseDevice& device, Cplx gammaS) {
    const std::optional<Cplx> gout = GammaOut(device.s, gammaS);
    // Without Γout there is no default load, so only Γs and its noise figure are filled, and both
    // stability flags stay false.
    if (!gout) {
        SourceReadout r;
        r.gammaS = gammaS;
        r.nfDb = FactorToDb(NoiseFactor(device.noisy.noise, AdmittanceOf(gammaS, device.referenceOhm)));
        return r;
    }
    return Readout(device, gammaS, std::conj(*gout));
}

SourceReadout Readout(const LowNoiseDevice& device, Cplx gammaS, Cplx gammaL) {
    SourceReadout r;
    r.gammaS = gammaS;
    r.gammaL = gammaL;
    r.gammaOut = GammaOut(device.s, gammaS);
    r.gammaIn = GammaIn(device.s, gammaL);
    // The noise figure is filled only for Γs inside the chart. The gains below come back empty on
    // their own checks.
    if (std::abs(gammaS) < 1.0) {
        r.nfDb = FactorToDb(NoiseFactor(device.noisy.noise, AdmittanceOf(gammaS, device.referenceOhm)));
    }
    r.gaDb = stability::ToDecibels(AvailableGain(device.s, gammaS));
    r.gtDb = stability::ToDecibels(TransducerGain(device.s, gammaS, gammaL));
    // A side whose reflection could not be computed keeps its flag false, so Stable() is then
    // false.
    if (r.gammaIn) {
        r.inputVswr = MismatchVswr(*r.gammaIn, gammaS);
        r.inputStable = std::abs(*r.gammaIn) <= kOscillationMargin;
    }
    if (r.gammaOut) {
        r.outputVswr = MismatchVswr(*r.gammaOut, gammaL);
        r.outputStable = std::abs(*r.gammaOut) <= kOscillationMargin;
    }
    return r;
}

std::string OscillationMessage(const SourceReadout& readout) {
    if (readout.Stable()) {
        return {};
    }
    return Unstable(!readout.inputStable, !readout.outputStable);
}

NoiseDesign DesignForNoise(const LowNoiseDevice& device, const NoiseGoalChoice& choice, double reOhm, double rlOhm) {
    NoiseDesign design;
    std::optional<Cplx> gammaS;
    std::optional<Cplx> gammaL;
    // Each case either sets gammaS or returns with a message. Only MaximumGain sets gammaL; the
    // other goals get ΓL = Γout* from Readout.
    switch (choice.goal) {
    case NoiseGoal::MaximumGain:
        gammaS = choice.gammaS;
        gammaL = choice.gammaL;
        break;
    case NoiseGoal::ChosenSource: gammaS = choice.gammaS; break;
    case NoiseGoal::MinimumNoise:
    case NoiseGoal::TargetNoiseFigure: {
        if (!device.parameters) {
            design.message = text::Tr(kNoNoiseParameters);
            return design;
        }
        if (!device.parameters->gammaOpt) {
            design.message = text::Tr(kNoOptimum);
            return design;
        }
        if (choice.goal == NoiseGoal::MinimumNoise) {
            gammaS = device.parameters->gammaOpt;
            break;
        }
        // The negated test also rejects a NaN target.
        if (!(choice.targetNfDb >= device.parameters->nfMinDb)) {
            design.message = text::Tr(kTargetBelowMinimum);
            return design;
        }
        const std::optional<stability::GammaCircle> circle = NoiseFigureCircle(*device.parameters, choice.targetNfDb);
        if (!circle) {
            design.message = text::Tr(kTargetBelowMinimum);
            return design;
        }
        const Best best = HighestGainOn(device.s, *circle);
        if (!best.gammaS) {
            // With no accepted point, the input is blamed if some point kept the output stable;
            // otherwise the output is blamed.
            design.message = text::Fill("Nessun Γs sul cerchio della cifra di rumore richiesta è accettabile. %1",
                                        {Unstable(best.anyOutputStable, !best.anyOutputStable)});
            return design;
        }
        gammaS = best.gammaS;
        break;
    }
    }
    // Covers a given ΓMS or user Γs as well as computed ones; NaN fails both tests.
    if (!Finite(*gammaS) || !(std::abs(*gammaS) < 1.0)) {
        design.message = text::Tr(kSourceOutside);
        return design;
    }
    design.at = gammaL ? Readout(device, *gammaS, *gammaL) : Readout(device, *gammaS);
    const SourceReadout& at = *design.at;
    design.accepted = at.Stable();
    design.message = OscillationMessage(at);
    // Port targets need ΓL inside the circle, and they are set even when the design is rejected.
    // An empty gammaL, when Γout failed, gives no targets.
    if (at.gammaL && std::abs(*at.gammaL) < 1.0) {
        design.input = PortTarget{AdmittanceOf(at.gammaS, device.referenceOhm), reOhm, device.fMHz};
        design.output = PortTarget{AdmittanceOf(*at.gammaL, device.referenceOhm), rlOhm, device.fMHz};
    }
    return design;
}

std::vector<NoiseFigureCircleAt> NoiseFigureCircles(const LowNoiseDevice& device) {
    std::vector<NoiseFigureCircleAt> out;
    if (!device.parameters) {
        return out;
    }
    // Steps whose circle NoiseFigureCircle cannot give are dropped, so the list may hold fewer
    // than the five steps.
    for (const double step : kNoiseFigureStepsDb) {
        const double nf = device.parameters->nfMinDb + step;
        if (const std::optional<stability::GammaCircle> c = NoiseFigureCircle(*device.parameters, nf)) {
            out.push_back({nf, *c});
        }
    }
    return out;
}

std::vector<GainCircleAt> AvailableGainCircles(const LowNoiseDevice& device) {
    std::vector<GainCircleAt> out;
    if (!device.parameters || !device.parameters->gammaOpt) {
        return out;
    }
    const std::optional<double> atOpt = stability::ToDecibels(AvailableGain(device.s, *device.parameters->gammaOpt));
    if (!atOpt) {
        return out;
    }
    for (const double step : kAvailableGainStepsDb) {
        // Levels are in dB above GA(Γopt) and are made linear by 10^(dB/10). For example, GA(Γopt)
        // = 12 dB gives circles at 12, 13 and 14 dB, which are linear 15.8, 20.0 and 25.1.
        const double ga = *atOpt + step;
        const std::optional<stability::GammaCircle> c =
            stability::AvailableGainCircle(device.s, std::pow(10.0, ga / 10.0));
        if (c) {
            out.push_back({ga, *c});
        }
    }
    return out;
}

}  // namespace adatta::rf
