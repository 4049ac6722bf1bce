// The designed amplifier as an ngspice netlist, its networks walked element by element.
//
//   lines:      TD = L / (kv c), c = 3e11 mm/s as in the design (a transformer is lambda/4, TD = 1/(4 f0));
//               a lossless strip on a board, TD = beta(f0) l / w0; a lossy one as the pi of admittances its
//               ABCD at f0 gives, ys = 1 / (zc sinh gl) between its ends and (cosh gl - 1) ys from each to
//               ground (ngspice's lossy lines take no dielectric loss in an AC analysis)
//   stubs:      a line to a node of their own, shorted there by a 0 V source, left open, or ended in parts
//   parts:      R, L and C cards in series, a part of quality Q with its loss resistance X(fQ)/Q after it
//   transistor: Y11, Y22 as shunt G (a resistor 1/G) and B (C = B/w0, or L = -1/(w0 B));
//               Y12, Y21 as VCCS; an imaginary transconductance jB drives 1 S into an auxiliary node
//               loaded by L = 1/w0, whose voltage is then j times the control voltage at f0.
//   input:      Zin = v(in) RE / (v(gen) - v(in)), the generator's current being the line's.
#include "io/SpiceNetlist.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <complex>
#include <cstddef>
#include <iterator>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/Constants.h"
#include "engine/Elements.h"
#include "engine/Media.h"
#include "io/Texts.h"

namespace adatta::io {
namespace {

constexpr double kLightMmPerS = 3e11;

// Locale-independent and with 15 significant digits, so ngspice reads back what the design holds.
std::string Num(double x) {
    std::array<char, 40> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), x, std::chars_format::general, 15);
    return {buffer.data(), result.ptr};
}

class Writer {
public:
    void Line(std::string_view text) {
        m_text += text;
        m_text += '\n';
    }

    template <typename... Parts>
    void Card(const Parts&... parts) {
        bool first = true;
        ((Append(parts, first)), ...);
        m_text += '\n';
    }

    [[nodiscard]] const std::string& Text() const { return m_text; }

private:
    void Append(std::string_view part, bool& first) {
        if (!first) {
            m_text += ' ';
        }
        m_text += part;
        first = false;
    }
    void Append(double value, bool& first) { Append(std::string_view(Num(value)), first); }

    std::string m_text;
};

// A shunt admittance G + jB between node and e, exact at w0.
void ShuntAdmittance(Writer& w, std::string_view tag, std::string_view node, const Complex& y, double w0) {
    if (y.re != 0.0) {
        w.Card("R" + std::string(tag), node, "e", 1.0 / y.re);
    }
    if (y.im > 0.0) {
        w.Card("C" + std::string(tag), node, "e", y.im / w0);
    } else if (y.im < 0.0) {
        w.Card("L" + std::string(tag), node, "e", -1.0 / (w0 * y.im));
    }
}

// Current y * v(control, e) drawn from node to e.
void Transadmittance(Writer& w, std::string_view tag, std::string_view node, std::string_view control, const Complex& y,
                     double w0) {
    const std::string t(tag);
    if (y.re != 0.0) {
        w.Card("G" + t + "r", node, "e", control, "e", y.re);
    }
    if (y.im != 0.0) {
        const std::string aux = "j" + t;
        w.Card("G" + t + "j", "e", aux, control, "e", 1.0);
        w.Card("L" + t + "j", aux, "e", 1.0 / w0);
        w.Card("G" + t + "i", node, "e", aux, "e", y.im);
    }
}

// Card and node names: the first of a stem is the stem ("Tin", "Rf"), then "Tin2", "Tin3"; nodes
// between parts are numbered from 1 ("f1", "f2").
class Names {
public:
    std::string Card(const std::string& stem) {
        const int n = ++m_cards[stem];
        return n == 1 ? stem : stem + std::to_string(n);
    }
    std::string Node(const std::string& stem) { return stem + std::to_string(++m_nodes[stem]); }

private:
    std::map<std::string, int> m_cards;
    std::map<std::string, int> m_nodes;
};

struct PartCard {
    char letter;
    double value;
};

// The parts as cards in series: each part, and after a part of quality Q its loss resistance.
std::vector<PartCard> CardsOf(std::span<const rf::Part> parts) {
    std::vector<PartCard> cards;
    for (const rf::Part& part : parts) {
        switch (part.kind) {
        case rf::PartKind::Resistor: cards.push_back({'R', part.value}); break;
        case rf::PartKind::Inductor: cards.push_back({'L', part.value}); break;
        case rf::PartKind::Capacitor: cards.push_back({'C', part.value}); break;
        }
        if (part.kind != rf::PartKind::Resistor && part.q) {
            cards.push_back({'R', rf::SeriesResistance(part)});
        }
    }
    return cards;
}

