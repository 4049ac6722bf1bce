/*
 * Writes the ngspice netlist of the document's design, or a translated message saying why there is
 * none. The board overload designs networks from the document's choices and passes them to the
 * networks overload. That overload picks the amplifier through AmplifierOf and hands it to
 * io::WriteSpiceNetlist.
 */
#include "commands/NetlistCommand.h"

#include "commands/Catalogue.h"
#include "commands/ResponseCommand.h"
#include "io/SpiceNetlist.h"

namespace adatta {

NetlistText NetlistOf(const DesignDocument& document, AmplifierAs as, const std::optional<NetworksDesign>& networks) {
    NetlistText netlist;
    const DesignState* design = document.Design();
    if (design == nullptr) {
        netlist.message = catalogue::Tr(messages::kResponseNeedsDesign);
        return netlist;
    }
    const std::optional<rf::Amplifier> amp = AmplifierOf(document, networks, as);
    if (!amp) {
        netlist.message = catalogue::Tr(messages::kNetworksNotBuilt);
        return netlist;
    }
    netlist.text = io::WriteSpiceNetlist(*design, *amp);
    return netlist;
}

NetlistText NetlistOf(const DesignDocument& document, AmplifierAs as, const std::optional<microstrip::Board>& board) {
    if (document.Design() == nullptr) {
        // Skips designing on the board, so the other overload reports the missing design.
        return NetlistOf(document, as, std::optional<NetworksDesign>());
    }
    return NetlistOf(document, as, DesignNetworks(document, document.Networks(), board));
}

}  // namespace adatta
