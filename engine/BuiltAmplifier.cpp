/*
 * Turns the exact amplifier design into what is built. For each port, MakePort buys the matching
 * parts (values snapped, Q added) and inserts the DC and bias parts. It records where the designed
 * elements sit in the built network, optionally lays the lines on a board, and computes the
 * presented admittances and DC paths. Build numbers every lumped part through one shared
 * Numbering, input, feedback, output, filling the bill of materials. Only then does it list each
 * port, since List reads the references Number made. Gains as designed and as built give the
 * mismatch; any ArithmeticFault leaves a result holding only the fault.
 */
#include "engine/BuiltAmplifier.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <span>
#include <utility>
#include <variant>

#include "engine/Media.h"

namespace adatta::rf {
namespace {

struct Unit {
    std::string_view name;
    double scale;
};

// The factors imply values held in farads, henries and ohms: 4.7e-12 F shows as 4.7 pF.
Unit UnitOf(PartKind kind) {
    switch (kind) {
    case PartKind::Capacitor: return {"pF", 1e12};
    case PartKind::Inductor: return {"nH", 1e9};
    case PartKind::Resistor: return {"ohm", 1.0};
    }
    return {"", 1.0};
}

// The value in its unit as the decimal it is written with, to 15 figures: 4.7 pF, not 4.699999999999999.
double Shown(double value, PartKind kind) {
    const double x = value * UnitOf(kind).scale;
    std::array<char, 64> buffer{};
    // Example: 4.699999999999999e-12 F scales to 4.699999999999999, which 15 significant figures
    // write as 4.7, parsed back as a double. If writing fails, the unrounded value is returned.
    const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), x, std::chars_format::general, 15);
    double shown = x;
    if (written.ec == std::errc{}) {
        std::from_chars(buffer.data(), written.ptr, shown);
    }
    return shown;
}

std::string_view PartKindName(bool series, PartKind kind) {
    switch (kind) {
    case PartKind::Resistor: return series ? "seriesR" : "shuntR";
    case PartKind::Inductor: return series ? "seriesL" : "shuntL";
    case PartKind::Capacitor: return series ? "seriesC" : "shuntC";
    }
    return "";
}

// An element's lumped parts, editable: series and shunt parts, and the load of a stub ended in
// parts; any other element gives nullptr.
std::vector<Part>* MutableParts(Element& element) {
    if (auto* series = std::get_if<SeriesParts>(&element)) {
        return &series->parts;
    }
    if (auto* shunt = std::get_if<ShuntParts>(&element)) {
        return &shunt->parts;
    }
    if (auto* stub = std::get_if<ShuntStub>(&element); stub != nullptr && stub->end == StubEnd::Parts) {
        return &stub->load;
    }
    return nullptr;
}

// Inductors take qL and capacitors qC, stamped with f0 as the frequency the Q holds at; resistors,
// or a kind with no chosen Q, keep whatever q the part had.
Part WithQ(Part part, const PartChoices& choices, double f0MHz) {
    const std::optional<double> q = part.kind == PartKind::Inductor    ? choices.qL
                                    : part.kind == PartKind::Capacitor ? choices.qC
                                                                       : std::nullopt;
    if (q) {
        part.q = q;
        part.qAtMHz = f0MHz;
    }
    return part;
}

// A network as bought, with what each part was bought as.
struct Bought {
    Network network;
    std::vector<std::vector<BoughtValue>> values;  // per element, per part
};

// Every element, partless ones included, gets a values entry, so values[i] lines up with element
// i; each part's value is replaced by what it was bought as before its Q is set.
Bought Buy(const Network& designed, const PartChoices& choices) {
    Bought out{designed, {}};
    for (Element& e : out.network.elements) {
        std::vector<BoughtValue>& values = out.values.emplace_back();
        if (std::vector<Part>* parts = MutableParts(e)) {
            for (Part& part : *parts) {
                const BoughtValue bought = Buy(part.kind, part.value, choices.series);
                values.push_back(bought);
                part.value = bought.value;
                part = WithQ(part, choices, designed.f0MHz);
            }
        }
    }
    return out;
}

bool IsSeries(const Element& e) {
    return std::holds_alternative<SeriesParts>(e) || std::holds_alternative<SeriesLine>(e);
}

