/*
 * Turns a NetworksDesign into the text the networks window and report show: element rows with
 * exact and bought values, bill-of-materials rows, DC verdicts, a gain line and Smith-chart paths.
 * ReportNetworks handles the two ports alike. It fills rows from the built amplifier when the
 * build succeeded and from the exact design otherwise. SmithPath draws each path by growing every
 * element of the designed network from zero through Partial and mapping the admittance to Γ with
 * GammaOf. Labels pass through catalogue::Tr, keyed by their Italian source words.
 */
#include "commands/NetworksReport.h"

#include <cmath>
#include <span>
#include <tuple>
#include <utility>
#include <variant>

#include "commands/Catalogue.h"
#include "commands/EverydayText.h"
#include "engine/RecordAmplifier.h"

namespace adatta {
namespace {

using Cx = std::complex<double>;

struct KindText {
    std::string_view kind;
    std::string_view text;
};

// Maps the engine's element kind names to catalogue captions; a kind not listed here is shown
// under its own name.
constexpr KindText kKinds[] = {
    {"seriesL", "L serie"},          {"seriesC", "C serie"},         {"seriesR", "R serie"},
    {"shuntL", "L parallelo"},       {"shuntC", "C parallelo"},      {"shuntR", "R parallelo"},
    {"seriesLine", "linea serie"},   {"shortStub", "stub in corto"}, {"openStub", "stub aperto"},
    {"loadedStub", "stub caricato"}, {"seriesParts", "parti serie"}, {"shuntParts", "parti in parallelo"},
};

std::string KindCaption(std::string_view kind) {
    for (const KindText& k : kKinds) {
        if (k.kind == kind) {
            return std::string(catalogue::Tr(k.text));
        }
    }
    return std::string(kind);
}

std::string_view PurposeWords(rf::Role role) {
    switch (role) {
    case rf::Role::Match: return "adattamento";
    case rf::Role::DcBlock: return "blocco DC";
    case rf::Role::Bypass: return "bypass";
    case rf::Role::BiasFeed: return "alimentazione";
    case rf::Role::Feedback: return "reazione";
    case rf::Role::FeedbackBlock: return "blocco DC della reazione";
    }
    return {};
}

std::string PurposeCaption(rf::Role role) { return std::string(catalogue::Tr(PurposeWords(role))); }

// A value in the unit lists give it in, as people write it: below 1 pF or 1 nH still in pF and nH
// ("0.27 pF"), as small parts are sold.
std::string ValueText(double value, std::string_view unit) {
    // Magnitudes below 1 stay in pF or nH and are written by Plain, so 0.27 pF stays "0.27 pF",
    // and so does -0.5 nH. Larger ones go to Quantity in base units, so 12 pF is passed as 12e-12
    // F.
    if ((unit == "pF" || unit == "nH") && std::fabs(value) < 1.0) {
        return Plain(value, unit);
    }
    if (unit == "pF") {
        return Quantity(value * 1e-12, "F");
    }
    if (unit == "nH") {
        return Quantity(value * 1e-9, "H");
    }
    if (unit == "ohm") {
        return Quantity(value, "ohm");
    }
    return Plain(value, unit);
}

ElementRow RowOf(const rf::ListedElement& e) {
    ElementRow row;
    row.element = KindCaption(e.kind);
    row.exact = ValueText(e.exact, e.unit);
    row.bought = ValueText(e.value, e.unit);
    // Only a row in mm that carries both an electrical length and a Z0 gets them appended to the
    // exact value; the bought column stays the bare length.
    if (e.unit == "mm" && e.electricalDeg && e.z0) {
        row.exact += " (" + Significant(*e.electricalDeg) + "°, " + Quantity(*e.z0, "ohm") + ")";
    }
    row.purpose = PurposeCaption(e.role);
    row.reference = e.reference;
    return row;
}

std::vector<ElementRow> RowsOf(const std::vector<rf::ListedElement>& list) {
    std::vector<ElementRow> rows;
    rows.reserve(list.size());
    for (const rf::ListedElement& e : list) {
        rows.push_back(RowOf(e));
    }
    return rows;
}

BomTextRow BomText(const rf::BomRow& row) {
    BomTextRow out;
    out.reference = row.reference;
    out.value = ValueText(row.value, row.unit);
    // A stepped value shows its step in the row's own unit; otherwise it shows the series caption,
    // which is "esatti" for exact values.
    out.series = row.step ? catalogue::Fill("passo 0.1 %1", {row.unit}) : std::string(SeriesCaption(row.series));
    if (row.tolerance.percent) {
        out.tolerance = Significant(*row.tolerance.percent) + " %";
    } else if (row.tolerance.absolute) {
        out.tolerance = Significant(*row.tolerance.absolute) + " " + std::string(row.unit);
    }
    out.purpose = PurposeCaption(row.role);
    return out;
}

// Γ = (Y0 − Y)/(Y0 + Y) with Y0 = 1/R. For example, R = 50 Ω and Y = 0.04 S give (0.02 −
// 0.04)/0.06 = −1/3. A missing admittance, a non-positive or NaN reference, or a non-finite result
// such as Y = −Y0 gives none.
std::optional<Cx> GammaOf(std::optional<Cx> admittance, double referenceOhm) {
    if (!admittance || !(referenceOhm > 0.0)) {
        return std::nullopt;
    }
    const Cx g0(1.0 / referenceOhm, 0.0);
    const Cx gamma = (g0 - *admittance) / (g0 + *admittance);
    if (!std::isfinite(gamma.real()) || !std::isfinite(gamma.imag())) {
        return std::nullopt;
    }
    return gamma;
}

std::string DcVerdict(const rf::DcPaths& dc, std::string_view terminal, std::string_view termination) {
    // A safe port gets one sentence; otherwise the problems are joined with "; " in the order
    // ground, termination, bias.
    if (dc.Safe()) {
        return catalogue::Fill("in continua %1 non va né a massa né %2 e riceve la polarizzazione",
                               {catalogue::Tr(terminal), catalogue::Tr(termination)});
    }
    std::string out;
    const auto add = [&out](const std::string& text) { out += (out.empty() ? "" : "; ") + text; };
    if (dc.toGround) {
        add(catalogue::Fill("%1 è collegato a massa in continua", {catalogue::Tr(terminal)}));
    }
    if (dc.toTermination) {
        add(catalogue::Fill("%1 è collegato in continua %2", {catalogue::Tr(terminal), catalogue::Tr(termination)}));
    }
    if (!dc.biasWay) {
        add(std::string(catalogue::Tr("manca un punto da cui portare la polarizzazione")));
    }
    return out;
}

// The element with its value taken to the fraction t of itself: a line's length, a series element's
// impedance, a shunt element's admittance.
rf::Abcd Partial(const rf::Element& element, double t, double fMHz) {
    // Anything that is not a line, a stub or series parts is taken as ShuntParts, and std::get
    // throws std::bad_variant_access for any other alternative. For shunt parts t/Z scales the
    // admittance, so t = 0.5 on a 100 Ω part gives 0.005 S.
    const Cx one(1.0, 0.0);
    const Cx zero(0.0, 0.0);
    if (const auto* line = std::get_if<rf::SeriesLine>(&element)) {
        rf::SeriesLine part = *line;
        part.line.lengthMm *= t;
        part.line.electricalDeg *= t;
        return rf::AbcdAt(rf::Element{part}, fMHz);
    }
    if (const auto* stub = std::get_if<rf::ShuntStub>(&element)) {
        return {one, zero, t * rf::StubAdmittance(*stub, fMHz), one};
    }
    if (const auto* series = std::get_if<rf::SeriesParts>(&element)) {
        return {one, t * rf::SeriesImpedance(series->parts, fMHz), zero, one};
    }
    const auto& shunt = std::get<rf::ShuntParts>(element);
    return {one, zero, t / rf::SeriesImpedance(shunt.parts, fMHz), one};
}

}  // namespace

// A known name gets its translated caption in parentheses, so "pi" becomes "pi (Pi)"; an unknown
// name comes back unchanged.
std::string TopologyCaption(std::string_view name) {
    struct Caption {
        std::string_view name;
        std::string_view words;
    };
    static constexpr Caption kCaptions[] = {
        {"stub-quarter", "stub in corto + λ/4"},
        {"open-stub-quarter", "stub aperto + λ/4"},
        {"single-stub-short", "stub singolo in corto"},
        {"single-stub-open", "stub singolo aperto"},
        {"l-lowpass", "L passa-basso"},
        {"l-highpass", "L passa-alto"},
        {"pi", "Pi"},
        {"tee", "T"},
    };
    for (const Caption& c : kCaptions) {
        if (c.name == name) {
            return std::string(name) + " (" + std::string(catalogue::Tr(c.words)) + ")";
        }
    }
    return std::string(name);
}

std::string_view SeriesCaption(rf::PartSeries series) {
    return series == rf::PartSeries::Exact ? catalogue::Tr("esatti") : rf::SeriesName(series);
}

std::string PartValueText(const rf::Part& part) {
    switch (part.kind) {
    // Values are scaled from henries and farads, so 3.9e-9 H is passed as 3.9 nH and written by
    // ValueText.
    case rf::PartKind::Inductor: return ValueText(part.value * 1e9, "nH");
    case rf::PartKind::Capacitor: return ValueText(part.value * 1e12, "pF");
    case rf::PartKind::Resistor: return ValueText(part.value, "ohm");
    }
    return {};
}

std::vector<Cx> SmithPath(const rf::Network& network, int stepsPerElement) {
    std::vector<Cx> path;
    const double r = network.terminationOhm;
    const double f0 = network.f0MHz;
    // The walk starts at the termination's own admittance, which GammaOf maps to Γ = 0.
    Cx y(1.0 / r, 0.0);
    const auto add = [&path, r](Cx admittance) {
        if (const std::optional<Cx> gamma = GammaOf(admittance, r)) {
            path.push_back(*gamma);
        }
    };
    add(y);
    // An ArithmeticFault thrown by any element stops the walk; the elements after it add no
    // points.
    try {
        for (const rf::Element& element : network.elements) {
            Cx next = y;
            // Each element adds stepsPerElement points at t = k/steps, always starting from the
            // admittance before it; at 24 steps these are t = 1/24 up to 1. A point whose Γ is not
            // finite is dropped, but the walk goes on.
            for (int k = 1; k <= stepsPerElement; ++k) {
                const double t = static_cast<double>(k) / stepsPerElement;
                const rf::Abcd m = Partial(element, t, f0);
                // The admittance behind at port 1, looking in at port 2, as PresentedAdmittance takes it.
                next = (m.a * y + m.c) / (m.b * y + m.d);
                add(next);
            }
            // The result at t = 1 becomes the admittance the next element transforms; with zero
            // steps it stays the starting value.
            y = next;
        }
    } catch (const ArithmeticFault&) {
        // The path so far is what can be drawn.
    }
    return path;
}

NetworksReport ReportNetworks(const NetworksDesign& design, const rf::PortTarget& input, const rf::PortTarget& output) {
    NetworksReport report;
    // Built rows, DC verdicts, the presented Γ, feedback, BOM and gain are filled only when a
    // build exists without fault; DC messages alone do not suppress them.
    const bool built = design.designed.has_value() && !design.built.fault;
    // One loop body serves both ports, which differ only in their report fields, targets, and
    // terminal and termination words.
    for (const auto& [port, title, topology, designed, builtPort, target, terminal, termination] :
         {std::tuple{&report.input, messages::kInputNetwork, &design.choices.inputTopology, &design.input,
                     &design.built.input, &input, "la base", "al generatore"},
          std::tuple{&report.output, messages::kOutputNetwork, &design.choices.outputTopology, &design.output,
                     &design.built.output, &output, "il collettore", "al carico"}}) {
        port->title = std::string(catalogue::Tr(title));
        port->topology = *topology;
        port->realisable = designed->realisable;
        port->message = designed->message;
        // Title, topology, message and target Γ are filled even for an unrealisable port, which
        // then gets no rows, alternatives or path.
        port->path.referenceOhm = target->terminationOhm;
        port->path.target = GammaOf(target->admittance, target->terminationOhm);
        if (!designed->realisable) {
            continue;
        }
        for (const rf::Network& alternative : designed->alternatives) {
            port->alternatives.push_back(RowsOf(rf::ListDesigned(alternative)));
        }
        // The path follows the exact designed network; the bought network appears only as the
        // presented point.
        port->path.gamma = SmithPath(designed->network);
        if (built) {
            port->rows = RowsOf(builtPort->elements);
            const std::vector<ElementRow> dc = RowsOf(builtPort->dcParts);
            port->rows.insert(port->rows.end(), dc.begin(), dc.end());
            port->dcVerdict = DcVerdict(builtPort->dc, terminal, termination);
            port->path.presented = GammaOf(builtPort->presented, target->terminationOhm);
        } else {
            port->rows = RowsOf(rf::ListDesigned(designed->network));
        }
    }
    if (built) {
        report.feedback = RowsOf(design.built.feedback);
        for (const rf::BomRow& row : design.built.bom) {
            report.bom.push_back(BomText(row));
        }
        const auto db = [](std::optional<double> value) { return Plain(value, "dB", 4); };
        report.gain = catalogue::Fill("GT di progetto %1, realizzato %2 (disadattamento %3)",
                                      {db(design.built.gtDb), db(design.built.gtBuiltDb), db(design.built.mismatchDb)});
    }
    report.messages = design.messages;
    report.buildable = design.Buildable();
    return report;
}

std::optional<NetworksReport> ReportNetworks(const DesignDocument& document) {
    // MatchedRecord is dereferenced below only after DesignNetworks returned a design, which it
    // does only when that record exists.
    const std::optional<NetworksDesign> design = DesignNetworks(document, document.Networks(), document.BoardInUse());
    if (!design) {
        return std::nullopt;
    }
    const DesignState& matched = *document.MatchedRecord();
    return ReportNetworks(*design, rf::InputTarget(matched), rf::OutputTarget(matched));
}

}  // namespace adatta
