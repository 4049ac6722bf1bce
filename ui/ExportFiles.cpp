#include "ui/ExportFiles.h"

#include <QString>

#include <fstream>
#include <functional>

#include "commands/BoardCommand.h"
#include "io/SpiceNetlist.h"
#include "ui/MicrostripWindow.h"
#include "ui/report/Report.h"

namespace adatta::ui {
namespace {

const QString kNoDesign = QStringLiteral("Prima completa il progetto delle reti di adattamento.");

}  // namespace

std::string WriteNetlistFile(const std::string& path, const DesignState& record) {
    std::ofstream file(path, std::ios::binary);
    file << io::WriteSpiceNetlist(record, io::FeedbackFromRecord(record));
    file.close();
    return file ? std::string() : "Non riesco a scrivere la netlist in " + path;
}

std::string WriteReportFile(const std::string& path, const Session& session,
                            const std::optional<io::TouchstoneSource>& source,
                            const std::optional<microstrip::Board>& board) {
    report::ReportData data = report::CollectReport(session, source);
    data.board = board.value_or(microstrip::Board{});
    const BoardRealization realization = RealizeOnBoard(session.record, *data.board);
    data.lines = realization.lines;  // without lines the report leaves out its microstrip page
    std::string message;
    return report::WritePdfReport(path, data, message) ? std::string() : message;
}

namespace {

// Asks where through the file dialogs, then writes there; a failure is said, a cancel is silent.
void ExportTo(QWidget* over, const Session& session, const FileDialogs& dialogs, const MessageService& messages,
              const QString& title, const QString& suggested, const QString& filter,
              const std::function<std::string(const std::string& path)>& write) {
    if (!MicrostripWindow::HasDesign(session.record)) {
        messages(over, kNoDesign);
        return;
    }
    const QString path = dialogs.saveFile(over, title, suggested, filter);
    if (path.isEmpty()) {
        return;
    }
    if (const std::string message = write(path.toStdString()); !message.empty()) {
        messages(over, QString::fromStdString(message));
    }
}

}  // namespace

void ExportSpiceNetlist(QWidget* over, const Session& session, const FileDialogs& dialogs,
                        const MessageService& messages) {
    ExportTo(over, session, dialogs, messages, QStringLiteral("Esporta netlist SPICE"), QStringLiteral("adatta.cir"),
             QStringLiteral("Netlist SPICE (*.cir *.sp)"),
             [&](const std::string& path) { return WriteNetlistFile(path, session.record); });
}

void ExportPdfReport(QWidget* over, const Session& session, const std::optional<io::TouchstoneSource>& source,
                     const std::optional<microstrip::Board>& board, const FileDialogs& dialogs,
                     const MessageService& messages) {
    ExportTo(over, session, dialogs, messages, QStringLiteral("Esporta relazione PDF"), QStringLiteral("adatta.pdf"),
             QStringLiteral("Documento PDF (*.pdf)"),
             [&](const std::string& path) { return WriteReportFile(path, session, source, board); });
}

}  // namespace adatta::ui
