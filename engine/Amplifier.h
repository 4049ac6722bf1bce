#pragma once

// A single-stage amplifier: an input network, the transistor with an element between its ports, and an
// output network, evaluated at any frequency as one cascade of ABCD matrices in signal order:
//
//   RE -> input elements, generator first -> transistor + Yf -> output elements, transistor first -> RL
//
//   transistor:   Y of its S at Ro (YByClosedForm), plus Yf [[1, -1], [-1, 1]], then to ABCD (AbcdOfY)
//   the whole:    S referred to RE at port 1 and RL at port 2 (SOfAbcd)
//
// The product is taken element by element from the generator, in that order and no other, so that the
// figures of every caller are the same bits whatever topology built the networks.

#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "engine/Elements.h"
#include "engine/Scattering.h"

namespace adatta::rf {

// A port's matching network, listed from its termination (the generator's RE, the load's RL) toward
// the transistor.
struct Network {
    double terminationOhm = 0.0;
    double f0MHz = 0.0;  // the frequency it was designed for
    std::vector<Element> elements;
};

// The product of the elements' ABCD in the list's order (the identity for no element); unchecked, like
// AbcdAt.
[[nodiscard]] Abcd AbcdAt(const Network& network, double fMHz);

// What the network presents to the transistor at fMHz, its far end terminated in terminationOhm. Empty
// where that does not exist (a resonance) or a medium's formulas fail.
[[nodiscard]] std::optional<Cplx> PresentedAdmittance(const Network& network, double fMHz);

// The transistor's S at its reference Ro on both ports: typed and held at every frequency, or a
// table's (a file's points), interpolated between points and held beyond the ends.
class Transistor {
public:
    Transistor() = default;
    [[nodiscard]] static Transistor Held(const TwoPort& s);
    [[nodiscard]] static Transistor Tabulated(TwoPortTable table);

    [[nodiscard]] std::optional<TwoPort> At(double fMHz) const {
        return m_held ? m_table.s.front() : Interpolate(m_table, fMHz);
    }
    [[nodiscard]] bool HeldConstant() const { return m_held; }
    [[nodiscard]] const TwoPortTable& Table() const { return m_table; }

private:
    TwoPortTable m_table;  // one point when held
    bool m_held = false;
};

// The element between the transistor's input and output: parts in series (none: no element), and its
// admittance at each frequency. By default that is 1 / (the parts' series impedance); a caller whose
// figures were always computed by another rule (a record's Yf, held or recomputed with its own
// arithmetic) gives that rule or the held value, and the parts then only say what the element is.
class FeedbackBranch {
public:
    using Admittance = std::function<Cplx(double fMHz)>;

    FeedbackBranch() = default;
    explicit FeedbackBranch(std::vector<Part> parts);
    FeedbackBranch(std::vector<Part> parts, Admittance admittance);
    [[nodiscard]] static FeedbackBranch Held(std::vector<Part> parts, Cplx admittance);

    [[nodiscard]] Cplx AdmittanceAt(double fMHz) const {
        if (m_held) {
            return *m_held;
        }
        return m_admittance ? m_admittance(fMHz) : SeriesAdmittance(fMHz);
    }
    // The same admittance at every frequency: held, or resistors alone by the default rule.
    [[nodiscard]] bool Constant() const;
    [[nodiscard]] const std::vector<Part>& Parts() const { return m_parts; }

private:
    [[nodiscard]] Cplx SeriesAdmittance(double fMHz) const;

    std::vector<Part> m_parts;
    Admittance m_admittance;
    std::optional<Cplx> m_held;
};

struct Amplifier {
    Network input;  // terminated in RE
    Transistor transistor;
    FeedbackBranch feedback;
    Network output;  // terminated in RL
};

// The amplifier's S at fMHz, port 1 at RE and port 2 at RL. Empty where it has none: no transistor data,
// a value that is not finite, or a medium's formulas failing at this frequency.
[[nodiscard]] std::optional<TwoPort> Evaluate(const Amplifier& amp, double fMHz);

// Evaluate at each frequency. A held transistor with a constant feedback admittance is the same two-port
// at every frequency, so its ABCD is worked out once: the same values, sooner.
[[nodiscard]] std::vector<std::optional<TwoPort>> Sweep(const Amplifier& amp, std::span<const double> fMHz);

// The reflections at the ports of the transistor with its feedback (ABCD t) at its reference Ro, between
// the networks: |Γin| loaded by the output network, |Γout| fed by the input one. Each network presents
// Z = N / D with N = B + R D, D = A + R C (its termination R at its far end), so that
//
//   Γin  = (t.a N + t.b D - Ro (t.c N + t.d D)) / (t.a N + t.b D + Ro (t.c N + t.d D))   N, D of the output's
//   Γout = (t.d N + t.b D - Ro (t.c N + t.a D)) / (t.d N + t.b D + Ro (t.c N + t.a D))   N, D of the input's
//
// hold for a short or an open as well. A magnitude is empty where it does not exist: no transistor S, a
// network failing at this frequency, or a pole of Γ (|Γ| beyond any bound).
struct PortReflections {
    std::optional<double> gammaInMag;
    std::optional<double> gammaOutMag;
};
[[nodiscard]] PortReflections ReflectionsAt(const Amplifier& amp, double fMHz);
// ReflectionsAt at each frequency, the same values; a held transistor with a constant feedback admittance
// is worked out once.
[[nodiscard]] std::vector<PortReflections> SweepReflections(const Amplifier& amp, std::span<const double> fMHz);

}  // namespace adatta::rf
