#pragma once

// The response of the document's current design over a band, the one way the response window, the
// command line and the report take: which amplifier (the chosen networks as designed or as built, the
// transistor file's S, the lines on the board), then which frequencies, then the sweep.

#include <optional>
#include <string>
#include <vector>

#include "commands/DesignDocument.h"
#include "commands/NetworksCommand.h"
#include "engine/Amplifier.h"
#include "engine/Microstrip.h"
#include "engine/Response.h"

namespace adatta {

struct SweepSource {
    AmplifierAs as = AmplifierAs::Designed;
    // The designed amplifier's lines as microstrip on `board`; the built one has its lines there already.
    bool microstripLines = false;
    // The board of microstrip lines and of the amplifier as built; none when it cannot be read.
    std::optional<microstrip::Board> board;
};

struct SweptAmplifier {
    // Why there is none: no completed design, networks that cannot be designed or built as chosen, or a
    // line the board cannot make (then `message` says which).
    enum class Missing { None, Design, Networks, Board };

    std::optional<rf::Amplifier> amplifier;
    Missing missing = Missing::None;
    std::string message;
};

// The amplifier the response walks, from `networks` when the caller designed them already (they must be
// the document's choices on source.board), otherwise designed here from the document's choices. Never
// throws.
[[nodiscard]] SweptAmplifier AmplifierToSweep(const DesignDocument& document, const SweepSource& source,
                                              const std::optional<NetworksDesign>& networks);
[[nodiscard]] SweptAmplifier AmplifierToSweep(const DesignDocument& document, const SweepSource& source);

struct SweepBand {
    std::vector<double> frequencies;  // empty when there is no band to sweep, and `message` says why
    // The band swept, cut to the transistor file's range; none when the file's own points are swept.
    std::optional<response::SweepPlan> plan;
    std::string message;
    std::string cut;  // when the band asked was cut to the file's range: the band swept instead
};

// The frequencies of the document's response: `asked`, else the transistor file's band, else the band
// round f0MHz; never beyond the file's range. With `filePoints`, the file's own frequencies (the document
// must have a transistor file).
[[nodiscard]] SweepBand BandToSweep(const DesignDocument& document, double f0MHz,
                                    const std::optional<response::SweepPlan>& asked, bool filePoints = false);

}  // namespace adatta
