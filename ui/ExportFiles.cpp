/*
 * Writes a design's SPICE netlist or PDF report to a path and gives back the message to show,
 * empty when the file was written. The two menu commands share one flow through ExportTo: check
 * that a design exists, ask for a path through the injected dialogs, run the writer for that path,
 * and pass any message to the injected message service.
 */
#include "ui/ExportFiles.h"

#include <QCoreApplication>
#include <QString>

#include <functional>

#include "commands/BoardCommand.h"
#include "commands/NetlistCommand.h"
#include "commands/ResponseCommand.h"
#include "io/TextFile.h"
#include "ui/report/Report.h"

namespace adatta::ui {

std::string WriteNetlistFile(const std::string& path, const DesignDocument& document) {
    // The netlist has the amplifier as designed, on the board the response uses; a netlist with no
    // text carries its reason in its message.
    const NetlistText netlist = NetlistOf(document, AmplifierAs::Designed, ResponseBoard(document));
    if (!netlist.text) {
        return QCoreApplication::translate("ExportFiles", "La netlist non è stata scritta: %1")
            .arg(QString::fromStdString(netlist.message))
            .toStdString();
    }
    // Only the path goes into the failure message; the status itself is not shown.
    const io::Status saved = io::SaveTextFile(path, *netlist.text);
    return saved.ok() ? std::string()
                      : QCoreApplication::translate("ExportFiles", "Non riesco a scrivere la netlist in %1")
                            .arg(QString::fromStdString(path))
                            .toStdString();
}

std::string WriteReportFile(const std::string& path, const DesignDocument& document,
                            const std::optional<microstrip::Board>& board) {
    report::ReportData data = report::CollectReport(document);
    // With no board given, a default-constructed board is used, so data.board always holds a value
    // before it is dereferenced below.
    data.board = board.value_or(microstrip::Board{});
    const BoardRealization realization = RealizeOnBoard(document, *data.board);
    data.lines = realization.lines;  // without lines the report leaves out its microstrip page
    std::string message;
    // The message WritePdfReport leaves is returned only when it reports failure.
    return report::WritePdfReport(path, data, message) ? std::string() : message;
}

namespace {

// Asks where through the file dialogs, then writes the design there; a failure is said, a cancel is
// silent. Without a design of the inputs as they stand there is nothing to write.
void ExportTo(QWidget* over, const DesignDocument& document, const FileDialogs& dialogs, const MessageService& messages,
              const QString& title, const QString& suggested, const QString& filter,
              const std::function<std::string(const std::string& path)>& write) {
    // Checked before the dialog, so the user is not asked for a path that could not be filled.
    if (document.Design() == nullptr) {
        messages(over,
                 QCoreApplication::translate("ExportFiles", "Prima completa il progetto delle reti di adattamento."));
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

void ExportSpiceNetlist(QWidget* over, const DesignDocument& document, const FileDialogs& dialogs,
                        const MessageService& messages) {
    ExportTo(over, document, dialogs, messages, QCoreApplication::translate("ExportFiles", "Esporta netlist SPICE"),
             QStringLiteral("adatta.cir"), QCoreApplication::translate("ExportFiles", "Netlist SPICE (*.cir *.sp)"),
             [&document](const std::string& path) { return WriteNetlistFile(path, document); });
}

void ExportPdfReport(QWidget* over, const DesignDocument& document, const FileDialogs& dialogs,
                     const MessageService& messages) {
    ExportTo(over, document, dialogs, messages, QCoreApplication::translate("ExportFiles", "Esporta relazione PDF"),
             QStringLiteral("adatta.pdf"), QCoreApplication::translate("ExportFiles", "Documento PDF (*.pdf)"),
             [&document](const std::string& path) { return WriteReportFile(path, document, document.BoardInUse()); });
}

}  // namespace adatta::ui