// Counters per letter, shared across the whole amplifier so references continue from port to port;
// Next pre-increments, so the first capacitor is C1.
struct Numbering {
    int c = 0;
    int l = 0;
    int r = 0;

    std::string Next(PartKind kind) {
        switch (kind) {
        case PartKind::Capacitor: return "C" + std::to_string(++c);
        case PartKind::Inductor: return "L" + std::to_string(++l);
        case PartKind::Resistor: return "R" + std::to_string(++r);
        }
        return {};
    }
};

// Per element, per part: its reference.
using References = std::vector<std::vector<std::string>>;

struct PortInWork {
    const Network* designed = nullptr;
    Bought bought;
    std::size_t offset = 0;  // of the designed elements in the built network (a DC block before them)
    BuiltPort built;
};

// What a part of the built network was bought as.
BoughtValue BoughtAs(const PortInWork& port, std::size_t element, std::size_t part, const Part& p) {
    // Only matching parts inside the designed range map back to a purchase, through element minus
    // offset: with offset 1, built element 3 reads values[2]. DC and bias parts, and part indices
    // beyond those recorded, take the E12 fallback below.
    if (p.role == Role::Match && element >= port.offset && element - port.offset < port.bought.values.size()) {
        const std::vector<BoughtValue>& values = port.bought.values[element - port.offset];
        if (part < values.size()) {
            return values[part];
        }
    }
    return {p.value, PartSeries::E12, false};
}

BomRow Row(std::string reference, const Part& part, const BoughtValue& bought) {
    return {std::move(reference), part.kind,   Shown(part.value, part.kind), UnitOf(part.kind).name,
            bought.series,        bought.step, ToleranceOf(bought),          part.role};
}

// Numbers the port's parts in signal order and lists them in the bill of materials.
References Number(const PortInWork& port, bool fromTransistor, Numbering& numbering, std::vector<BomRow>& bom) {
    const std::vector<Element>& elements = port.built.built.elements;
    References refs(elements.size());
    for (std::size_t n = 0; n < elements.size(); ++n) {
        // From the transistor the elements are walked backwards: with three, n 0, 1, 2 visits 2,
        // 1, 0. refs stays indexed by element, so List reads it in element order whichever way it
        // was numbered.
        const std::size_t i = fromTransistor ? elements.size() - 1 - n : n;
        const std::span<const Part> parts = PartsOf(elements[i]);
        for (std::size_t k = 0; k < parts.size(); ++k) {
            refs[i].push_back(numbering.Next(parts[k].kind));
            bom.push_back(Row(refs[i].back(), parts[k], BoughtAs(port, i, k, parts[k])));
        }
    }
    return refs;
}

// Only a realisable strip is returned; otherwise callers fall back to the designed values.
const StripOfLine* StripOf(const NetworkOnBoard& board, std::size_t element) {
    for (const StripOfLine& strip : board.lines) {
        if (strip.element == element && strip.realisable) {
            return &strip;
        }
    }
    return nullptr;
}

// The length shown is the strip's when there is one, else the designed one; kv comes from the
// strip, else from an ideal medium, and stays unset for any other medium without a strip.
ListedElement LineRow(std::string_view kind, const LineSection& designed, const StripOfLine* strip) {
    ListedElement row;
    row.kind = kind;
    row.role = designed.role;
    row.exact = designed.lengthMm;
    row.value = strip != nullptr ? strip->lengthMm : designed.lengthMm;
    row.unit = "mm";
    row.z0 = NominalImpedance(designed.medium);
    if (strip != nullptr) {
        row.kv = strip->kv;
    } else if (const auto* ideal = std::get_if<IdealMedium>(&designed.medium)) {
        row.kv = ideal->kv;
    }
    row.electricalDeg = designed.electricalDeg;
    return row;
}

ListedElement PartRow(bool series, const Part& bought, double exact, std::string reference) {
    ListedElement row;
    row.kind = PartKindName(series, bought.kind);
    row.role = bought.role;
    row.value = Shown(bought.value, bought.kind);
    // When buying left the value unchanged, exact reuses the rounded value so both columns read
    // alike; otherwise exact is scaled unrounded: 4.68e-12 bought as 4.7e-12 shows 4.7 and about
    // 4.68.
    row.exact = exact == bought.value ? row.value : exact * UnitOf(bought.kind).scale;
    row.unit = UnitOf(bought.kind).name;
    row.reference = std::move(reference);
    row.q = bought.q;
    return row;
}

