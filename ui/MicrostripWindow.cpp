/*
 * Shows the chosen matching networks as they would be realised on a circuit board: four board
 * fields, a table of each line's strip figures, the warnings and a drawing. What the user types in
 * the fields is stored as the document's board texts. Compute and Update both go through Realize,
 * which reads the board, realises the document's design with RealizeOnBoard, and then either shows
 * the result or gives the reason it was refused. It then tells the document which board is in use.
 * BoardView holds a reference to m_lines, so each repaint draws whatever Realize last stored
 * there.
 */
#include "ui/MicrostripWindow.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "commands/BoardCommand.h"
#include "commands/Catalogue.h"
#include "commands/EverydayText.h"
#include "engine/BoardNetwork.h"
#include "ui/Look.h"
#include "ui/WindowPlacement.h"
#include "ui/report/BoardDrawing.h"

namespace adatta::ui {
namespace {

// The length is passed explicitly, so the view does not need to be null-terminated.
QString Q(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

// Dark red for line warnings; ShowLines sets it as the warnings label's WindowText colour.
constexpr QRgb kWarningColour = 0xa00000;

// Paints the window's lines; nothing until there are lines.
class BoardView : public QWidget {
public:
    // Keeps a reference to the window's m_lines rather than a copy, so after Realize stores new
    // lines a call to update() is enough to draw them.
    BoardView(const std::optional<rf::AmplifierOnBoard>& lines, QWidget* parent) : QWidget(parent), m_lines(lines) {
        setMinimumSize(420, 260);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        // Auto-fill with a white Window role gives the drawing a white background, even when
        // paintEvent draws nothing.
        setAutoFillBackground(true);
        QPalette p = palette();
        p.setColor(QPalette::Window, Qt::white);
        setPalette(p);
    }

protected:
    void paintEvent(QPaintEvent* /*event*/) override {
        // An empty optional means nothing has been realised yet, or the last realisation made no
        // lines, so only the white background shows.
        if (!m_lines) {
            return;
        }
        QPainter painter(this);
        // Leaves an 8-pixel margin on each side; at the 420x260 minimum size the board is fitted
        // into 404x244.
        report::PaintBoard(painter, QRectF(rect()).adjusted(8, 8, -8, -8), *m_lines);
    }

private:
    const std::optional<rf::AmplifierOnBoard>& m_lines;
};

// Creates a right-aligned line edit with the given object name and starting text.
QLineEdit* Field(QWidget* window, const char* name, const std::string& text) {
    auto* field = new QLineEdit(QString::fromStdString(text), window);
    field->setObjectName(QString::fromLatin1(name));
    field->setAlignment(Qt::AlignRight);
    return field;
}

}  // namespace

MicrostripWindow::MicrostripWindow(const AnalysisContext& context)
    : AnalysisWindow(context.document, context.messages, Q(catalogue::Tr(messages::kLinesStale))) {
    setObjectName(QStringLiteral("MicrostripWindow"));
    setWindowTitle(tr("Realizzazione in microstriscia"));

    // The fields start from the document's board texts, so a window opened on a loaded design
    // shows that design's board.
    const BoardTexts& initial = Document().Board();
    m_er = Field(this, "BoardEr", initial.er);
    m_h = Field(this, "BoardH", initial.hMm);
    m_t = Field(this, "BoardT", initial.tUm);
    m_tand = Field(this, "BoardTand", initial.tand);
    auto* compute = new QPushButton(tr("Calcola"), this);
    compute->setObjectName(QStringLiteral("BoardCompute"));

    auto* fields = new QGridLayout;
    const auto caption = [this](const QString& text) { return new QLabel(text, this); };
    // The heading reports the conductivity of a default-constructed microstrip::Board as a
    // quantity in S/m.
    auto* heading = caption(tr("<b>Scheda</b> (rame, σ = %1)").arg(Q(Quantity(microstrip::Board{}.sigmaSm, "S/m"))));
    // The heading spans columns 0 to 7 so that column 8 of the next row stays free for the compute
    // button.
    fields->addWidget(heading, 0, 0, 1, 8);
    fields->addWidget(caption(QStringLiteral("εr")), 1, 0);
    fields->addWidget(m_er, 1, 1);
    fields->addWidget(caption(QStringLiteral("h (mm)")), 1, 2);
    fields->addWidget(m_h, 1, 3);
    fields->addWidget(caption(QStringLiteral("t (µm)")), 1, 4);
    fields->addWidget(m_t, 1, 5);
    fields->addWidget(caption(QStringLiteral("tan δ")), 1, 6);
    fields->addWidget(m_tand, 1, 7);
    fields->addWidget(compute, 1, 8);

    // Starts with four rows, which ShowLines resizes to the number of lines. The nine columns are
    // the line's title, Z0, and then the seven figures that ShowLines fills by index.
    m_table = new QTableWidget(4, 9, this);
    m_table->setObjectName(QStringLiteral("LinesTable"));
    m_table->setHorizontalHeaderLabels({tr("Linea"), QStringLiteral("Z0 (ohm)"), QStringLiteral("W (mm)"),
                                        QStringLiteral("εeff"), QStringLiteral("kv"), QStringLiteral("λg (mm)"),
                                        tr("gradi"), QStringLiteral("l (mm)"), tr("perdita (dB)")});
    m_table->verticalHeader()->hide();
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    m_table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    m_note = new QLabel(this);
    m_note->setObjectName(QStringLiteral("BoardNote"));
    m_note->setWordWrap(true);
    // Hidden until there is no table to show: either the networks were refused, or they have no
    // lines.
    m_note->hide();

    m_warnings = new QLabel(this);
    m_warnings->setObjectName(QStringLiteral("Warnings"));
    m_warnings->setWordWrap(true);

    m_drawing = new BoardView(m_lines, this);
    m_drawing->setObjectName(QStringLiteral("BoardDrawing"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(StaleNote());
    layout->addLayout(fields);
    layout->addWidget(m_table);
    layout->addWidget(m_note);
    layout->addWidget(m_warnings);
    layout->addWidget(m_drawing, 1);

    connect(compute, &QPushButton::clicked, this, [this] { Compute(); });
    // Pressing Enter in any field computes just as the button does, including a message box on
    // refusal.
    for (QLineEdit* field : {m_er, m_h, m_t, m_tand}) {
        connect(field, &QLineEdit::returnPressed, this, [this] { Compute(); });
        // The texts as typed are the design's board, kept in its file.
        connect(field, &QLineEdit::textEdited, this, [this] { Document().SetBoard(FieldTexts()); });
    }
    // Registers these widgets with the base class's stale display, which greys the text widgets
    // and fades the drawing.
    GreyWhileStale(m_table);
    GreyWhileStale(m_note);
    GreyWhileStale(m_warnings);
    FadeWhileStale(m_drawing);
    StartFollowing(false);
    // Realises the design at once on the opening board; Compute passes tell as true, so a refusal
    // here goes through Say.
    Compute();
    // sizeHint is read after the layout is built and the first computation has filled the table.
    KeepPlacement(*this, sizeHint());
}

AnalysisWindow* MakeMicrostripWindow(const AnalysisContext& context) { return new MicrostripWindow(context); }

// Returns the texts exactly as they stand in the fields, unparsed; ReadBoard decides whether they
// describe a board.
BoardTexts MicrostripWindow::FieldTexts() const {
    return {.er = m_er->text().toStdString(),
            .hMm = m_h->text().toStdString(),
            .tUm = m_t->text().toStdString(),
            .tand = m_tand->text().toStdString()};
}

bool MicrostripWindow::Compute() { return Realize(true); }

// setText does not emit textEdited, so copying the document's board into the fields does not
// trigger SetBoard.
void MicrostripWindow::TakeSettings() {
    const BoardTexts& board = Document().Board();
    m_er->setText(QString::fromStdString(board.er));
    m_h->setText(QString::fromStdString(board.hMm));
    m_t->setText(QString::fromStdString(board.tUm));
    m_tand->setText(QString::fromStdString(board.tand));
}

void MicrostripWindow::Update(bool opened) {
    // Networks chosen anew in their own window are other lines and parts on the same board.
    if (Document().Design() != nullptr && (opened || !FiguresCurrent() || Document().Networks() != m_realised)) {
        // With tell false, a refusal goes into the stale reason line instead of a message box.
        Realize(false);
    }
}

bool MicrostripWindow::Realize(bool tell) {
    const DesignState* design = Document().Design();
    const BoardReading reading = ReadBoard(FieldTexts());
    std::optional<BoardRealization> realization;
    QString refusal;
    // The checks run in order, first the board fields, then the design, then the realisation, and
    // the first failure sets refusal.
    if (!reading.board) {
        refusal = QString::fromStdString(reading.message);
    } else if (design == nullptr) {
        refusal =
            tr("Prima completa il progetto delle reti di adattamento: qui si realizzano le sue linee e i suoi "
               "componenti.");
    } else if (realization = RealizeOnBoard(Document(), *reading.board);
               !realization->lines && !realization->networksRefused) {
        refusal = QString::fromStdString(realization->message);
    }
    if (!refusal.isEmpty()) {
        // Either way, m_board, m_lines and m_realised keep their previous values, so the last
        // lines stay shown.
        if (tell) {
            Say(refusal);
            SetStaleReason({});
        } else {
            SetStaleReason(tr("Linee non aggiornate. ") + refusal);
        }
        return false;
    }
    // This point is reached only with a board read and a realisation made, so the dereferences of
    // reading.board and realization below hold.
    m_board = reading.board;
    m_lines = realization->lines;
    // Recorded so that Update can tell later network choices from the ones these lines were made
    // for.
    m_realised = Document().Networks();
    if (m_lines) {
        ShowLines();
    } else {
        // Networks that cannot be designed: why, where the table would be, and nothing drawn.
        m_table->hide();
        m_note->setText(QString::fromStdString(realization->message));
        m_note->show();
        m_warnings->setText(tr("Nessun avviso."));
        // The plain palette clears any warning red left over from an earlier ShowLines.
        SetOwnColours(m_warnings, palette());
        // BoardView now sees an empty m_lines and leaves the drawing blank.
        m_drawing->update();
    }
    FiguresShown();
    // The board read is the one the response's microstrip lines and the report lie on.
    Document().UseBoard(m_board);
    return m_lines.has_value();
}

void MicrostripWindow::ShowLines() {
    QStringList notes;
    // The row count follows the number of lines; with no lines the table is hidden further down.
    m_table->setRowCount(int(m_lines->lines.size()));
    int row = 0;
    for (const rf::AmplifierLine& placed : m_lines->lines) {
        const rf::StripOfLine& line = placed.strip;
        const QString title = Q(rf::LineTitle(placed.place));
        // The order matches header columns 2 to 8: index c goes to column c + 2.
        const double values[] = {line.wMm,           line.epsEff,   line.kv,    line.lambdaGMm,
                                 line.electricalDeg, line.lengthMm, line.lossDb};
        m_table->setItem(row, 0, new QTableWidgetItem(title));
        m_table->setItem(row, 1, new QTableWidgetItem(Q(Significant(line.z0))));
        for (int c = 0; c < 7; ++c) {
            // A line that cannot be realised shows "-" for each of its seven figures but keeps its
            // title and Z0.
            auto* item = new QTableWidgetItem(line.realisable ? Q(Significant(values[c])) : QStringLiteral("-"));
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_table->setItem(row, c + 2, item);
        }
        // Each warning becomes one line of the form "title: text" in the warnings label.
        for (const microstrip::Warning w : line.warnings) {
            notes << title + QStringLiteral(": ") + Q(microstrip::WarningText(w));
        }
        ++row;
    }
    // Networks of parts alone have no line to list: the drawing shows them.
    m_table->setVisible(row > 0);
    m_note->setVisible(row == 0);
    m_note->setText(row == 0 ? tr("Le reti scelte non hanno linee: i loro componenti sono nel disegno.") : QString());
    // Red only for a warning: "Nessun avviso." is no alarm.
    const bool warned = !notes.isEmpty();
    QPalette colours = palette();
    if (warned) {
        colours.setColor(QPalette::WindowText, QColor::fromRgb(kWarningColour));
    }
    // The colours are set every time, so once no warnings remain the red palette is replaced by
    // the plain one.
    SetOwnColours(m_warnings, colours);
    m_warnings->setText(warned ? notes.join(QLatin1Char('\n')) : tr("Nessun avviso."));
    m_drawing->update();
}

}  // namespace adatta::ui
