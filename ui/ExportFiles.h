#pragma once

#include <optional>
#include <string>

#include "commands/DesignDocument.h"
#include "engine/Microstrip.h"
#include "ui/FileDialogs.h"
#include "ui/MessageService.h"

class QWidget;

namespace adatta::ui {

// File menu "Esporta netlist SPICE…": asks where, then writes the ngspice netlist of the document's design.
void ExportSpiceNetlist(QWidget* over, const DesignDocument& document, const FileDialogs& dialogs,
                        const MessageService& messages);

// File menu "Esporta relazione PDF…": asks where, then writes the report of the document's design, its
// lines on the document's board in use (the default board when there is none), naming the Touchstone file
// the transistor came from, if any.
void ExportPdfReport(QWidget* over, const DesignDocument& document, const FileDialogs& dialogs,
                     const MessageService& messages);

// What the two do once they have a path: the message to show, empty when the file was written. The
// report needs a design of the document's inputs as they stand.
[[nodiscard]] std::string WriteNetlistFile(const std::string& path, const DesignDocument& document);
[[nodiscard]] std::string WriteReportFile(const std::string& path, const DesignDocument& document,
                                          const std::optional<microstrip::Board>& board);

}  // namespace adatta::ui
