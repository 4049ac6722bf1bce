/*
 * Adds the matching-network options to the command line, turns what was typed into NetworkChoices,
 * runs the network design for a document and reports it as JSON or text. Choices reads the options
 * back by position, so their order in NetworkOptions::options must be kept. RunNetworks designs
 * with the board read from its texts, passes on the design's messages, and writes the bill of
 * materials only when the networks can be built. The JSON and text reports show built parts only
 * when a design exists and its build has no fault.
 */
#include "cli/NetworksCli.h"

#include <algorithm>
#include <tuple>
#include <utility>

#include "commands/Catalogue.h"
#include "commands/DesignDocument.h"
#include "commands/NumberText.h"
#include "commands/ResponseCommand.h"
#include "io/BillOfMaterials.h"

namespace adatta::cli {
namespace {

constexpr const char* kGroup = "Matching networks";

std::string TopologyList() {
    std::string list;
    for (const std::string_view name : rf::TopologyNames()) {
        // The separator is added only once the list has text, so names a, b, c give "a, b, c".
        list += (list.empty() ? "" : ", ") + std::string(name);
    }
    return list;
}

std::string CheckTopology(const std::string& name) {
    // A name MakeTopology cannot make is refused with the valid names listed; an empty string
    // tells CLI11 the text passed.
    return rf::MakeTopology(name) ? std::string() : "unknown topology '" + name + "'; one of: " + TopologyList();
}

std::string CheckPositive(const std::string& text) {
    const std::optional<double> value = ParseNumber(text);
    // Refuses "abc" as well as "0" or "-2", and quotes the text as typed.
    return value && *value > 0.0 ? std::string() : "'" + text + "' is not a number greater than zero";
}

// An empty text gives no Q at all, which the help calls ideal.
std::optional<double> Positive(const std::string& text) { return text.empty() ? std::nullopt : ParseNumber(text); }

nlohmann::ordered_json Number(std::optional<double> value) {
    // Missing values become JSON null, so every key is present in each object.
    return value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json(nullptr);
}

nlohmann::ordered_json Admittance(const std::optional<rf::Cplx>& y) {
    return y ? nlohmann::ordered_json::array({y->real(), y->imag()}) : nlohmann::ordered_json(nullptr);
}

nlohmann::ordered_json ElementJson(const rf::ListedElement& e, bool withRole) {
    nlohmann::ordered_json out{
        {"kind", std::string(e.kind)}, {"value", e.value}, {"exact", e.exact}, {"unit", std::string(e.unit)}};
    // Only lines are listed in mm, so only they get the line figures, each of which may still be
    // null.
    if (e.unit == "mm") {
        out["Z0"] = Number(e.z0);
        out["kv"] = Number(e.kv);
        out["electricalDeg"] = Number(e.electricalDeg);
    }
    if (withRole) {
        // Roles are written for the DC and feedback lists, where parts have different jobs.
        out["role"] = std::string(rf::RoleName(e.role));
    }
    return out;
}

nlohmann::ordered_json ListJson(const std::vector<rf::ListedElement>& list, bool withRole) {
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    for (const rf::ListedElement& e : list) {
        out.push_back(ElementJson(e, withRole));
    }
    return out;
}

nlohmann::ordered_json PortJson(const std::string& topology, const rf::PortDesign& design, const rf::BuiltPort* built) {
    nlohmann::ordered_json alternatives = nlohmann::ordered_json::array();
    for (const rf::Network& alternative : design.alternatives) {
        alternatives.push_back(ListJson(rf::ListDesigned(alternative), false));
    }
    // A port designed beside one that is not: its exact elements, nothing built.
    const std::vector<rf::ListedElement> elements =
        built != nullptr ? built->elements
                         : (design.realisable ? rf::ListDesigned(design.network) : std::vector<rf::ListedElement>{});
    return {
        {"topology", topology},
        {"realisable", design.realisable},
        {"message", design.message},
        {"presented", Admittance(built != nullptr ? built->presented : std::nullopt)},
        {"presentedBuilt", Admittance(built != nullptr ? built->presentedBuilt : std::nullopt)},
        {"elements", ListJson(elements, false)},
        {"dcParts", ListJson(built != nullptr ? built->dcParts : std::vector<rf::ListedElement>{}, true)},
        {"alternatives", alternatives},
    };
}

void PrintList(std::ostream& out, const std::vector<rf::ListedElement>& list) {
    for (const rf::ListedElement& e : list) {
        out << "  " << e.kind << ' ' << ExactNumber(e.value) << ' ' << e.unit;
        // The exact value is printed only when buying changed it, e.g. an entry of 4.7 with exact
        // 4.63 prints both; Match parts print no role.
        if (e.exact != e.value) {
            out << " (" << catalogue::Tr("esatto") << ' ' << ExactNumber(e.exact) << ' ' << e.unit << ')';
        }
        if (e.role != rf::Role::Match) {
            out << ' ' << rf::RoleName(e.role);
        }
        out << '\n';
    }
}

}  // namespace

void AddNetworkOptions(CLI::App& app, NetworkOptions& options) {
    const CLI::Validator topology(CheckTopology, "TOPOLOGY");
    const CLI::Validator positive(CheckPositive, "Q");
    // Positions matter: 0 --match-in, 1 --match-out, 2 --q, 3 --parts, 4 --ql, 5 --qc, 6 --bom, 7
    // --bias-feed, as Choices reads them.
    options.options = {
        app.add_option("--match-in", options.matchIn, "Topology of the input network: " + TopologyList())
            ->type_name("TOPOLOGY")
            ->check(topology)
            ->capture_default_str()
            ->group(kGroup),
        app.add_option("--match-out", options.matchOut, "Topology of the output network, as --match-in")
            ->type_name("TOPOLOGY")
            ->check(topology)
            ->capture_default_str()
            ->group(kGroup),
        app.add_option("--q", options.loadedQ, "Loaded Q of the pi and tee networks")
            ->type_name("Q")
            ->check(positive)
            ->capture_default_str()
            ->group(kGroup),
        app.add_option("--parts", options.parts,
                       "Series the inductors and capacitors are bought in (below 10 pF and 10 nH also 0.1 pF "
                       "and 0.1 nH steps)")
            ->type_name("exact|E12|E24|E48|E96")
            ->check(CLI::IsMember({"exact", "E12", "E24", "E48", "E96"}))
            ->capture_default_str()
            ->group(kGroup),
        app.add_option("--ql", options.qL, "Q of every inductor at f0 (default: ideal)")
            ->type_name("Q")
            ->check(positive)
            ->group(kGroup),
        app.add_option("--qc", options.qC, "Q of every capacitor at f0 (default: ideal)")
            ->type_name("Q")
            ->check(positive)
            ->group(kGroup),
        app.add_option("--bom", options.bom, "Write the bill of materials of the networks as built to FILE.csv")
            ->type_name("FILE.csv")
            ->group(kGroup),
        app.add_option("--bias-feed", options.biasFeed,
                       "Bias feed of a port where nothing is grounded (open stubs, L lowpass, pi, tee): an RF "
                       "choke or a high-impedance quarter-wave line, each with its bypass capacitor")
            ->type_name("choke|line")
            ->check(CLI::IsMember({"choke", "line"}))
            ->capture_default_str()
            ->group(kGroup),
    };
    // --sweep-as and --netlist-as stay out of options, so Requested ignores them and Choices never
    // reads them.
    const CLI::IsMember as({"designed", "built"});
    app.add_option("--sweep-as", options.sweepAs,
                   "The amplifier the response sweeps: as designed (exact values, the lines as --sweep-lines says) "
                   "or as built (bought parts with their Q, the DC and bias parts, the lines on the board)")
        ->type_name("designed|built")
        ->check(as)
        ->capture_default_str()
        ->group(kGroup);
    app.add_option("--netlist-as", options.netlistAs,
                   "The amplifier --netlist writes: as designed, or as built with every part (bought values, "
                   "their Q as series resistors, the DC and bias parts) and the lines on the board")
        ->type_name("designed|built")
        ->check(as)
        ->capture_default_str()
        ->group(kGroup);
}

bool NetworkOptions::Requested() const {
    return std::any_of(options.begin(), options.end(), [](const CLI::Option* o) { return o->count() > 0; });
}

NetworkChoices NetworkOptions::Choices(NetworkChoices kept) const {
    // Only typed options override kept, so an opened design's choices survive unless typed over.
    // The size check makes given false for options not yet registered.
    const auto given = [&](std::size_t i) { return options.size() > i && options[i]->count() > 0; };
    if (given(0)) {
        kept.inputTopology = matchIn;
    }
    if (given(1)) {
        kept.outputTopology = matchOut;
    }
    if (given(2)) {
        // The fallbacks apply only to text that does not parse, which each option's check refuses.
        kept.loadedQ = ParseNumber(loadedQ).value_or(0.0);
    }
    if (given(3)) {
        kept.series = rf::SeriesNamed(parts).value_or(rf::PartSeries::Exact);
    }
    if (given(4)) {
        kept.qL = Positive(qL);
    }
    if (given(5)) {
        kept.qC = Positive(qC);
    }
    // Position 6 is --bom, a file rather than a choice, so it is skipped.
    if (given(7)) {
        kept.biasFeed = BiasFeedNamed(biasFeed).value_or(rf::BiasFeedKind::Choke);
    }
    return kept;
}

NetworksOutcome RunNetworks(const DesignDocument& document, const NetworkOptions& options, const BoardTexts& board) {
    NetworksOutcome outcome;
    outcome.design = DesignNetworks(document, document.Networks(), ReadBoard(board).board);
    // Without a design only a requested bill of materials fails the outcome; otherwise the outcome
    // is ok with no messages.
    if (!outcome.design) {
        if (!options.bom.empty()) {
            outcome.messages.push_back(messages::NotWrittenWithoutDesign(options.bom, messages::kBillOfMaterials));
            outcome.ok = false;
        }
        return outcome;
    }
    outcome.messages = outcome.design->messages;
    // Buildability decides ok even when no bill is asked for.
    outcome.ok = outcome.design->Buildable();
    if (options.bom.empty()) {
        return outcome;
    }
    // The bill is never written for networks that cannot be built, and the message names the file,
    // the bill and the reason.
    if (!outcome.ok) {
        outcome.messages.push_back(catalogue::Fill(
            messages::kNotWrittenBecausePattern,
            {options.bom, catalogue::Tr(messages::kBillOfMaterials), catalogue::Tr(messages::kNetworksNotBuilt)}));
        return outcome;
    }
    if (const io::Status saved = io::SaveBillOfMaterials(options.bom, outcome.design->built.bom); !saved) {
        outcome.messages.push_back(saved.error().text);
        outcome.ok = false;
    }
    return outcome;
}

nlohmann::ordered_json NetworksToJson(const NetworksDesign& design) {
    // A build counts only with a designed amplifier and no fault; otherwise each port falls back
    // to PortJson's unbuilt form, while feedback and gains are still listed.
    const bool built = design.designed.has_value() && !design.built.fault;
    return {
        {"input", PortJson(design.choices.inputTopology, design.input, built ? &design.built.input : nullptr)},
        {"output", PortJson(design.choices.outputTopology, design.output, built ? &design.built.output : nullptr)},
        {"feedbackParts", ListJson(design.built.feedback, true)},
        {"GTdB", Number(design.built.gtDb)},
        {"GTbuiltdB", Number(design.built.gtBuiltDb)},
    };
}

void PrintNetworksText(std::ostream& out, const NetworksDesign& design) {
    const bool built = design.designed.has_value() && !design.built.fault;
    // Each tuple pairs a port's label, its chosen topology and its built port; the topology is
    // printed even when nothing was built.
    for (const auto& [name, topology, port] :
         {std::tuple{"rete d'ingresso", &design.choices.inputTopology, &design.built.input},
          {"rete d'uscita", &design.choices.outputTopology, &design.built.output}}) {
        out << catalogue::Tr(name) << ": " << *topology << '\n';
        if (built) {
            PrintList(out, port->elements);
            PrintList(out, port->dcParts);
        }
    }
    if (built && !design.built.feedback.empty()) {
        out << catalogue::Tr("reazione") << ":\n";
        PrintList(out, design.built.feedback);
    }
    // Each gain is printed whenever it was computed, whether or not the networks were built.
    if (design.built.gtDb) {
        out << catalogue::Tr("GT di progetto") << " = " << FormatNumber(*design.built.gtDb) << " dB\n";
    }
    if (design.built.gtBuiltDb) {
        out << catalogue::Tr("GT realizzato") << " = " << FormatNumber(*design.built.gtBuiltDb) << " dB\n";
    }
}

}  // namespace adatta::cli
