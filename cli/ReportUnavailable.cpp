// The report is drawn with Qt; a build without the windows has no Qt to draw it with.
#include "cli/Report.h"
#include "commands/Catalogue.h"

namespace adatta::cli {

bool WriteReport(const std::string& /*path*/, const DesignDocument& /*document*/,
                 const std::optional<microstrip::Board>& /*board*/,
                 const std::optional<rf::AmplifierOnBoard>& /*lines*/, std::string& message) {
    message = catalogue::Tr("Questa versione di adatta-cli non sa scrivere la relazione PDF: manca la parte grafica.");
    return false;
}

}  // namespace adatta::cli
