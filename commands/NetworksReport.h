#pragma once

// What the window "Reti di adattamento" and the report show of the networks: each port's elements with
// their exact and bought values in everyday units, the bill of materials, GT as designed and as built, the
// DC check's verdict and each network's path on the Smith chart. Text only; the window lays it out.

#include <complex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "commands/NetworksCommand.h"
#include "engine/Topology.h"

namespace adatta {

// A topology's name with the words the window puts beside it: "l-lowpass (L passa-basso)".
[[nodiscard]] std::string TopologyCaption(std::string_view name);

// A series as the window offers it: "esatti", "E12", ...
[[nodiscard]] std::string_view SeriesCaption(rf::PartSeries series);

// A part's value as the window writes it: "3.9 nH", "1.2 pF", "0.27 pF", "47 ohm".
[[nodiscard]] std::string PartValueText(const rf::Part& part);

// One element or DC part of a port's network, as a table row.
struct ElementRow {
    std::string element;    // "L serie", "C parallelo", "linea serie", "stub in corto", ...
    std::string exact;      // "38.98 nH", "12.3 mm (52.1°, 50 ohm)"
    std::string bought;     // "39 nH", or the length on the board
    std::string purpose;    // "adattamento", "blocco DC", "bypass", "alimentazione", ...
    std::string reference;  // "C1"; empty for a line
};

struct BomTextRow {
    std::string reference;
    std::string value;  // "180 pF"
    std::string series;
    std::string tolerance;
    std::string purpose;
};

// One port's network from its termination (RE or RL) to the transistor: the path the admittance takes
// on the Smith chart, Γ referred to the termination, each element drawn as its value grows from nothing.
struct PortPath {
    double referenceOhm = 0.0;
    std::vector<std::complex<double>> gamma;        // from the termination (Γ = 0) on; empty when not realisable
    std::optional<std::complex<double>> target;     // Γ of what the match asks the port to present
    std::optional<std::complex<double>> presented;  // Γ of what the bought network presents
};

struct PortReport {
    std::string title;     // "Rete d'ingresso"
    std::string topology;  // as named
    bool realisable = false;
    std::string message;  // why not, when it is not
    std::vector<ElementRow> rows;
    std::vector<std::vector<ElementRow>> alternatives;
    std::string dcVerdict;  // the DC check at this port, empty unless built
    PortPath path;
};

struct NetworksReport {
    PortReport input;
    PortReport output;
    std::vector<ElementRow> feedback;
    std::vector<BomTextRow> bom;
    std::string gain;                   // "GT di progetto 12.3 dB, realizzato 12.1 dB (disadattamento 0.2 dB)"
    std::vector<std::string> messages;  // why they cannot be built as chosen
    bool buildable = false;
};

// The report of networks designed for a record; the path needs the target the topologies were given.
[[nodiscard]] NetworksReport ReportNetworks(const NetworksDesign& design, const rf::PortTarget& input,
                                            const rf::PortTarget& output);

// The same of the document's completed design with its choices, or none without one.
[[nodiscard]] std::optional<NetworksReport> ReportNetworks(const DesignDocument& document);

// The path of a network on the Smith chart, Γ referred to its termination, `stepsPerElement` points per
// element. Points that do not exist (a resonance) are left out.
[[nodiscard]] std::vector<std::complex<double>> SmithPath(const rf::Network& network, int stepsPerElement = 24);

}  // namespace adatta
