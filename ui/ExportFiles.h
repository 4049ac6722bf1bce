#pragma once

#include <optional>
#include <string>

#include "commands/Session.h"
#include "engine/Microstrip.h"
#include "io/DesignFile.h"
#include "ui/FileDialogs.h"
#include "ui/MessageService.h"

class QWidget;

namespace adatta::ui {

// File menu "Esporta netlist SPICE…": asks where, then writes the ngspice netlist of the document's design.
void ExportSpiceNetlist(QWidget* over, const Session& session, const FileDialogs& dialogs,
                        const MessageService& messages);

// File menu "Esporta relazione PDF…": asks where, then writes the report of the document's design, its
// lines on the session's board (the default board when there is none), naming the Touchstone file the
// transistor came from, if any.
void ExportPdfReport(QWidget* over, const Session& session, const FileDialogs& dialogs, const MessageService& messages);

// What the two do once they have a path: the message to show, empty when the file was written.
[[nodiscard]] std::string WriteNetlistFile(const std::string& path, const DesignState& record);
[[nodiscard]] std::string WriteReportFile(const std::string& path, const Session& session,
                                          const std::optional<io::TouchstoneSource>& source,
                                          const std::optional<microstrip::Board>& board);

}  // namespace adatta::ui