// Parts in series from `from` to `to`, their cards named letter + tag, the nodes between them tag + n.
void SeriesParts(Writer& w, Names& names, std::span<const rf::Part> parts, const std::string& from,
                 const std::string& to, const std::string& tag) {
    const std::vector<PartCard> cards = CardsOf(parts);
    std::string node = from;
    for (std::size_t i = 0; i < cards.size(); ++i) {
        const std::string next = i + 1 == cards.size() ? to : names.Node(tag);
        w.Card(names.Card(std::string(1, cards[i].letter) + tag), node, next, cards[i].value);
        node = next;
    }
}

// TD of a line: its length over its speed, or on a board beta(f0) l / w0.
double Delay(const rf::LineSection& line, double f0MHz) {
    if (const auto* ideal = std::get_if<rf::IdealMedium>(&line.medium)) {
        return line.lengthMm / (ideal->kv * kLightMmPerS);
    }
    const rf::Propagation p = rf::Propagate(line.medium, f0MHz, line.lengthMm);
    return p.gammaL.imag() / (2.0 * kPi * f0MHz * 1e6);
}

// An admittance between two nodes, exact at w0: R = 1/G (negative allowed), and C or L for B.
void AdmittanceCards(Writer& w, const std::string& tag, const std::string& a, const std::string& b, rf::Cplx y,
                     double w0) {
    if (y.real() != 0.0) {
        w.Card("R" + tag, a, b, 1.0 / y.real());
    }
    if (y.imag() > 0.0) {
        w.Card("C" + tag, a, b, y.imag() / w0);
    } else if (y.imag() < 0.0) {
        w.Card("L" + tag, a, b, -1.0 / (w0 * y.imag()));
    }
}

void LineCard(Writer& w, const std::string& name, const std::string& from, const std::string& to,
              const rf::LineSection& line, double f0MHz) {
    if (std::holds_alternative<rf::MicrostripMedium>(line.medium)) {
        const rf::Propagation p = rf::Propagate(line.medium, f0MHz, line.lengthMm);
        if (!p.lossless) {
            const double w0 = 2.0 * kPi * f0MHz * 1e6;
            const rf::Cplx ys = 1.0 / (p.zc * std::sinh(p.gammaL));
            const rf::Cplx y1 = (std::cosh(p.gammaL) - 1.0) * ys;
            AdmittanceCards(w, name + "a", from, "0", y1, w0);
            AdmittanceCards(w, name + "s", from, to, ys, w0);
            AdmittanceCards(w, name + "b", to, "0", y1, w0);
            return;
        }
    }
    w.Card(name, from, "0", to, "0", "Z0=" + Num(rf::NominalImpedance(line.medium)), "TD=" + Num(Delay(line, f0MHz)));
}

std::string_view Description(const rf::Element& e) {
    if (std::holds_alternative<rf::SeriesLine>(e)) {
        return text::Tr("trasformatore");
    }
    if (const auto* stub = std::get_if<rf::ShuntStub>(&e)) {
        switch (stub->end) {
        case rf::StubEnd::Short: return text::Tr("stub in corto");
        case rf::StubEnd::Open: return text::Tr("stub aperto");
        case rf::StubEnd::Parts: return text::Tr("stub chiuso su componenti");
        }
    }
    return text::Tr(std::holds_alternative<rf::SeriesParts>(e) ? "componenti in serie" : "componenti verso massa");
}

// A port's network in signal order, from node `start` to node `end`: elements in the signal path take
// the signal from node to node, the others hang from the node they are at. Cards and nodes are named
// after tag: "Tin", the stub "Tsin" to its node "sin".
void WriteNetwork(Writer& w, Names& names, const std::string& title, const std::vector<const rf::Element*>& elements,
                  const std::string& start, const std::string& end, const std::string& tag, double f0MHz) {
    std::string comment = "* " + title + ": ";
    for (std::size_t i = 0; i < elements.size(); ++i) {
        comment +=
            (i == 0 ? std::string() : " " + std::string(text::Tr("e")) + " ") + std::string(Description(*elements[i]));
    }
    w.Line(elements.empty() ? "* " + title + ": " + std::string(text::Tr("nessun elemento")) : comment);
    std::size_t inPath = 0;
    for (const rf::Element* e : elements) {
        inPath += std::holds_alternative<rf::SeriesLine>(*e) || std::holds_alternative<rf::SeriesParts>(*e) ? 1 : 0;
    }
    if (inPath == 0) {
        w.Card(names.Card("V" + tag), start, end, "DC", "0");
    }
    std::string node = start;
    for (const rf::Element* e : elements) {
        if (const auto* line = std::get_if<rf::SeriesLine>(e)) {
            const std::string next = --inPath == 0 ? end : names.Node(tag);
            LineCard(w, names.Card("T" + tag), node, next, line->line, f0MHz);
            node = next;
        } else if (const auto* parts = std::get_if<rf::SeriesParts>(e)) {
            const std::string next = --inPath == 0 ? end : names.Node(tag);
            SeriesParts(w, names, parts->parts, node, next, tag);
            node = next;
        } else if (const auto* stub = std::get_if<rf::ShuntStub>(e)) {
            const std::string stubName = names.Card("Ts" + tag);
            const std::string stubEnd = "s" + stubName.substr(2);
            LineCard(w, stubName, node, stubEnd, stub->line, f0MHz);
            if (stub->end == rf::StubEnd::Short) {
                w.Card("V" + stubEnd, stubEnd, "0", "DC", "0");
            } else if (stub->end == rf::StubEnd::Parts) {
                SeriesParts(w, names, stub->load, stubEnd, "0", tag);
            }
        } else if (const auto* shunt = std::get_if<rf::ShuntParts>(e)) {
            SeriesParts(w, names, shunt->parts, node, "0", tag);
        }
    }
}

}  // namespace

