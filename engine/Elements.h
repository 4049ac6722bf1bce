#pragma once

// The elements a matching network is made of, each a symmetric, reciprocal two-port:
//
//   series line:   [[cos t, j Zc sin t], [j sin t / Zc, cos t]]  (lossless)
//                  [[cosh g, Zc sinh g], [sinh g / Zc, cosh g]]  (lossy), g = gamma l
//   shunt stub:    [[1, 0], [Y, 1]],  Y = -j cos t / (Zc sin t)  or  cosh g / (Zc sinh g)  (shorted)
//                                     Y =  j sin t / (Zc cos t)  or  sinh g / (Zc cosh g)  (open)
//                                     Y = (C ZL + D) / (A ZL + B) of the line's ABCD    (ended in parts ZL)
//   series parts:  [[1, Z], [0, 1]],  Z the sum of the parts' impedances
//   shunt parts:   [[1, 0], [1/Z, 1]], the parts in series from the line to ground
//   part:          R;  R_Q + j w L;  R_Q - j / (w C),  w = 2 pi f,
//                  R_Q = X(fQ)/Q: the loss of a part of quality Q at fQ, held over the band
//
// A network reads the same from either end element by element, since each element is symmetric.
// Every element is passive and at T0, so its noise follows from its ABCD alone (PassiveNoise).
//
// A new kind of element is one more alternative of Element; the compiler then lists every walker (the
// cascade, a bill of materials, a netlist or a drawing) that must learn it.

#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/Media.h"
#include "engine/Scattering.h"

namespace adatta::rf {

// What an element or a part is on the board for.
enum class Role : std::uint8_t {
    Match,          // part of the matching network
    DcBlock,        // series capacitor keeping DC from the generator or the load
    Bypass,         // capacitor to ground where the bias enters
    BiasFeed,       // choke or high-impedance line bringing in the bias
    Feedback,       // the feedback element between the transistor's ports
    FeedbackBlock,  // capacitor keeping DC out of the feedback element
};

enum class PartKind : std::uint8_t { Resistor, Inductor, Capacitor };

// A lumped part.
struct Part {
    PartKind kind = PartKind::Resistor;
    double value = 0.0;       // ohm, henry or farad
    std::optional<double> q;  // of an inductor or capacitor at qAtMHz; none for an ideal part
    double qAtMHz = 0.0;
    Role role = Role::Match;
};

// The part's series loss resistance X(fQ)/Q (its value for a resistor; 0 for an ideal part).
[[nodiscard]] double SeriesResistance(const Part& part);
[[nodiscard]] Cplx Impedance(const Part& part, double fMHz);
// The sum of the impedances of parts in series, in their order.
[[nodiscard]] Cplx SeriesImpedance(std::span<const Part> parts, double fMHz);

// A length of line on its medium.
struct LineSection {
    Medium medium;
    double lengthMm = 0.0;
    double electricalDeg = 0.0;  // at the frequency its network was designed for: what it was made to be
    Role role = Role::Match;
};

struct SeriesLine {
    LineSection line;
};

enum class StubEnd : std::uint8_t { Short, Open, Parts };

struct ShuntStub {
    LineSection line;
    StubEnd end = StubEnd::Short;
    std::vector<Part> load;  // with StubEnd::Parts, in series from the stub's end to ground
};

struct SeriesParts {
    std::vector<Part> parts;  // in series in the signal path
};

struct ShuntParts {
    std::vector<Part> parts;  // in series from the signal path to ground; none is a short
};

using Element = std::variant<SeriesLine, ShuntStub, SeriesParts, ShuntParts>;

// The element's ABCD at fMHz. Unchecked: a value may be infinite or NaN where the element resonates
// (a stub of zero length), and whoever ends the calculation checks its result. Throws ArithmeticFault
// where the microstrip formulas fail at this frequency.
[[nodiscard]] Abcd AbcdAt(const Element& element, double fMHz);

// The product of elements and other two-ports at one frequency, left to right as Cascade takes it, from
// the first factor (never from the identity: its product is exact in value but not in the sign of a
// zero). The same values as the factors' own ABCD cascaded one by one, only sooner: each element's
// shape is in view of the product, and lossless lines of one electrical length (the two quarter-wave
// transformers of a design) take their cosine and sine once.
class Chain {
public:
    explicit Chain(double fMHz) : m_fMHz(fMHz) {}

    // Throws ArithmeticFault where the microstrip formulas fail at this frequency.
    void Then(const Element& element);
    void Then(const Abcd& m) {
        m_m = m_empty ? m : Cascade(m_m, m);
        m_empty = false;
    }
    // Empty before any factor.
    [[nodiscard]] std::optional<Abcd> Value() const {
        if (m_empty) {
            return std::nullopt;
        }
        return m_m;
    }

    struct CosSin {
        double c;
        double s;
    };
    // cos and sin of theta, kept for the lines that follow.
    [[nodiscard]] CosSin Trig(double theta) {
        for (std::size_t i = 0; i < m_trigCount; ++i) {
            if (std::bit_cast<std::uint64_t>(m_theta[i]) == std::bit_cast<std::uint64_t>(theta)) {
                return m_trig[i];
            }
        }
        const std::size_t k = m_trigCount < kTrig ? m_trigCount++ : kTrig - 1;
        m_theta[k] = theta;
        m_trig[k].c = std::cos(theta);
        m_trig[k].s = std::sin(theta);
        return m_trig[k];
    }

private:
    static constexpr std::size_t kTrig = 4;

    double m_fMHz;
    Abcd m_m;
    bool m_empty = true;
    // Only the first m_trigCount are read; zeroing the rest shows in a sweep's time.
    std::array<double, kTrig> m_theta;
    std::array<CosSin, kTrig> m_trig;
    std::size_t m_trigCount = 0;
};

// The admittance a stub presents at its input.
[[nodiscard]] Cplx StubAdmittance(const ShuntStub& stub, double fMHz);

// A line's ABCD and a shorted stub's admittance for a propagation given as it is.
[[nodiscard]] Abcd LineAbcd(const Propagation& p);
[[nodiscard]] Cplx ShortedStubAdmittance(const Propagation& p);

// For those that list, write or draw elements: the kind as files name it ("seriesLine", "shortStub",
// "openStub", "loadedStub", "seriesL", "seriesC", "seriesR", "shuntL", "shuntC", "shuntR", and for more
// than one part "seriesParts", "shuntParts"), the element's line if it has one, and its parts in order.
[[nodiscard]] std::string_view KindName(const Element& element);
[[nodiscard]] const LineSection* LineOf(const Element& element);
[[nodiscard]] std::span<const Part> PartsOf(const Element& element);

// Chain-form noise correlation matrix of a passive two-port at T0, in units of k T0 (Hillbrand and
// Russer, C_Y = 2 k T Re Y):  C_A = [[2 Re(A B*), A D* + B C* - 1], [conj, 2 Re(C D*)]].
struct ChainNoise {
    double vv = 0.0;  // the input-referred noise voltage's self term
    Cplx vi;          // its correlation with the noise current
    double ii = 0.0;  // the noise current's self term
};
[[nodiscard]] ChainNoise PassiveNoise(const Abcd& m);

}  // namespace adatta::rf
