#pragma once

#include <optional>

#include "commands/BoardCommand.h"
#include "commands/DesignDocument.h"
#include "commands/NetworkChoices.h"
#include "engine/Microstrip.h"
#include "ui/AnalysisWindow.h"
#include "ui/AnalysisWindows.h"
#include "ui/MessageService.h"

class QLabel;
class QLineEdit;
class QTableWidget;

namespace adatta::ui {

// The networks the user chose as they would be etched on a board: the board fields, the table of their
// lines, the warnings and a drawing of the board, the lines to scale, the parts as labelled footprints. A
// network that cannot be designed is said in place of the table. The board's texts live in the document,
// so a design file keeps them, and the board last read is the one the response and the report take. A new
// design or new networks are realised at once on the board the fields show; an opened design brings its
// board.
class MicrostripWindow : public AnalysisWindow {
    Q_OBJECT

public:
    explicit MicrostripWindow(const AnalysisContext& context);

    // Reads the board and realises the document's design on it; a refused field or a missing design is a
    // message and leaves the last lines shown. Returns whether the lines were made.
    bool Compute();

    // The board of the last lines shown, and the lines.
    [[nodiscard]] const std::optional<microstrip::Board>& Board() const { return m_board; }
    [[nodiscard]] const std::optional<rf::AmplifierOnBoard>& Lines() const { return m_lines; }

protected:
    void TakeSettings() override;
    void Update(bool opened) override;

private:
    // Compute, with the messages in the window's top line instead of a message box when `tell` is false.
    bool Realize(bool tell);
    [[nodiscard]] BoardTexts FieldTexts() const;
    void ShowLines();

    QLineEdit* m_er;
    QLineEdit* m_h;
    QLineEdit* m_t;
    QLineEdit* m_tand;
    QTableWidget* m_table;
    QLabel* m_note;  // in place of the table when there is no line to list
    QLabel* m_warnings;
    QWidget* m_drawing;
    std::optional<microstrip::Board> m_board;
    std::optional<rf::AmplifierOnBoard> m_lines;
    NetworkChoices m_realised;  // the networks chosen when the lines were made
};

// The window of the Analisi menu.
[[nodiscard]] AnalysisWindow* MakeMicrostripWindow(const AnalysisContext& context);

}  // namespace adatta::ui
