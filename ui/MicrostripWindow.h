#pragma once

#include <QWidget>

#include <array>
#include <cstdint>
#include <optional>

#include "commands/BoardCommand.h"
#include "commands/Session.h"
#include "engine/Microstrip.h"
#include "ui/MessageService.h"

class QLabel;
class QLineEdit;
class QTableWidget;

namespace adatta::ui {

// The lines of the design as they would be etched on a board: the board fields, the table of the four
// lines, their warnings and a drawing of the board to scale. The board's texts live in the session's
// document, so a design file keeps them.
class MicrostripWindow : public QWidget {
    Q_OBJECT

public:
    MicrostripWindow(Session& session, MessageService messages, QWidget* parent = nullptr);

    // Reads the board and realises the document's design on it; a refused field or a missing design is a
    // message and leaves the last lines shown. Returns whether the lines were made.
    bool Compute();

    // Follows the document: a new design is realised at once on the board the fields show; changed
    // inputs leave the lines shown marked as out of date; an opened design brings its board.
    void Follow();

    // The board of the last lines shown, and the lines.
    [[nodiscard]] const std::optional<microstrip::Board>& Board() const { return m_board; }
    [[nodiscard]] const std::optional<std::array<microstrip::Line, 4>>& Lines() const { return m_lines; }
    // Whether the lines shown belong to a design other than the document's.
    [[nodiscard]] bool IsStale() const { return m_stale; }

signals:
    // Compute read a board and made the lines on it.
    void BoardRead();

private:
    // Compute, with the messages in the window's top line instead of a message box when `tell` is false.
    bool Realize(bool tell);
    [[nodiscard]] BoardTexts FieldTexts() const;
    void ShowLines();
    void ShowState(const QString& reason = {});

    Session& m_session;
    MessageService m_messages;
    QLabel* m_note;
    QLineEdit* m_er;
    QLineEdit* m_h;
    QLineEdit* m_t;
    QLineEdit* m_tand;
    QTableWidget* m_table;
    QLabel* m_warnings;
    QWidget* m_drawing;
    std::optional<microstrip::Board> m_board;
    std::optional<std::array<microstrip::Line, 4>> m_lines;
    bool m_stale = false;
    bool m_warned = false;              // the lines shown come with warnings
    std::uint64_t m_followed = 0;       // the document's revision last followed
    std::uint64_t m_generation = 0;     // and its generation, whose board the fields took
    std::uint64_t m_linesRevision = 0;  // the revision whose design the lines are
};

}  // namespace adatta::ui
