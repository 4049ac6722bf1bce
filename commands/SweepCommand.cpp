/*
 * Picks the amplifier and the frequencies of a response sweep from the document. AmplifierToSweep
 * needs a completed design and builds the amplifier from the networks, designing them here unless
 * they are passed in. It then takes the transistor from the file when the document has one, and
 * realises the designed amplifier's lines on the board when microstrip lines are asked for. Each
 * failure returns a Missing reason. BandToSweep picks the file's own points, the asked plan cut to
 * the file's range, the file's plan, or the default band round f0.
 */
#include "commands/SweepCommand.h"

#include <utility>

#include "commands/Catalogue.h"
#include "commands/ResponseCommand.h"

namespace adatta {

SweptAmplifier AmplifierToSweep(const DesignDocument& document, const SweepSource& source,
                                const std::optional<NetworksDesign>& networks) {
    SweptAmplifier swept;
    if (document.Design() == nullptr) {
        swept.missing = SweptAmplifier::Missing::Design;
        swept.message = catalogue::Tr(messages::kResponseNeedsDesign);
        return swept;
    }
    std::optional<rf::Amplifier> amp = AmplifierOf(document, networks, source.as);
    if (!amp) {
        swept.missing = SweptAmplifier::Missing::Networks;
        swept.message = catalogue::Tr(messages::kResponseNeedsNetworks);
        return swept;
    }
    if (const io::TouchstoneData* data = document.TransistorData()) {
        amp = WithTransistorData(std::move(*amp), *data);
    }
    // A built amplifier already has its lines on the board, so this applies only to the designed
    // one. A missing board leaves `message` empty, unlike a line the board cannot make.
    if (source.microstripLines && source.as == AmplifierAs::Designed) {
        if (!source.board) {
            swept.missing = SweptAmplifier::Missing::Board;
            return swept;
        }
        BoardAmplifier onBoard = adatta::OnBoard(*amp, *source.board);
        if (!onBoard.amplifier) {
            swept.missing = SweptAmplifier::Missing::Board;
            swept.message = std::move(onBoard.message);
            return swept;
        }
        amp = std::move(onBoard.amplifier);
    }
    swept.amplifier = std::move(amp);
    return swept;
}

SweptAmplifier AmplifierToSweep(const DesignDocument& document, const SweepSource& source) {
    const NetworkChoices& choices = document.Networks();
    // The default networks are the record's own; designing them again would only cost time.
    const bool chosen = source.as == AmplifierAs::Built || choices.inputTopology != rf::kStubQuarter ||
                        choices.outputTopology != rf::kStubQuarter;
    std::optional<NetworksDesign> networks;
    if (chosen && document.Design() != nullptr) {
        networks = DesignNetworks(document, choices, source.board);
    }
    return AmplifierToSweep(document, source, networks);
}

SweepBand BandToSweep(const DesignDocument& document, double f0MHz, const std::optional<response::SweepPlan>& asked,
                      bool filePoints) {
    SweepBand band;
    const io::TouchstoneData* data = document.TransistorData();
    // With the file's own points, `plan` stays empty.
    if (filePoints && data != nullptr) {
        band.frequencies = FileFrequenciesMHz(*data);
        return band;
    }
    // An asked plan replaces the file or default plan. Only with a file is it cut, and only then
    // can `cut` be set or the plan become empty.
    std::optional<response::SweepPlan> plan = data != nullptr ? FilePlan(*data) : DefaultPlan(f0MHz);
    if (asked) {
        plan = asked;
        if (data != nullptr) {
            plan = LimitToFile(*asked, *data);
            band.cut = plan ? SweepCutMessage(*asked, *plan) : std::string();
        }
    }
    if (!plan) {
        band.message = catalogue::Tr(messages::kSweepOutsideFile);
        return band;
    }
    band.plan = plan;
    band.frequencies = response::Frequencies(*plan);
    return band;
}

}  // namespace adatta
