#include "ui/ExportFiles.h"

#include <QFileDialog>
#include <QString>

#include <fstream>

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

void ExportSpiceNetlist(QWidget* over, const Session& session, const MessageService& messages) {
    if (!MicrostripWindow::HasDesign(session.record)) {
        messages(over, kNoDesign);
        return;
    }
    const QString path =
        QFileDialog::getSaveFileName(over, QStringLiteral("Esporta netlist SPICE"), QStringLiteral("adatta.cir"),
                                     QStringLiteral("Netlist SPICE (*.cir *.sp)"));
    if (path.isEmpty()) {
        return;
    }
    if (const std::string message = WriteNetlistFile(path.toStdString(), session.record); !message.empty()) {
        messages(over, QString::fromStdString(message));
    }
}

void ExportPdfReport(QWidget* over, const Session& session, const std::optional<io::TouchstoneSource>& source,
                     const std::optional<microstrip::Board>& board, const MessageService& messages) {
    if (!MicrostripWindow::HasDesign(session.record)) {
        messages(over, kNoDesign);
        return;
    }
    const QString path =
        QFileDialog::getSaveFileName(over, QStringLiteral("Esporta relazione PDF"), QStringLiteral("adatta.pdf"),
                                     QStringLiteral("Documento PDF (*.pdf)"));
    if (path.isEmpty()) {
        return;
    }
    if (const std::string message = WriteReportFile(path.toStdString(), session, source, board); !message.empty()) {
        messages(over, QString::fromStdString(message));
    }
}

}  // namespace adatta::ui
