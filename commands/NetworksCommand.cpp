/*
 * Designs both matching networks from the user's choices and turns them into a designed and a
 * built amplifier, collecting translated messages about anything that stops them. The record-pair
 * DesignNetworks designs each port's topology against the matched record's targets and stops if
 * either port is unrealisable. It then builds the parts, on the board if one is given, and runs
 * the DC check. The document overload only supplies the two records, and AmplifierOf selects which
 * amplifier a response or netlist walks.
 */
#include "commands/NetworksCommand.h"

#include <memory>
#include <tuple>
#include <utility>

#include "commands/Catalogue.h"
#include "commands/Messages.h"
#include "engine/RecordAmplifier.h"

namespace adatta {
namespace {

// An unknown topology name comes back as an unrealisable design whose message names it, so callers
// never meet a null topology.
rf::PortDesign DesignPort(std::string_view name, const rf::PortTarget& target, const rf::TopologyParameters& p) {
    const std::unique_ptr<rf::Topology> topology = rf::MakeTopology(name);
    if (!topology) {
        return rf::Unrealisable("Topologia sconosciuta: " + std::string(name) + ".");
    }
    return topology->Design(target, p);
}

// What the DC checker found wrong at one port, the transistor's terminal named.
void AddDcMessages(std::string_view port, std::string_view terminal, std::string_view termination,
                   const rf::DcPaths& dc, std::vector<std::string>& out) {
    // A port can add up to three messages: one for a ground path, one for a path to the
    // termination, and one for no bias way.
    const std::string_view network = catalogue::Tr(port);
    const std::string_view node = catalogue::Tr(terminal);
    if (dc.toGround) {
        out.push_back(catalogue::Fill(messages::kDcToGroundPattern, {network, node}));
    }
    if (dc.toTermination) {
        out.push_back(catalogue::Fill(messages::kDcToTerminationPattern, {network, node, catalogue::Tr(termination)}));
    }
    if (!dc.biasWay) {
        out.push_back(catalogue::Fill(messages::kNoBiasWayPattern, {network, node}));
    }
}

}  // namespace

NetworksDesign DesignNetworks(const DesignState& matched, const DesignState& designed, const NetworkChoices& choices,
                              const std::optional<microstrip::Board>& board) {
    NetworksDesign out;
    out.choices = choices;
    // The line parameters come from the designed record and the targets from the matched one; both
    // ports share the same loaded Q.
    rf::TopologyParameters parameters = rf::LineParameters(designed);
    parameters.loadedQ = choices.loadedQ;
    out.input = DesignPort(choices.inputTopology, rf::InputTarget(matched), parameters);
    out.output = DesignPort(choices.outputTopology, rf::OutputTarget(matched), parameters);
    // Both ports are checked before returning, so when both are unrealisable the caller gets two
    // messages, each naming its port and topology.
    for (const auto& [port, name, design] : {std::tuple{messages::kInputNetwork, &choices.inputTopology, &out.input},
                                             {messages::kOutputNetwork, &choices.outputTopology, &out.output}}) {
        if (!design->realisable) {
            out.messages.push_back(std::string(catalogue::Tr(port)) + " (" + *name + "): " + design->message);
        }
    }
    // An unrealisable port leaves designed empty and built default-constructed, which Buildable
    // and AmplifierOf read as nothing to build.
    if (!out.messages.empty()) {
        return out;
    }
    out.designed = rf::Amplifier{
        out.input.network, rf::Transistor::Held(rf::TypedS(designed)),
        rf::FeedbackBranch::Held(rf::FeedbackParts(designed), {designed.Yf.re, designed.Yf.im}), out.output.network};
    rf::PartChoices parts;
    parts.series = choices.series;
    parts.qL = choices.qL;
    parts.qC = choices.qC;
    parts.biasFeed = choices.biasFeed;
    parts.lineKv = designed.kvs;
    out.built = rf::Build(*out.designed, parts, board);
    // A build fault becomes the only message added here, and the DC check is skipped.
    if (out.built.fault) {
        out.messages.push_back(messages::ArithmeticFaultMessage(*out.built.fault));
        return out;
    }
    AddDcMessages(messages::kInputNetwork, "la base", "al generatore", out.built.input.dc, out.messages);
    AddDcMessages(messages::kOutputNetwork, "il collettore", "al carico", out.built.output.dc, out.messages);
    if (out.built.feedbackCarriesDc) {
        out.messages.emplace_back(catalogue::Tr("L'elemento di reazione collega in continua la base al collettore."));
    }
    return out;
}

std::optional<NetworksDesign> DesignNetworks(const DesignDocument& document, const NetworkChoices& choices,
                                             const std::optional<microstrip::Board>& board) {
    const DesignState* design = document.Design();
    const DesignState* matched = document.MatchedRecord();
    if (design == nullptr || matched == nullptr) {
        return std::nullopt;
    }
    return DesignNetworks(*matched, *design, choices, board);
}

std::optional<rf::Amplifier> AmplifierOf(const DesignDocument& document, const std::optional<NetworksDesign>& networks,
                                         AmplifierAs as) {
    const DesignState* design = document.Design();
    if (design == nullptr) {
        return std::nullopt;
    }
    // As built, the networks must exist, be designed and carry no build fault; an empty networks
    // argument gives none.
    if (as == AmplifierAs::Built) {
        if (!networks || !networks->designed || networks->built.fault) {
            return std::nullopt;
        }
        return networks->built.amplifier;
    }
    rf::Amplifier amp = rf::HeldAmplifier(*design);
    // With the stub and quarter-wave topology on both ports, the record's own amplifier is
    // returned without needing networks. This test reads the document's choices, not
    // networks->choices.
    if (document.Networks().inputTopology == rf::kStubQuarter &&
        document.Networks().outputTopology == rf::kStubQuarter) {
        return amp;
    }
    if (!networks || !networks->designed) {
        return std::nullopt;
    }
    // Only the two matching networks are swapped in; the transistor and feedback stay as
    // HeldAmplifier gave them.
    amp.input = networks->input.network;
    amp.output = networks->output.network;
    return amp;
}

}  // namespace adatta
