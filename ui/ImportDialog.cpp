/*
 * Builds a dialog for picking one frequency from a Touchstone file. A read-only table has one row
 * per file point, showing its frequency, |S21|, K, μ and MAG or MSG. Below it are a frequency
 * field, a status line and a noise line. Choosing a row writes that point's frequency into the
 * field. Typing in the field moves the highlight to the nearest row, with the table's signals
 * blocked so the typed text stays. Every change of the field text runs Update, which enables OK
 * only for a number inside the file's range. The dialog keeps a reference to the data, so the data
 * must outlive it.
 */
#include "ui/ImportDialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>

#include "commands/NumberText.h"
#include "commands/StabilityReport.h"
#include "engine/Stability.h"
#include "io/TextNumbers.h"

namespace adatta::ui {
namespace {

// The table's first column and the field text both come from here, so a chosen row puts exactly
// the text its cell shows into the field.
QString MHzText(double fHz) { return QString::fromStdString(io::WriteShortest(fHz / 1e6)); }

// A missing value and a non-finite one (NaN or infinity) both show as a dash rather than as "nan"
// or "inf".
QString Fixed(std::optional<double> value, int decimals) {
    return value && std::isfinite(*value) ? QString::number(*value, 'f', decimals) : QStringLiteral("—");
}

// Without ItemIsEditable the cell can be selected but never edited; the table takes ownership of
// the item once it is set.
QTableWidgetItem* Cell(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    return item;
}

}  // namespace

ImportDialog::ImportDialog(const io::TouchstoneData& data, const QString& fileName, std::optional<double> currentMHz,
                           QWidget* parent)
    : QDialog(parent), m_data(data) {
    setObjectName(QStringLiteral("ImportDialog"));
    setWindowTitle(tr("Importa parametri S (Touchstone)"));

    auto* layout = new QVBoxLayout(this);
    QString about = tr("%1: Touchstone %2, %3 punti").arg(fileName).arg(data.version).arg(data.points.size());
    if (!data.noise.empty()) {
        about += tr(", %1 punti di rumore").arg(data.noise.size());
    }
    // The two references are compared exactly; any difference gives the second wording, which says
    // the values are referred to 50 ohm.
    if (data.reference[0] == data.reference[1]) {
        about += tr(", riferimento %1 ohm").arg(QString::fromStdString(io::WriteShortest(data.reference[0])));
    } else {
        about += tr(", riferimenti %1 e %2 ohm (riportati a 50 ohm)")
                     .arg(QString::fromStdString(io::WriteShortest(data.reference[0])),
                          QString::fromStdString(io::WriteShortest(data.reference[1])));
    }
    auto* aboutLabel = new QLabel(about, this);
    aboutLabel->setObjectName(QStringLiteral("about"));
    layout->addWidget(aboutLabel);

    m_points = new QTableWidget(static_cast<int>(data.points.size()), 5, this);
    m_points->setObjectName(QStringLiteral("points"));
    m_points->setHorizontalHeaderLabels({QStringLiteral("f [MHz]"), QStringLiteral("|S21| [dB]"), QStringLiteral("K"),
                                         QStringLiteral("μ"), QStringLiteral("MAG / MSG [dB]")});
    m_points->verticalHeader()->setVisible(false);
    m_points->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_points->setSelectionMode(QAbstractItemView::SingleSelection);
    m_points->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (std::size_t i = 0; i < data.points.size(); ++i) {
        const int row = static_cast<int>(i);
        const double fHz = data.points[i].fHz;
        m_points->setItem(row, 0, Cell(MHzText(fHz)));
        // When SAt fails for a point, its row keeps only the frequency cell and the other four
        // cells stay empty.
        if (const io::Result<io::SAtFrequency> at = io::SAt(data, fHz); at.ok()) {
            const rf::TwoPort& s = at->s;
            const stability::Figures figures = stability::Analyze({s.s11, s.s12, s.s21, s.s22});
            const double s21 = std::abs(s.s21);
            // A zero |S21| has no logarithm and shows a dash; |S21| = 10 gives 20·log10(10) =
            // 20.00 dB.
            m_points->setItem(row, 1, Cell(Fixed(s21 > 0 ? std::optional(20.0 * std::log10(s21)) : std::nullopt, 2)));
            // A unilateral device's K is infinite, not missing.
            m_points->setItem(row, 2,
                              Cell(figures.K || !figures.unilateral ? Fixed(figures.K, 3)
                                                                    : QString::fromStdString(KText(figures, 3))));
            m_points->setItem(row, 3, Cell(Fixed(figures.mu, 3)));
            QString gain = QStringLiteral("—");
            // MAG is preferred; MSG is shown only when MAG has no decibel value, and a dash when
            // neither has one.
            if (const std::optional<double> mag = stability::ToDecibels(figures.MAG)) {
                gain = QStringLiteral("%1 MAG").arg(Fixed(mag, 2));
            } else if (const std::optional<double> msg = stability::ToDecibels(figures.MSG)) {
                gain = QStringLiteral("%1 MSG").arg(Fixed(msg, 2));
            }
            m_points->setItem(row, 4, Cell(gain));
        }
    }
    // Columns are sized to their contents first; the last one then takes whatever width is left.
    m_points->resizeColumnsToContents();
    m_points->horizontalHeader()->setStretchLastSection(true);
    m_points->setMinimumWidth(460);
    m_points->setMinimumHeight(260);
    layout->addWidget(m_points);

    auto* frequencyRow = new QHBoxLayout;
    auto* frequencyLabel = new QLabel(tr("Frequenza da importare [MHz]:"), this);
    m_frequency = new QLineEdit(this);
    m_frequency->setObjectName(QStringLiteral("frequency"));
    frequencyLabel->setBuddy(m_frequency);
    frequencyRow->addWidget(frequencyLabel);
    frequencyRow->addWidget(m_frequency);
    layout->addLayout(frequencyRow);

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("status"));
    layout->addWidget(m_status);
    m_noise = new QLabel(this);
    m_noise->setObjectName(QStringLiteral("noise"));
    m_noise->setVisible(!data.noise.empty());
    layout->addWidget(m_noise);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_ok = buttons->button(QDialogButtonBox::Ok);
    m_ok->setText(tr("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(tr("Annulla"));
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // currentCellChanged passes the new row first, which is all SelectRow needs. Its setText fires
    // textChanged, so Update runs, but not textEdited, so FollowTyped does not run and the two
    // cannot chase each other.
    connect(m_points, &QTableWidget::currentCellChanged, this, [this](int row) { SelectRow(row); });
    // A double-click accepts only what OK would accept, so a row whose frequency fails ChosenMHz
    // cannot close the dialog.
    connect(m_points, &QTableWidget::cellDoubleClicked, this, [this] {
        if (m_ok->isEnabled()) {
            accept();
        }
    });
    connect(m_frequency, &QLineEdit::textChanged, this, [this] { Update(); });
    // textEdited fires only for the user's own typing, unlike textChanged above, which also fires
    // for SelectRow's setText.
    connect(m_frequency, &QLineEdit::textEdited, this, [this] { FollowTyped(); });

    // With no points the table is empty and the field stays blank; Update then disables OK and
    // leaves the status empty.
    if (!data.points.empty()) {
        const int nearest = currentMHz ? NearestRow(*currentMHz) : 0;
        ShowRow(nearest);
        // Called directly as well, because setting a cell that is already current emits no change
        // and would leave the field empty.
        SelectRow(nearest);
    }
    // Runs even if no text was set, so OK and the labels start in step with the field.
    Update();
}

std::optional<double> ImportDialog::ChosenMHz() const {
    const std::optional<double> fMHz = ParseNumber(m_frequency->text().toStdString());
    // The comparisons are negated rather than reversed so that a NaN fails them. The first point
    // is taken as the lowest and the last as the highest, both inclusive: with points from 100 to
    // 2000 MHz, 2500 gives nullopt.
    if (!fMHz || m_data.points.empty() || !(*fMHz * 1e6 >= m_data.points.front().fHz) ||
        !(*fMHz * 1e6 <= m_data.points.back().fHz)) {
        return std::nullopt;
    }
    return fMHz;
}

// A linear scan with a strict "<", so of two equally near points the earlier row wins. With points
// 100, 200 and 300 MHz, 240 gives row 1 (40 away against 60). With no points it returns 0, so
// callers check for emptiness first.
int ImportDialog::NearestRow(double fMHz) const {
    int nearest = 0;
    for (std::size_t i = 1; i < m_data.points.size(); ++i) {
        if (std::abs(m_data.points[i].fHz - fMHz * 1e6) <
            std::abs(m_data.points[static_cast<std::size_t>(nearest)].fHz - fMHz * 1e6)) {
            nearest = static_cast<int>(i);
        }
    }
    return nearest;
}

void ImportDialog::ShowRow(int row) {
    m_points->setCurrentCell(row, 0);
    m_points->scrollToItem(m_points->item(row, 0), QAbstractItemView::PositionAtCenter);
}

void ImportDialog::FollowTyped() {
    const std::optional<double> fMHz = ParseNumber(m_frequency->text().toStdString());
    if (!fMHz || m_data.points.empty()) {
        return;
    }
    // The text stays as typed: the row only shows where it falls.
    const QSignalBlocker quiet(m_points);
    ShowRow(NearestRow(*fMHz));
}

void ImportDialog::SelectRow(int row) {
    // Clearing the selection reports row -1, which leaves the field untouched.
    if (row >= 0 && row < static_cast<int>(m_data.points.size())) {
        m_frequency->setText(MHzText(m_data.points[static_cast<std::size_t>(row)].fHz));
    }
}

void ImportDialog::Update() {
    const std::optional<double> fMHz = ChosenMHz();
    m_ok->setEnabled(fMHz.has_value());
    if (!fMHz) {
        m_status->setText(m_data.points.empty()
                              ? QString()
                              : tr("Scrivi una frequenza da %1 a %2 MHz.")
                                    .arg(MHzText(m_data.points.front().fHz), MHzText(m_data.points.back().fHz)));
        m_noise->clear();
        return;
    }
    // The field's megahertz go back to hertz here, as SAt and NoiseAt take the file's unit.
    const io::Result<io::SAtFrequency> at = io::SAt(m_data, *fMHz * 1e6);
    m_status->setText(at.ok() && at->interpolated ? tr("Valori interpolati tra i due punti più vicini.")
                                                  : tr("Punto del file."));
    // The noise label is hidden when the file has no noise data, but its text is still kept
    // current.
    if (const std::optional<io::NoiseAtFrequency> noise = io::NoiseAt(m_data, *fMHz * 1e6)) {
        m_noise->setText(QStringLiteral("NFmin = %1 dB").arg(QString::number(noise->nfMinDb, 'f', 2)));
    } else {
        m_noise->setText(tr("Nessun dato di rumore a questa frequenza."));
    }
}

}  // namespace adatta::ui
