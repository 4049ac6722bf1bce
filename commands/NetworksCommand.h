#pragma once

// The matching networks of the completed design as an engineer builds them: a topology per port designed
// for what the match asks the port to present, its parts bought in a series with their Q, the DC and bias
// parts, the figures at f0 as designed and as built, and the bill of materials.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "commands/DesignDocument.h"
#include "commands/NetworkChoices.h"
#include "engine/BuiltAmplifier.h"
#include "engine/DcParts.h"
#include "engine/Microstrip.h"
#include "engine/PartValues.h"
#include "engine/Topology.h"

namespace adatta {

namespace messages {
inline constexpr std::string_view kInputNetwork = "Rete d'ingresso";
inline constexpr std::string_view kOutputNetwork = "Rete d'uscita";
inline constexpr std::string_view kBillOfMaterials = "distinta dei componenti";
inline constexpr std::string_view kNetworksNotBuilt = "le reti di adattamento scelte non si possono realizzare.";
inline constexpr std::string_view kResponseNeedsNetworks =
    "La risposta in frequenza non è stata calcolata: le reti di adattamento scelte non si possono realizzare.";
// What the networks do to the transistor's bias: the network, the terminal and, DC-connected, to what.
inline constexpr std::string_view kDcToGroundPattern = "%1: %2 è collegato a massa in continua.";
inline constexpr std::string_view kDcToTerminationPattern = "%1: %2 è collegato in continua %3.";
inline constexpr std::string_view kNoBiasWayPattern = "%1: manca un punto da cui portare la polarizzazione a %2.";
}  // namespace messages

struct NetworksDesign {
    NetworkChoices choices;
    rf::PortDesign input;  // as the topologies designed them, exact values
    rf::PortDesign output;
    // The amplifier as designed: both networks, the typed transistor held, the feedback element held at
    // the record's Yf. None unless both ports are realisable.
    std::optional<rf::Amplifier> designed;
    rf::BuiltAmplifier built;  // empty unless designed
    // Why the networks cannot be built as chosen or leave a DC path; empty when they can.
    std::vector<std::string> messages;

    // Both ports designed and built, no fault, no DC path left.
    [[nodiscard]] bool Buildable() const { return messages.empty() && designed.has_value(); }
};

// The networks of the document's completed design, with the lines on `board` when one is given; none
// without a completed design. Never throws.
[[nodiscard]] std::optional<NetworksDesign> DesignNetworks(const DesignDocument& document,
                                                           const NetworkChoices& choices,
                                                           const std::optional<microstrip::Board>& board);

// The same from a record the match has just left (its Yin and Yo) and the designed record (its lines and
// feedback element), for those that keep them apart.
[[nodiscard]] NetworksDesign DesignNetworks(const DesignState& matched, const DesignState& designed,
                                            const NetworkChoices& choices,
                                            const std::optional<microstrip::Board>& board);

// Which amplifier the response and the netlist walk.
enum class AmplifierAs {
    Designed,  // exact values, ideal lines
    Built,     // bought parts with their Q, the DC and bias parts, the lines on the board
};

// The amplifier of the document's design as designed: with the default networks the record's own, as the
// results window shows them, otherwise the chosen networks' exact design; or as `networks` built it. None
// without a completed design, when the chosen networks cannot be designed, or, as built, when they cannot
// be built or a line cannot be made on the board.
[[nodiscard]] std::optional<rf::Amplifier> AmplifierOf(const DesignDocument& document,
                                                       const std::optional<NetworksDesign>& networks, AmplifierAs as);

}  // namespace adatta
