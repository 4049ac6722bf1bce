// The report is drawn with Qt; a build without the windows has no Qt to draw it with.
#include "cli/Report.h"

namespace adatta::cli {

bool WriteReport(const std::string& /*path*/, const Session& /*session*/,
                 const std::optional<io::TouchstoneSource>& /*source*/,
                 const std::optional<microstrip::Board>& /*board*/,
                 const std::optional<rf::AmplifierOnBoard>& /*lines*/, std::string& message) {
    message = "Questa versione di adatta-cli non sa scrivere la relazione PDF: manca la parte grafica.";
    return false;
}

}  // namespace adatta::cli
