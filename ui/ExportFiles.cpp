#include "ui/ExportFiles.h"

#include <QString>

#include <fstream>
#include <functional>

#include "commands/BoardCommand.h"
#include "engine/RecordAmplifier.h"
#include "io/SpiceNetlist.h"
#include "ui/report/Report.h"

namespace adatta::ui {
namespace {

const QString kNoDesign = QStringLiteral("Prima completa il progetto delle reti di adattamento.");

}  // namespace

std::string WriteNetlistFile(const std::string& path, const DesignState& record) {
    std::ofstream file(path, std::ios::binary);
    file << io::WriteSpiceNetlist(record, rf::HeldAmplifier(record));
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

// Asks where through the file dialogs, then writes the design there; a failure is said, a cancel is
// silent. Without a design of the inputs as they stand there is nothing to write.
void ExportTo(QWidget* over, const Session& session, const FileDialogs& dialogs, const MessageService& messages,
              const QString& title, const QString& suggested, const QString& filter,
              const std::function<std::string(const std::string& path, const Session& designed)>& write) {
    const DesignState* design = session.document.Design();
    if (design == nullptr) {
        messages(over, kNoDesign);
        return;
    }
    const QString path = dialogs.saveFile(over, title, suggested, filter);
    if (path.isEmpty()) {
        return;
    }
    Session designed = session;
    designed.record = *design;
    if (const std::string message = write(path.toStdString(), designed); !message.empty()) {
        messages(over, QString::fromStdString(message));
    }
}

}  // namespace

void ExportSpiceNetlist(QWidget* over, const Session& session, const FileDialogs& dialogs,
                        const MessageService& messages) {
    ExportTo(over, session, dialogs, messages, QStringLiteral("Esporta netlist SPICE"), QStringLiteral("adatta.cir"),
             QStringLiteral("Netlist SPICE (*.cir *.sp)"),
             [](const std::string& path, const Session& designed) { return WriteNetlistFile(path, designed.record); });
}

void ExportPdfReport(QWidget* over, const Session& session, const FileDialogs& dialogs,
                     const MessageService& messages) {
    ExportTo(over, session, dialogs, messages, QStringLiteral("Esporta relazione PDF"), QStringLiteral("adatta.pdf"),
             QStringLiteral("Documento PDF (*.pdf)"), [](const std::string& path, const Session& designed) {
                 // The design is that of the inputs as they stand: its transistor's file is theirs.
                 return WriteReportFile(path, designed, designed.document.Inputs().source, designed.board);
             });
}

}  // namespace adatta::ui
