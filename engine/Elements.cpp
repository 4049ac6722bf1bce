/*
 * Works out, at one frequency, the ABCD of each kind of element, the admittance a stub presents,
 * and the impedance of lumped parts, along with the names and accessors used to list elements. The
 * per-element functions are templates over a source of cosine and sine. OwnTrig works them out
 * afresh for the single calls (AbcdAt, StubAdmittance, LineAbcd, ShortedStubAdmittance).
 * Chain::Then passes the Chain itself, so lines of one electrical length reuse its stored values.
 * Lossless lines take the real cos/sin form, lossy ones complex cosh/sinh of gammaL. Nothing here
 * checks for infinities or NaNs.
 */
#include "engine/Elements.h"

#include <cmath>

#include "engine/Constants.h"

namespace adatta::rf {

namespace {

constexpr Cplx kJ{0.0, 1.0};

// Radians per second from MHz, using the program's kPi: 100 MHz gives about 6.283e8.
double AngularFrequency(double fMHz) { return 2.0 * kPi * fMHz * 1e6; }

// The element functions are forced inline into the product, so that the compiler sees the shape of each
// matrix (the ones and zeros of a shunt element, the real diagonal of a lossless line) as it does in a
// cascade written out by hand. The values do not change; the time of a sweep does.
[[gnu::always_inline]] inline Abcd ShuntAdmittance(Cplx y) { return {1.0, 0.0, y, 1.0}; }

// Cosine and sine of each lossless line, worked out on the spot.
struct OwnTrig {
    // It keeps no cache; it offers the same Trig call as Chain, so the templates accept either.
    [[gnu::always_inline]] static Chain::CosSin Trig(double theta) {
        const double c = std::cos(theta);
        const double s = std::sin(theta);
        return {c, s};
    }
};

template <typename TrigSource>
[[gnu::always_inline]] inline Abcd LineAbcd(const Propagation& p, TrigSource& trig) {
    const double zc = p.zc;
    if (p.lossless) {
        // For a lossless line gammaL is purely imaginary, and its imaginary part is the electrical
        // length theta.
        const auto [c, s] = trig.Trig(p.gammaL.imag());
        return {c, kJ * (zc * s), kJ * (s / zc), c};
    }
    const Cplx ch = std::cosh(p.gammaL);
    const Cplx sh = std::sinh(p.gammaL);
    return {ch, zc * sh, sh / zc, ch};
}

template <typename TrigSource>
[[gnu::always_inline]] inline Cplx ShortedStubAdmittance(const Propagation& p, TrigSource& trig) {
    if (p.lossless) {
        const auto [c, s] = trig.Trig(p.gammaL.imag());
        // At zero length s is 0 and the admittance is infinite; at a quarter wave it is 0.
        return -kJ * (c / (p.zc * s));
    }
    return std::cosh(p.gammaL) / (p.zc * std::sinh(p.gammaL));
}

template <typename TrigSource>
[[gnu::always_inline]] inline Cplx OpenStubAdmittance(const Propagation& p, TrigSource& trig) {
    if (p.lossless) {
        const auto [c, s] = trig.Trig(p.gammaL.imag());
        // At a quarter wave c is near 0 and the admittance grows without bound; at zero length it
        // is 0.
        return kJ * (s / (p.zc * c));
    }
    return std::sinh(p.gammaL) / (p.zc * std::cosh(p.gammaL));
}

[[gnu::always_inline]] inline Propagation Along(const LineSection& line, double fMHz) {
    return Propagate(line.medium, fMHz, line.lengthMm);
}

template <typename TrigSource>
[[gnu::always_inline]] inline Cplx StubY(const ShuntStub& stub, double fMHz, TrigSource& trig) {
    const Propagation p = Along(stub.line, fMHz);
    switch (stub.end) {
    case StubEnd::Short: return ShortedStubAdmittance(p, trig);
    case StubEnd::Open: return OpenStubAdmittance(p, trig);
    case StubEnd::Parts: {
        const Abcd m = LineAbcd(p, trig);
        const Cplx zl = SeriesImpedance(stub.load, fMHz);
        // This is the line's input admittance with ZL at its far end. With ZL = 0 it reduces to
        // D/B = -j c / (Zc s), the shorted stub's value.
        return (m.c * zl + m.d) / (m.a * zl + m.b);
    }
    }
    // Reached only for a StubEnd outside its three values; the result is then zero.
    return {};
}

template <typename TrigSource>
[[gnu::always_inline]] inline Abcd Of(const SeriesLine& e, double fMHz, TrigSource& trig) {
    return LineAbcd(Along(e.line, fMHz), trig);
}
template <typename TrigSource>
[[gnu::always_inline]] inline Abcd Of(const ShuntStub& e, double fMHz, TrigSource& trig) {
    return ShuntAdmittance(StubY(e, fMHz, trig));
}
template <typename TrigSource>
[[gnu::always_inline]] inline Abcd Of(const SeriesParts& e, double fMHz, TrigSource& /*trig*/) {
    return {1.0, SeriesImpedance(e.parts, fMHz), 0.0, 1.0};
}
template <typename TrigSource>
[[gnu::always_inline]] inline Abcd Of(const ShuntParts& e, double fMHz, TrigSource& /*trig*/) {
    return ShuntAdmittance(1.0 / SeriesImpedance(e.parts, fMHz));
}

// The element's alternative handed to f, every case inlined: std::visit calls through a table of
// functions, which keeps the product out of registers.
template <typename F>
[[gnu::always_inline]] inline Abcd Dispatch(const Element& e, const F& f) {
    // Adding an alternative to Element fails here until it gets a case. The cases follow the
    // variant's order: SeriesLine, ShuntStub, SeriesParts, ShuntParts.
    static_assert(std::variant_size_v<Element> == 4, "every kind of element has its case here");
    switch (e.index()) {
    case 0: return f(*std::get_if<0>(&e));
    case 1: return f(*std::get_if<1>(&e));
    case 2: return f(*std::get_if<2>(&e));
    case 3: return f(*std::get_if<3>(&e));
    default: return {};
    }
}

std::string_view PartKindName(bool series, std::span<const Part> parts) {
    // No parts at all also takes the plural name.
    if (parts.size() != 1) {
        return series ? "seriesParts" : "shuntParts";
    }
    switch (parts.front().kind) {
    case PartKind::Resistor: return series ? "seriesR" : "shuntR";
    case PartKind::Inductor: return series ? "seriesL" : "shuntL";
    case PartKind::Capacitor: return series ? "seriesC" : "shuntC";
    }
    return "";
}

}  // namespace

double SeriesResistance(const Part& part) {
    if (part.kind == PartKind::Resistor) {
        return part.value;
    }
    if (!part.q) {
        return 0.0;
    }
    const double w = AngularFrequency(part.qAtMHz);
    // The reactance is taken at qAtMHz, not at the working frequency. For 10 nH with Q 50 at 100
    // MHz, X is 6.283 ohm and R is 0.1257 ohm, the same value at every frequency.
    const double reactance = part.kind == PartKind::Inductor ? w * part.value : 1.0 / (w * part.value);
    return reactance / *part.q;
}

Cplx Impedance(const Part& part, double fMHz) {
    const double r = SeriesResistance(part);
    switch (part.kind) {
    case PartKind::Resistor: return {r, 0.0};
    case PartKind::Inductor: return {r, AngularFrequency(fMHz) * part.value};
    // Only the reactance follows fMHz; the loss resistance stays fixed.
    case PartKind::Capacitor: return {r, -1.0 / (AngularFrequency(fMHz) * part.value)};
    }
    return {};
}

Cplx SeriesImpedance(std::span<const Part> parts, double fMHz) {
    // An empty list sums to zero, a wire.
    Cplx z;
    for (const Part& part : parts) {
        z += Impedance(part, fMHz);
    }
    return z;
}

Cplx StubAdmittance(const ShuntStub& stub, double fMHz) {
    OwnTrig trig;
    return StubY(stub, fMHz, trig);
}

Abcd LineAbcd(const Propagation& p) {
    OwnTrig trig;
    return LineAbcd(p, trig);
}

Cplx ShortedStubAdmittance(const Propagation& p) {
    OwnTrig trig;
    return ShortedStubAdmittance(p, trig);
}

Abcd AbcdAt(const Element& element, double fMHz) {
    OwnTrig trig;
    // This path dispatches through std::visit; Chain::Then uses Dispatch instead.
    return std::visit([fMHz, &trig](const auto& e) { return Of(e, fMHz, trig); }, element);
}

void Chain::Then(const Element& element) {
    // The first factor is stored as it is. Every later factor is cascaded on the right, with the
    // Chain as trig source so its stored cosine and sine are reused.
    m_m = m_empty ? Dispatch(element, [this](const auto& e) { return Of(e, m_fMHz, *this); })
                  : Dispatch(element, [this](const auto& e) { return Cascade(m_m, Of(e, m_fMHz, *this)); });
    m_empty = false;
}

std::string_view KindName(const Element& element) {
    if (std::holds_alternative<SeriesLine>(element)) {
        return "seriesLine";
    }
    if (const auto* stub = std::get_if<ShuntStub>(&element)) {
        switch (stub->end) {
        case StubEnd::Short: return "shortStub";
        case StubEnd::Open: return "openStub";
        case StubEnd::Parts: return "loadedStub";
        }
        return "";
    }
    // Only SeriesParts and ShuntParts reach this point, and the flag picks between them.
    return PartKindName(std::holds_alternative<SeriesParts>(element), PartsOf(element));
}

const LineSection* LineOf(const Element& element) {
    if (const auto* line = std::get_if<SeriesLine>(&element)) {
        // The pointer refers into `element` and is valid only while the element lives. Part
        // elements have no line and get null.
        return &line->line;
    }
    if (const auto* stub = std::get_if<ShuntStub>(&element)) {
        return &stub->line;
    }
    return nullptr;
}

std::span<const Part> PartsOf(const Element& element) {
    if (const auto* stub = std::get_if<ShuntStub>(&element)) {
        // A shorted or open stub gives an empty span, and so does a series line when it falls
        // through to the end.
        return stub->end == StubEnd::Parts ? std::span<const Part>(stub->load) : std::span<const Part>();
    }
    if (const auto* series = std::get_if<SeriesParts>(&element)) {
        return series->parts;
    }
    if (const auto* shunt = std::get_if<ShuntParts>(&element)) {
        return shunt->parts;
    }
    return {};
}

ChainNoise PassiveNoise(const Abcd& m) {
    // For a lossless line, with A and D real and B and C imaginary, every term is zero: 2 Re(c (-j
    // Zc s)) = 0 and c^2 + s^2 - 1 = 0. The element then adds no noise.
    return {2.0 * (m.a * std::conj(m.b)).real(), m.a * std::conj(m.d) + m.b * std::conj(m.c) - 1.0,
            2.0 * (m.c * std::conj(m.d)).real()};
}

}  // namespace adatta::rf
