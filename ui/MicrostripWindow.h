#pragma once

#include <QWidget>

#include <array>
#include <optional>

#include "commands/Session.h"
#include "engine/Microstrip.h"
#include "ui/MessageService.h"

class QLabel;
class QLineEdit;
class QTableWidget;

namespace adatta::ui {

// The lines of the design as they would be etched on a board: the board fields, the table of the four
// lines, their warnings and a drawing of the board to scale.
class MicrostripWindow : public QWidget {
    Q_OBJECT

public:
    MicrostripWindow(const Session& session, MessageService messages, QWidget* parent = nullptr);

    // Reads the board and realises the session's design on it; a refused field or a missing design is a
    // message and leaves the last lines shown. Returns whether the lines were made.
    bool Compute();

    // The board of the last lines shown, and the lines.
    [[nodiscard]] const std::optional<microstrip::Board>& Board() const { return m_board; }
    [[nodiscard]] const std::optional<std::array<microstrip::Line, 4>>& Lines() const { return m_lines; }

    // Whether the record holds a design that went through to its verification.
    [[nodiscard]] static bool HasDesign(const DesignState& record);

signals:
    // Compute read a board and made the lines on it.
    void BoardRead();

private:
    void ShowLines();

    const Session& m_session;
    MessageService m_messages;
    QLineEdit* m_er;
    QLineEdit* m_h;
    QLineEdit* m_t;
    QLineEdit* m_tand;
    QTableWidget* m_table;
    QLabel* m_warnings;
    QWidget* m_drawing;
    std::optional<microstrip::Board> m_board;
    std::optional<std::array<microstrip::Line, 4>> m_lines;
};

}  // namespace adatta::ui
