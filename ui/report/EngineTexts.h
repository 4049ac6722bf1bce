#pragma once

#include <QString>

#include <string_view>

#include "engine/BoardNetwork.h"

// The engine's own fixed texts, which reach the windows and the report as it writes them, in Italian, in the
// language the program speaks. Italian comes back byte for byte.
namespace adatta::report {

// A line's name as rf::LineTitle writes it: "Stub d'ingresso 2".
[[nodiscard]] QString LineCaption(const rf::LinePlace& place);

// A microstrip warning or a verdict of the low-noise design; any other text comes back as it is.
[[nodiscard]] QString EngineText(std::string_view italian);

}  // namespace adatta::report
