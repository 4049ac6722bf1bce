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
    return m.Value().value_or(Abcd{1.0, 0.0, 0.0, 1.0});
}

std::optional<Cplx> PresentedAdmittance(const Network& network, double fMHz) {
    try {
        const Abcd m = AbcdAt(network, fMHz);
        const double r = network.terminationOhm;
        // The termination at port 1, looking in at port 2: Z = (B + R D) / (A + R C).
        const Cplx y = (m.a + r * m.c) / (m.b + r * m.d);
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

Cplx FeedbackBranch::SeriesAdmittance(double fMHz) const {
    if (m_parts.empty()) {
        return {};
    }
    return 1.0 / SeriesImpedance(m_parts, fMHz);
}

std::optional<TwoPort> Evaluate(const Amplifier& amp, double fMHz) {
    const std::optional<TwoPort> s = amp.transistor.At(fMHz);
    if (!s) {
        return std::nullopt;
    }
    try {
        Chain m(fMHz);
        for (const Element& e : amp.input.elements) {
            m.Then(e);
        }
        m.Then(TransistorAbcd(*s, amp.feedback.AdmittanceAt(fMHz)));
        const std::vector<Element>& out = amp.output.elements;
        std::for_each(out.rbegin(), out.rend(), [&m](const Element& e) { m.Then(e); });
        return SOfAbcd(*m.Value(), {amp.input.terminationOhm, amp.output.terminationOhm});
    } catch (const ArithmeticFault&) {
        return std::nullopt;
    }
}

}  // namespace adatta::rf
