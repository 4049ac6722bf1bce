/*
 * Evaluates the single-stage amplifier at chosen frequencies by chaining ABCD matrices from the
 * generator, through the input network and the transistor with its feedback admittance, to the
 * output network walked in reverse. The chained ABCD is then converted to S referred to RE and RL.
 * Port reflections are found separately, from the impedance each network presents as a numerator
 * and denominator. Sweep and SweepReflections work out one transistor ABCD for the whole band when
 * the transistor is held and the feedback is constant. Each evaluating function catches an
 * ArithmeticFault and turns it into an empty result.
 */
#include "engine/Amplifier.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/ArithmeticFault.h"

namespace adatta::rf {

Abcd AbcdAt(const Network& network, double fMHz) {
    Chain m(fMHz);
    for (const Element& e : network.elements) {
        m.Then(e);
    }
    // Where the chain yields no value, the identity is returned, so a network with no element
    // passes its termination straight through.
    return m.Value().value_or(Abcd{1.0, 0.0, 0.0, 1.0});
}

std::optional<Cplx> PresentedAdmittance(const Network& network, double fMHz) {
    try {
        const Abcd m = AbcdAt(network, fMHz);
        const double r = network.terminationOhm;
        // The termination at port 1, looking in at port 2: Z = (B + R D) / (A + R C).
        const Cplx y = (m.a + r * m.c) / (m.b + r * m.d);
        // A resonance can make the denominator zero; the resulting infinite or NaN admittance is
        // reported as empty rather than passed on.
        if (!std::isfinite(y.real()) || !std::isfinite(y.imag())) {
            return std::nullopt;
        }
        return y;
    } catch (const ArithmeticFault&) {
        return std::nullopt;
    }
}

Transistor Transistor::Held(const TwoPort& s) {
    Transistor t;
    // The single table point sits at 0 MHz, and At returns it at every frequency without
    // interpolating.
    t.m_table = {{0.0}, {s}};
    t.m_held = true;
    return t;
}

Transistor Transistor::Tabulated(TwoPortTable table) {
    Transistor t;
    t.m_table = std::move(table);
    return t;
}

FeedbackBranch::FeedbackBranch(std::vector<Part> parts) : m_parts(std::move(parts)) {}

FeedbackBranch::FeedbackBranch(std::vector<Part> parts, Admittance admittance)
    : m_parts(std::move(parts)), m_admittance(std::move(admittance)) {}

FeedbackBranch FeedbackBranch::Held(std::vector<Part> parts, Cplx admittance) {
    FeedbackBranch branch(std::move(parts));
    branch.m_held = admittance;
    return branch;
}

bool FeedbackBranch::Constant() const {
    if (m_held) {
        return true;
    }
    // A supplied admittance rule is never counted as constant. Under the default rule, only
    // resistors alone give a series impedance that does not change with frequency.
    return !m_admittance && std::all_of(m_parts.begin(), m_parts.end(),
                                        [](const Part& part) { return part.kind == PartKind::Resistor; });
}

Cplx FeedbackBranch::SeriesAdmittance(double fMHz) const {
    // With no parts there is no element between the ports, so the admittance is zero: an open.
    if (m_parts.empty()) {
        return {};
    }
    return 1.0 / SeriesImpedance(m_parts, fMHz);
}

namespace {

// The cascade at fMHz, with the transistor's ABCD when it is already known.
std::optional<TwoPort> EvaluateWith(const Amplifier& amp, double fMHz, const std::optional<Abcd>& transistor) {
    try {
        Chain m(fMHz);
        for (const Element& e : amp.input.elements) {
            m.Then(e);
        }
        // When Sweep has precomputed the transistor's ABCD, this skips the per-frequency lookup
        // and conversion.
        if (transistor) {
            m.Then(*transistor);
        } else {
            const std::optional<TwoPort> s = amp.transistor.At(fMHz);
            if (!s) {
                return std::nullopt;
            }
            m.Then(TransistorAbcd(*s, amp.feedback.AdmittanceAt(fMHz)));
        }
        const std::vector<Element>& out = amp.output.elements;
        // The output network is listed from the load toward the transistor, so it is applied in
        // reverse to keep signal order out to RL.
        std::for_each(out.rbegin(), out.rend(), [&m](const Element& e) { m.Then(e); });
        return SOfAbcd(*m.Value(), {amp.input.terminationOhm, amp.output.terminationOhm});
    } catch (const ArithmeticFault&) {
        return std::nullopt;
    }
}

}  // namespace

std::optional<TwoPort> Evaluate(const Amplifier& amp, double fMHz) { return EvaluateWith(amp, fMHz, std::nullopt); }

namespace {

std::optional<double> Magnitude(Cplx numerator, Cplx denominator) {
    // A zero denominator is a pole of Γ, whose magnitude has no bound, so it is reported as empty.
    if (denominator == 0.0) {
        return std::nullopt;
    }
    const double mag = std::abs(numerator / denominator);
    return std::isfinite(mag) ? std::optional<double>(mag) : std::nullopt;
}

// The impedance a network presents at its transistor end as N / D.
struct Presented {
    Cplx n;
    Cplx d;
};

Presented PresentedBy(const Network& network, double fMHz) {
    const Abcd m = AbcdAt(network, fMHz);
    const double r = network.terminationOhm;
    // Keeping N and D apart lets a short or an open through without dividing. Example: with the
    // identity and R=50, N=50 and D=1.
    return {m.b + r * m.d, m.a + r * m.c};
}

PortReflections ReflectionsWith(const Amplifier& amp, double fMHz, const std::optional<Abcd>& held, double ro) {
    PortReflections out;
    try {
        Abcd t;
        if (held) {
            t = *held;
        } else {
            const std::optional<TwoPort> s = amp.transistor.At(fMHz);
            if (!s) {
                return out;
            }
            t = TransistorAbcd(*s, amp.feedback.AdmittanceAt(fMHz));
            // On the held path the caller supplies ro; otherwise it is the reference of the
            // transistor's port 1.
            ro = s->reference[0];
        }
        const Presented load = PresentedBy(amp.output, fMHz);
        const Presented source = PresentedBy(amp.input, fMHz);
        const Cplx zinN = t.a * load.n + t.b * load.d;
        const Cplx zinD = t.c * load.n + t.d * load.d;
        // Example: with t the identity and a load giving N=50, D=1 at ro=50, zinN=50 and zinD=1,
        // so Γin = 0/100 = 0.
        out.gammaInMag = Magnitude(zinN - ro * zinD, zinN + ro * zinD);
        // A and D are exchanged because the transistor is seen from its output, fed by the source
        // network.
        const Cplx zoutN = t.d * source.n + t.b * source.d;
        const Cplx zoutD = t.c * source.n + t.a * source.d;
        out.gammaOutMag = Magnitude(zoutN - ro * zoutD, zoutN + ro * zoutD);
    } catch (const ArithmeticFault&) {
        // A fault discards both magnitudes, including one already computed.
        return {};
    }
    return out;
}

}  // namespace

PortReflections ReflectionsAt(const Amplifier& amp, double fMHz) {
    return ReflectionsWith(amp, fMHz, std::nullopt, 0.0);
}

std::vector<PortReflections> SweepReflections(const Amplifier& amp, std::span<const double> fMHz) {
    std::optional<Abcd> held;
    double ro = 0.0;
    // A held transistor with constant feedback is the same at every frequency, so evaluating it at
    // the first frequency serves the whole band.
    if (amp.transistor.HeldConstant() && amp.feedback.Constant() && !fMHz.empty()) {
        const std::optional<TwoPort> s = amp.transistor.At(fMHz.front());
        if (!s) {
            // With no S there is nothing to evaluate at any frequency, so every point is returned
            // empty.
            return std::vector<PortReflections>(fMHz.size());
        }
        held = TransistorAbcd(*s, amp.feedback.AdmittanceAt(fMHz.front()));
        ro = s->reference[0];
    }
    std::vector<PortReflections> out;
    out.reserve(fMHz.size());
    for (const double f : fMHz) {
        out.push_back(ReflectionsWith(amp, f, held, ro));
    }
    return out;
}

std::vector<std::optional<TwoPort>> Sweep(const Amplifier& amp, std::span<const double> fMHz) {
    std::optional<Abcd> transistor;
    if (amp.transistor.HeldConstant() && amp.feedback.Constant() && !fMHz.empty()) {
        const std::optional<TwoPort> s = amp.transistor.At(fMHz.front());
        if (!s) {
            // With no S, every point of the band is returned empty.
            return std::vector<std::optional<TwoPort>>(fMHz.size());
        }
        transistor = TransistorAbcd(*s, amp.feedback.AdmittanceAt(fMHz.front()));
    }
    std::vector<std::optional<TwoPort>> out;
    out.reserve(fMHz.size());
    for (const double f : fMHz) {
        out.push_back(EvaluateWith(amp, f, transistor));
    }
    return out;
}

}  // namespace adatta::rf