// Open stubs list as openStub and every other stub as shortStub; any other line is a seriesLine.
std::string_view LineKind(const Element& e) {
    if (const auto* stub = std::get_if<ShuntStub>(&e)) {
        return stub->end == StubEnd::Open ? "openStub" : "shortStub";
    }
    return "seriesLine";
}

// Needs refs from Number for the same port. The first pass reads designed element i at i plus
// offset in the built network, pairing exact and bought parts up to the shorter count, with strips
// looked up by built index since the board was realised from the built network. The second pass
// collects every non-Match line or part of the whole built network.
void List(PortInWork& port, const References& refs) {
    BuiltPort& b = port.built;
    const std::vector<Element>& designed = port.designed->elements;
    for (std::size_t i = 0; i < designed.size(); ++i) {
        const std::size_t j = i + port.offset;
        if (const LineSection* line = LineOf(designed[i]); line != nullptr) {
            b.elements.push_back(LineRow(LineKind(designed[i]), *line, StripOf(b.board, j)));
        }
        const std::span<const Part> exact = PartsOf(designed[i]);
        const std::span<const Part> built = PartsOf(b.built.elements[j]);
        for (std::size_t k = 0; k < exact.size() && k < built.size(); ++k) {
            b.elements.push_back(PartRow(IsSeries(designed[i]), built[k], exact[k].value, refs[j][k]));
        }
    }
    for (std::size_t j = 0; j < b.built.elements.size(); ++j) {
        const Element& e = b.built.elements[j];
        if (const LineSection* line = LineOf(e); line != nullptr && line->role != Role::Match) {
            b.dcParts.push_back(LineRow("shortStub", *line, StripOf(b.board, j)));
        }
        const std::span<const Part> parts = PartsOf(e);
        for (std::size_t k = 0; k < parts.size(); ++k) {
            if (parts[k].role != Role::Match) {
                b.dcParts.push_back(PartRow(IsSeries(e), parts[k], parts[k].value, refs[j][k]));
            }
        }
    }
}

PortInWork MakePort(const Network& designed, const PartChoices& choices,
                    const std::optional<microstrip::Board>& board) {
    PortInWork port;
    port.designed = &designed;
    port.bought = Buy(designed, choices);
    BuiltPort& b = port.built;
    b.bought = port.bought.network;
    // WithDcParts needs what the designed network presents at f0; when that fails the error is
    // thrown under AddDcParts and Build catches it.
    const std::optional<Cplx> exact = PresentedAdmittance(designed, designed.f0MHz);
    if (!exact) {
        throw ArithmeticFault(ArithmeticFault::Kind::InvalidOperation, "AddDcParts");
    }
    const DcChoices dc{choices.biasFeed, choices.qL, choices.qC, choices.lineKv};
    b.built = WithDcParts(b.bought, dc, *exact);
    // Example: four bought elements and six built with a DC block in front give 1; five built with
    // only a bias feed give 0, since appended elements do not shift the designed ones.
    port.offset = b.built.elements.size() - b.bought.elements.size();
    if (port.offset > 0) {
        // The bias feed goes after the designed elements, the block before them.
        const auto* first = std::get_if<SeriesParts>(&b.built.elements.front());
        const bool block = first != nullptr && !first->parts.empty() && first->parts.front().role == Role::DcBlock;
        port.offset = block ? 1 : 0;
    }
    if (board) {
        // Realise does not throw: a board fault or an unrealisable line leaves asBuilt empty, the
        // fault kept in board. The bought network is realised separately and only its network is
        // kept.
        b.board = Realise(b.built, *board);
        b.asBuilt = b.board.network;
        b.boughtAsBuilt = Realise(b.bought, *board).network;
    } else {
        b.asBuilt = b.built;
        b.boughtAsBuilt = b.bought;
    }
    if (b.boughtAsBuilt) {
        b.presented = PresentedAdmittance(*b.boughtAsBuilt, designed.f0MHz);
    }
    if (b.asBuilt) {
        b.presentedBuilt = PresentedAdmittance(*b.asBuilt, designed.f0MHz);
    }
    b.dc = DcPathsOf(b.built);
    return port;
}

}  // namespace