std::string WriteSpiceNetlist(const DesignState& s, const rf::Amplifier& amp) {
    const double f0 = s.fMHz * 1e6;
    const double w0 = 2.0 * kPi * f0;
    const double re = amp.input.terminationOhm;
    Writer w;
    Names names;
    // The title names stubs and transformers only when the networks are made of them: series lines a
    // quarter wave long at f0, and stubs.
    const auto linesAndStubs = [](const rf::Network& network) {
        return std::all_of(network.elements.begin(), network.elements.end(), [](const rf::Element& e) {
            const auto* line = std::get_if<rf::SeriesLine>(&e);
            return (line != nullptr && line->line.electricalDeg == 90.0) || std::holds_alternative<rf::ShuntStub>(e);
        });
    };
    // The comments follow the program's language; the cards are the same in every language.
    const auto comment = [&w](std::string_view italian) { w.Line("* " + std::string(text::Tr(italian))); };
    comment(linesAndStubs(amp.input) && linesAndStubs(amp.output)
                ? "Adatta: amplificatore adattato con stub e trasformatori in lambda/4"
                : "Adatta: amplificatore adattato con le reti di adattamento scelte");
    w.Line("* " + text::Fill("Valida solo a f0 = %1 Hz: il transistor e' un modello lineare dai suoi parametri Y a f0.",
                             {Num(f0)}));
    comment("Per provare un modello di transistor sostituire X1 (pin: b ingresso, c uscita, e massa).");
    comment("Impedenza d'ingresso: v(in) / corrente nella linea d'ingresso = v(in) RE / (v(gen) - v(in)).");
    w.Line("");
    comment("generatore");
    w.Card("Vgen", "gen", "0", "DC", "0", "AC", "1");
    w.Card("RE", "gen", "in", re);
    std::vector<const rf::Element*> input;
    for (const rf::Element& e : amp.input.elements) {
        input.push_back(&e);
    }
    WriteNetwork(w, names, std::string(text::Tr("rete d'ingresso")), input, "in", "b", "in", s.fMHz);
    w.Line("* transistor");
    w.Card("X1", "b", "c", "0", "adatta_y");

    if (!amp.feedback.Parts().empty()) {
        comment("reazione tra ingresso e uscita");
        // The element's parts in series from b to c, each on its own pair of nodes.
        SeriesParts(w, names, amp.feedback.Parts(), "b", "c", "f");
    }

    std::vector<const rf::Element*> output;
    std::transform(amp.output.elements.rbegin(), amp.output.elements.rend(), std::back_inserter(output),
                   [](const rf::Element& element) { return &element; });
    WriteNetwork(w, names, std::string(text::Tr("rete d'uscita")), output, "c", "out", "out", s.fMHz);
    w.Card("RL", "out", "0", amp.output.terminationOhm);
    w.Line("");
    comment("transistor lineare dai parametri Y a f0 (valori negativi ammessi)");
    w.Card(".subckt", "adatta_y", "b", "c", "e");
    ShuntAdmittance(w, "11", "b", s.Y11, w0);
    ShuntAdmittance(w, "22", "c", s.Y22, w0);
    Transadmittance(w, "12", "b", "c", s.Y12, w0);
    Transadmittance(w, "21", "c", "b", s.Y21, w0);
    w.Card(".ends", "adatta_y");
    w.Line("");
    w.Line("* " + text::Fill("f0 e' il punto %1 della scansione", {std::to_string(kSweepIndexF0)}));
    w.Card(".ac", "lin", std::to_string(kSweepPoints), 0.5 * f0, 1.5 * f0);
    w.Line("* v(gen) = 1: v(in) alone gives Zin = v(in) RE / (1 - v(in))");
    w.Card(".print", "ac", "vr(in)", "vi(in)");
    w.Card(".meas", "ac", "vin_re", "find", "vr(in)", "at=" + Num(f0));
    w.Card(".meas", "ac", "vin_im", "find", "vi(in)", "at=" + Num(f0));
    w.Line(".control");
    w.Line("set numdgt=12");
    w.Line("run");
    w.Card("let", "zin", "=", "v(in)", "*", re, "/", "(v(gen)", "-", "v(in))");
    w.Line("let zin_re = real(zin)");
    w.Line("let zin_im = imag(zin)");
    const std::string at = "[" + std::to_string(kSweepIndexF0) + "]";
    w.Card("print", "frequency" + at, "zin_re" + at, "zin_im" + at);
    w.Line("print frequency zin_re zin_im");
    w.Line(".endc");
    w.Line(".end");
    return w.Text();
}

}  // namespace adatta::io