std::string_view RoleName(Role role) {
    switch (role) {
    case Role::Match: return "match";
    case Role::DcBlock: return "dcBlock";
    case Role::Bypass: return "bypass";
    case Role::BiasFeed: return "biasFeed";
    case Role::Feedback: return "feedback";
    case Role::FeedbackBlock: return "feedbackBlock";
    }
    return "";
}

// |S21| about 3.16 gives gt about 10, i.e. 10 dB. No evaluation, a zero gain or a non-finite one
// give none; the negated comparison also catches NaN.
std::optional<double> GainDb(const Amplifier& amp, double fMHz) {
    const std::optional<TwoPort> s = Evaluate(amp, fMHz);
    if (!s) {
        return std::nullopt;
    }
    const double gt = std::pow(std::abs(s->s21), 2);
    if (!(gt > 0.0) || !std::isfinite(gt)) {
        return std::nullopt;
    }
    return 10.0 * std::log10(gt);
}

BuiltAmplifier Build(const Amplifier& designed, const PartChoices& choices,
                     const std::optional<microstrip::Board>& board) {
    BuiltAmplifier out;
    try {
        // The input network's f0 serves the whole amplifier, feedback and gains included.
        const double f0 = designed.input.f0MHz;
        PortInWork input = MakePort(designed.input, choices, board);
        PortInWork output = MakePort(designed.output, choices, board);

        std::vector<Part> feedback;
        for (const Part& part : designed.feedback.Parts()) {
            feedback.push_back(WithQ(part, choices, f0));
        }
        // Q goes on the user's parts first; WithDcBlock may then add the block, which is numbered
        // and listed with them.
        out.feedbackParts = WithDcBlock(std::move(feedback), f0, choices.qC);
        out.feedbackCarriesDc = FeedbackCarriesDc(out.feedbackParts);

        Numbering numbering;
        const References inRefs = Number(input, false, numbering, out.bom);
        // Feedback references fall between the input's and the output's. The block goes in the
        // bill as E12, the user's parts as exact values.
        for (const Part& part : out.feedbackParts) {
            std::string reference = numbering.Next(part.kind);
            const BoughtValue as = part.role == Role::FeedbackBlock ? BoughtValue{part.value, PartSeries::E12, false}
                                                                    : BoughtValue{part.value, PartSeries::Exact, false};
            out.bom.push_back(Row(reference, part, as));
            out.feedback.push_back(PartRow(true, part, part.value, std::move(reference)));
        }
        const References outRefs = Number(output, true, numbering, out.bom);
        List(input, inRefs);
        List(output, outRefs);

        // The built amplifier and its gain exist only when neither port lost a line on the board;
        // mismatch needs both gains.
        if (input.built.asBuilt && output.built.asBuilt) {
            out.amplifier = Amplifier{*input.built.asBuilt, designed.transistor, FeedbackBranch(out.feedbackParts),
                                      *output.built.asBuilt};
            out.gtBuiltDb = GainDb(*out.amplifier, f0);
        }
        out.gtDb = GainDb(designed, f0);
        if (out.gtDb && out.gtBuiltDb) {
            out.mismatchDb = *out.gtDb - *out.gtBuiltDb;
        }
        out.input = std::move(input.built);
        out.output = std::move(output.built);
    } catch (const ArithmeticFault& fault) {
        // A fresh result, so nothing filled in before the fault is returned.
        BuiltAmplifier failed;
        failed.fault = fault;
        return failed;
    }
    return out;
}

// No strips or references here: lines show their designed length and a kv only for an ideal
// medium, parts their exact value in both columns.
std::vector<ListedElement> ListDesigned(const Network& network) {
    std::vector<ListedElement> rows;
    for (const Element& e : network.elements) {
        if (const LineSection* line = LineOf(e)) {
            rows.push_back(LineRow(LineKind(e), *line, nullptr));
        }
        for (const Part& part : PartsOf(e)) {
            rows.push_back(PartRow(IsSeries(e), part, part.value, {}));
        }
    }
    return rows;
}

}  // namespace adatta::rf
