/*
 * Sweeps the designed amplifier over a band and shows the result in three tabs: GT, |S11|, |S22|
 * and NF in dB; K and μ; and S11 and S22 on a Smith chart. It also shows summary figures, a
 * readout under the pointer and CSV, S2P and image exports. Update compares the document's design
 * with m_designShown; a new design fills a default band, and Rebuild builds m_amplifier. Recompute
 * then reads and clips the band, runs the sweep and noise sweep into m_sweep and m_noise, and
 * ShowSweep and ShowSmithChart draw them. The band fields and the line choice go into the
 * document's response settings, and exports are refused while the curves are stale.
 */
#include "ui/ResponseWindow.h"

#include <QAreaSeries>
#include <QBuffer>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLegendMarker>
#include <QLineEdit>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QSvgGenerator>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "commands/Catalogue.h"
#include "commands/NoiseCommand.h"
#include "commands/NumberText.h"
#include "commands/ResponseCommand.h"
#include "commands/SweepCommand.h"
#include "io/TextFile.h"
#include "ui/ChartAxes.h"
#include "ui/ChartCurves.h"
#include "ui/ElidedLabel.h"
#include "ui/Look.h"
#include "ui/SmithChart.h"
#include "ui/WindowPlacement.h"

namespace adatta::ui {
namespace {

// Reflections below this are drawn at the axis floor: a perfect match would sink to -300 dB.
constexpr double kFloorDb = -60.0;
// A return loss beyond this is a match as good as any: the digits of a near-zero reflection mean nothing.
constexpr double kMatchedDb = 100.0;
// Shown whenever the readout holds nothing read from the current curves.
QString CursorHint() {
    return QCoreApplication::translate("ResponseWindow", "Porta il puntatore su un grafico per leggerne i valori.");
}

QString Q(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

QString HeldConstantText() { return Q(catalogue::Tr(messages::kTransistorHeldConstant)); }
QString NoiseHeldConstantText() {
    return QCoreApplication::translate("ResponseWindow", "rumore del transistor costante");
}

// Six significant digits: 148.333333 gives "148.333".
QString Number(double value) { return QString::number(value, 'g', 6); }

QString Exact(double value) { return QString::fromStdString(ExactNumber(value)); }

// Which board the microstrip lines lie on, as the status line and the charts say it.
QString BoardText(const microstrip::Board& board) {
    return QCoreApplication::translate("ResponseWindow", "Microstriscia su εr %1, h %2 mm, t %3 µm, tanδ %4")
        .arg(Exact(board.er), Exact(board.hMm), Exact(board.tUm), Exact(board.tand));
}

QString Optional(const std::optional<double>& value) { return value ? Number(*value) : QStringLiteral("—"); }

// For example "100 – 200 MHz"; a band that was not found says "non definita".
QString BandText(const std::optional<response::Band>& band) {
    return band ? QStringLiteral("%1 – %2 MHz").arg(Number(band->loMHz), Number(band->hiMHz))
                : QCoreApplication::translate("ResponseWindow", "non definita");
}

// The series belongs to no chart until it is added to one.
QLineSeries* Series(const QString& name, const QColor& colour) {
    auto* series = new QLineSeries;
    series->setName(name);
    QPen pen(colour);
    pen.setWidthF(2.0);
    series->setPen(pen);
    return series;
}

// The frequency axis, linear or logarithmic as the sweep was made.
QAbstractAxis* AddFrequencyAxis(QChart& chart, const response::Sweep& sweep, bool logarithmic) {
    // The sweep must have at least one point: front and back are read without a check.
    const double lo = sweep.points.front().fMHz;
    const double hi = sweep.points.back().fMHz;
    const QString title = QStringLiteral("f [MHz]");
    if (logarithmic) {
        return AddLogAxis(chart, Qt::AlignBottom, lo, hi, title);
    }
    return AddRoundAxis(chart, Qt::AlignBottom, lo, hi, title);
}

// "RL ingresso = 18.3 dB", and "> 100 dB" for a match that good, with a reflection of 0 too.
QString ReturnLossText(const response::ResponsePoint& p, const std::optional<double>& returnLossDb) {
    // An invalid point gives a dash. A missing loss or one beyond 100 dB gives "> 100 dB", so 18.3
    // shows "= 18.3 dB" and 140 shows "> 100 dB".
    if (!p.valid) {
        return QStringLiteral("= —");
    }
    if (!returnLossDb || *returnLossDb > kMatchedDb) {
        return QStringLiteral("> %1 dB").arg(Number(kMatchedDb));
    }
    return QStringLiteral("= %1 dB").arg(Number(*returnLossDb));
}

// A vertical marker at f0 over the value range.
QLineSeries* Marker(double f0MHz, double lo, double hi) {
    // Two points at the same frequency make a vertical dashed grey line from lo to hi.
    auto* marker = Series(QStringLiteral("f0"), Qt::darkGray);
    QPen pen = marker->pen();
    pen.setStyle(Qt::DashLine);
    pen.setWidthF(1.0);
    marker->setPen(pen);
    marker->append(f0MHz, lo);
    marker->append(f0MHz, hi);
    return marker;
}

void Attach(QChart* chart, QAbstractSeries* series, QAbstractAxis* x, QAbstractAxis* y) {
    // A series must be in the chart before it can be attached to that chart's axes.
    chart->addSeries(series);
    series->attachAxis(x);
    series->attachAxis(y);
}

QString RiskText(response::Side side) {
    return side == response::Side::Input
               ? QCoreApplication::translate("ResponseWindow", "|Γin| ≥ 1 (ingresso può oscillare)")
               : QCoreApplication::translate("ResponseWindow", "|Γout| ≥ 1 (uscita può oscillare)");
}

// "Può oscillare (|Γin| o |Γout| ≥ 1): uscita da 100 a 148.333 MHz", or nothing when no side reaches 1.
QString RiskRunsText(const response::Figures& fig) {
    // One "side from … to … MHz" entry per risk range, joined by commas.
    QStringList runs;
    for (const response::RiskRange& range : fig.oscillationRisk) {
        runs << QCoreApplication::translate("ResponseWindow", "%1 da %2 a %3 MHz")
                    .arg(range.side == response::Side::Input ? QCoreApplication::translate("ResponseWindow", "ingresso")
                                                             : QCoreApplication::translate("ResponseWindow", "uscita"),
                         Number(range.fromMHz), Number(range.toMHz));
    }
    return runs.isEmpty() ? QString()
                          : QCoreApplication::translate("ResponseWindow", "Può oscillare (|Γin| o |Γout| ≥ 1): ") +
                                runs.join(QStringLiteral(", "));
}

// Shades, from lo to hi, the frequencies where a side could oscillate: each run reaches halfway to the
// points beside it, so that a run of one point shows too. One legend entry a side.
void ShadeRisks(QChart* chart, const response::Sweep& sweep, QAbstractAxis* x, QAbstractAxis* y, double lo, double hi) {
    const auto& points = sweep.points;
    // Finds the sweep point at or above fMHz and returns the midpoint toward its neighbour, or
    // fMHz itself at the sweep's edge. With points at 100, 110 and 120 MHz, a range of just 110
    // MHz shades from 105 to 115.
    const auto halfway = [&points](double fMHz, int toward) {
        const auto at = std::lower_bound(points.begin(), points.end(), fMHz,
                                         [](const response::ResponsePoint& p, double f) { return p.fMHz < f; });
        if (toward < 0) {
            return at == points.begin() ? fMHz : (std::prev(at)->fMHz + fMHz) / 2.0;
        }
        return std::next(at) == points.end() ? fMHz : (std::next(at)->fMHz + fMHz) / 2.0;
    };
    // The first area of each side keeps its legend entry; later areas of that side hide theirs, so
    // each side appears in the legend only once.
    bool named[2] = {false, false};
    for (const response::RiskRange& range : sweep.figures.oscillationRisk) {
        const bool input = range.side == response::Side::Input;
        const double from = halfway(range.fromMHz, -1);
        const double to = halfway(range.toMHz, +1);
        // The upper and lower edges are flat lines at hi and lo, so the area fills the whole
        // height over the range.
        auto* upper = new QLineSeries;
        upper->append(from, hi);
        upper->append(to, hi);
        auto* lower = new QLineSeries;
        lower->append(from, lo);
        lower->append(to, lo);
        auto* area = new QAreaSeries(upper, lower);
        // The edge series are parented to the area so they are deleted with it.
        upper->setParent(area);
        lower->setParent(area);
        area->setName(RiskText(range.side));
        // Alpha 70 keeps the curves visible through the shading: orange for the input, red for the
        // output.
        const QColor colour = input ? QColor(0xe6, 0x7e, 0x22, 70) : QColor(0xc0, 0x39, 0x2b, 70);
        area->setBrush(colour);
        area->setPen(QPen(colour.darker(), 1.0));
        Attach(chart, area, x, y);
        bool& shown = named[input ? 0 : 1];
        for (QLegendMarker* marker : chart->legend()->markers(area)) {
            marker->setVisible(!shown);
        }
        shown = true;
    }
}

// Replaces the view's chart; the view does not delete the one it held.
void Replace(QChartView* view, QChart* chart) {
    QChart* old = view->chart();
    view->setChart(chart);
    // The old chart is deleted only after the view holds the new one.
    delete old;
}

QChartView* MakeView(const char* name, QWidget* parent) {
    auto* view = new QChartView(parent);
    view->setObjectName(QString::fromLatin1(name));
    view->setRenderHint(QPainter::Antialiasing);
    view->setRubberBand(QChartView::RectangleRubberBand);
    view->setMinimumSize(480, 300);
    // Mouse tracking makes the viewport send moves with no button pressed, which eventFilter turns
    // into the readout.
    view->viewport()->setMouseTracking(true);
    return view;
}

// Asks where to save through `chooser`; a name typed without an extension takes the chosen format's.
QString SavePath(const SaveFileChooser& chooser, QWidget* over, const QString& title, const QString& filters) {
    // The first filter is preselected; the chooser may change `chosen` to the filter the user
    // picked.
    QString chosen = filters.section(QStringLiteral(";;"), 0, 0);
    QString path = chooser(over, title, filters, chosen);
    if (path.isEmpty() || !QFileInfo(path).suffix().isEmpty()) {
        return path;
    }
    // "Immagine PNG (*.png)": the first pattern's extension.
    const QRegularExpressionMatch pattern = QRegularExpression(QStringLiteral("\\*\\.(\\w+)")).match(chosen);
    // With the SVG filter picked and "plot" typed, the path becomes "plot.svg"; a filter with no
    // "*.ext" pattern leaves the path as typed.
    return pattern.hasMatch() ? path + QLatin1Char('.') + pattern.captured(1) : path;
}

// Two designs draw the same curves when the networks, the transistor and the feedback agree.
bool SameDesign(const DesignState& a, const DesignState& b) {
    // Any difference in these fields makes Update sweep again; equal designs only refresh the
    // figures and the board.
    return a.RE == b.RE && a.RL == b.RL && a.Zoin == b.Zoin && a.Zoout == b.Zoout &&
           a.lambdaQuarter == b.lambdaQuarter && a.kva == b.kva && a.Zos == b.Zos && a.LsIn == b.LsIn &&
           a.LsOut == b.LsOut && a.kvs == b.kvs && a.fMHz == b.fMHz && a.Ro == b.Ro && a.S11 == b.S11 &&
           a.S12 == b.S12 && a.S21 == b.S21 && a.S22 == b.S22 && a.Yf == b.Yf;
}

}  // namespace

ResponseWindow::ResponseWindow(const AnalysisContext& context)
    : AnalysisWindow(context.document, context.messages, Q(catalogue::Tr(messages::kCurvesStale))) {
    setObjectName(QStringLiteral("ResponseWindow"));
    setWindowTitle(tr("Risposta in frequenza"));
    // SetSaveFileChooser replaces this dialog; the selected filter comes back through `chosen`.
    m_chooser = [](QWidget* over, const QString& title, const QString& filters, QString& chosen) {
        return QFileDialog::getSaveFileName(over, title, QString(), filters, &chosen);
    };

    m_start = new QLineEdit(this);
    m_start->setObjectName(QStringLiteral("StartField"));
    m_stop = new QLineEdit(this);
    m_stop->setObjectName(QStringLiteral("StopField"));
    // 401 points until LoadSettings or a default band sets another count.
    m_points = new QLineEdit(QStringLiteral("401"), this);
    m_points->setObjectName(QStringLiteral("PointsField"));
    m_scale = new QComboBox(this);
    m_scale->setObjectName(QStringLiteral("ScaleBox"));
    // Index 0 is linear and 1 is logarithmic; FieldBand, FillDefaultBand and ShowSweep rely on
    // this order.
    m_scale->addItems({tr("lineare"), tr("logaritmica")});
    m_lines = new QComboBox(this);
    m_lines->setObjectName(QStringLiteral("LinesBox"));
    // Index 1 means microstrip on the board; MicrostripChosen tests exactly that.
    m_lines->addItems({tr("linee ideali"), tr("microstriscia sulla scheda")});
    m_lines->setToolTip(
        tr("Linee ideali senza perdite con i fattori di velocità del progetto, oppure "
           "le quattro linee in microstriscia sulla scheda della finestra "
           "\"Realizzazione in microstriscia\", con dispersione e perdite"));
    auto* sweepButton = new QPushButton(tr("Calcola"), this);
    sweepButton->setObjectName(QStringLiteral("SweepButton"));
    auto* resetZoom = new QPushButton(tr("Zoom iniziale"), this);
    resetZoom->setObjectName(QStringLiteral("ResetZoomButton"));

    auto* band = new QHBoxLayout;
    band->addWidget(new QLabel(tr("Da [MHz]"), this));
    band->addWidget(m_start);
    band->addWidget(new QLabel(tr("a [MHz]"), this));
    band->addWidget(m_stop);
    band->addWidget(new QLabel(tr("Punti"), this));
    band->addWidget(m_points);
    band->addWidget(new QLabel(tr("Scala"), this));
    band->addWidget(m_scale);
    band->addWidget(new QLabel(tr("Linee"), this));
    band->addWidget(m_lines);
    band->addWidget(sweepButton);
    band->addStretch();
    band->addWidget(resetZoom);

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("StatusLabel"));
    m_status->setStyleSheet(QStringLiteral("color: #a04000; font-weight: bold"));
    m_status->setWordWrap(true);
    m_figures = new QLabel(this);
    m_figures->setObjectName(QStringLiteral("FiguresLabel"));
    m_figures->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_figures->setWordWrap(true);
    m_cursor = new ElidedLabel(CursorHint(), this);
    m_cursor->setObjectName(QStringLiteral("CursorLabel"));
    m_cursor->setTextInteractionFlags(Qt::TextSelectableByMouse);

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("Tabs"));
    m_gainView = MakeView("GainChart", m_tabs);
    m_stabilityView = MakeView("StabilityChart", m_tabs);
    m_tabs->addTab(m_gainView, tr("Guadagno e adattamento"));
    m_tabs->addTab(m_stabilityView, tr("Stabilità (K, μ)"));
    m_smith = new SmithChart(m_tabs);
    m_smith->setObjectName(QStringLiteral("SmithChart"));
    m_tabs->addTab(m_smith, tr("Carta di Smith"));
    // Hover moves over either chart's viewport reach eventFilter for the readout; the Smith tab
    // has no filter.
    m_gainView->viewport()->installEventFilter(this);
    m_stabilityView->viewport()->installEventFilter(this);

    m_exportS2p = new QPushButton(tr("Esporta S2P dell'amplificatore…"), this);
    m_exportS2p->setObjectName(QStringLiteral("ExportS2pButton"));
    m_exportCsv = new QPushButton(tr("Esporta CSV…"), this);
    m_exportCsv->setObjectName(QStringLiteral("ExportCsvButton"));
    m_saveChart = new QPushButton(tr("Salva grafico…"), this);
    m_saveChart->setObjectName(QStringLiteral("SaveChartButton"));
    auto* exports = new QHBoxLayout;
    exports->addWidget(m_cursor, 1);
    exports->addWidget(m_exportS2p);
    exports->addWidget(m_exportCsv);
    exports->addWidget(m_saveChart);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(band);
    layout->addWidget(m_status);
    layout->addWidget(m_figures);
    layout->addWidget(m_tabs, 1);
    layout->addLayout(exports);

    connect(sweepButton, &QPushButton::clicked, this, &ResponseWindow::Recompute);
    connect(m_lines, &QComboBox::currentIndexChanged, this, [this] {
        // Curves are remade for a new line choice only while a current design is followed;
        // otherwise only the status changes. The signal also fires when code sets the index, hence
        // the blocker in LoadSettings.
        if (Document().Design() != nullptr && !IsStale()) {
            Rebuild();
        } else {
            ShowStatus();
        }
    });
    // What the user sets is kept with the design, for its file.
    const auto keepBand = [this] {
        ResponseSettings settings = Document().Response();
        settings.band = FieldBand();
        Document().SetResponse(settings);
    };
    for (QLineEdit* field : {m_start, m_stop, m_points}) {
        connect(field, &QLineEdit::textEdited, this, keepBand);
    }
    connect(m_scale, &QComboBox::activated, this, keepBand);
    // The line choice is kept apart from the band and does not mark the band as the user's.
    connect(m_lines, &QComboBox::activated, this, [this] {
        ResponseSettings settings = Document().Response();
        settings.microstripLines = MicrostripChosen();
        Document().SetResponse(settings);
    });
    connect(resetZoom, &QPushButton::clicked, this, [this] {
        m_gainView->chart()->zoomReset();
        m_stabilityView->chart()->zoomReset();
    });
    connect(m_exportCsv, &QPushButton::clicked, this, &ResponseWindow::ExportCsv);
    connect(m_exportS2p, &QPushButton::clicked, this, &ResponseWindow::ExportS2p);
    connect(m_saveChart, &QPushButton::clicked, this, &ResponseWindow::SaveChart);

    // Each view starts with an empty chart of its own.
    Replace(m_gainView, new QChart);
    Replace(m_stabilityView, new QChart);
    KeepPlacement(*this, QSize(980, 680));
    // The settings are read before following starts, so the first Update already sees
    // m_bandPending.
    LoadSettings();
    StartFollowing(true);
}

ADATTA_MODULE_WINDOW(adatta_response_window, ResponseWindow)

void ResponseWindow::SetSaveFileChooser(SaveFileChooser chooser) { m_chooser = std::move(chooser); }

void ResponseWindow::showEvent(QShowEvent* event) {
    Follow();
    QWidget::showEvent(event);
}

void ResponseWindow::TakeSettings() { LoadSettings(); }

// `opened` means another document was loaded. Without a design the amplifier is dropped, but the
// curves stay and are shown as stale.
void ResponseWindow::Update(bool opened) {
    const DesignDocument& document = Document();
    if (opened) {
        // Another document: nothing the pointer read is of it.
        m_cursor->clear();
    }
    const DesignState* design = document.Design();
    if (design == nullptr) {
        m_amplifier.reset();
        m_boardFollowed = document.BoardInUse();
        return;
    }
    // A design equal to the one shown, with fresh curves, is not swept again; a changed board
    // leads to a rebuild only when microstrip lines are chosen.
    if (m_sweep && !IsStale() && !opened && SameDesign(m_designShown, *design)) {
        // The same design again, perhaps on another board.
        FiguresShown();
        if (m_boardFollowed != document.BoardInUse()) {
            BoardChanged();
        }
        return;
    }
    // The band follows the design (f0, or the file's range) until the user sets one of their own; a band
    // the design file kept is the user's.
    if (m_bandPending) {
        if (!document.Response().band) {
            FillDefaultBand(design->fMHz);
        }
        m_bandPending = false;
    } else if (!BandEdited()) {
        FillDefaultBand(design->fMHz);
    }
    // Kept for the next comparison and for the noise reference Ro in Recompute.
    m_designShown = *design;
    m_boardFollowed = document.BoardInUse();
    Rebuild();
}

void ResponseWindow::LoadSettings() {
    const ResponseSettings& settings = Document().Response();
    {
        // The curves follow the choice once the design is followed.
        const QSignalBlocker blocker(m_lines);
        // Blocked so that loading a document does not rebuild curves for the previous design.
        m_lines->setCurrentIndex(settings.microstripLines ? 1 : 0);
    }
    if (settings.band) {
        m_start->setText(QString::fromStdString(settings.band->start));
        m_stop->setText(QString::fromStdString(settings.band->stop));
        m_points->setText(QString::fromStdString(settings.band->points));
        m_scale->setCurrentIndex(settings.band->scale == response::SweepScale::Logarithmic ? 1 : 0);
    }
    // Cleared defaults make BandEdited consult the document until a default band is shown again.
    m_bandPending = true;
    // Another document: what the window filled in before is no default of this one.
    m_defaultStart.clear();
    m_defaultStop.clear();
}

BandTexts ResponseWindow::FieldBand() const {
    // The texts are passed raw; ReadBand and BandToSweep check them.
    return {m_start->text().toStdString(), m_stop->text().toStdString(), m_points->text().toStdString(),
            m_scale->currentIndex() == 1 ? response::SweepScale::Logarithmic : response::SweepScale::Linear};
}

void ResponseWindow::BoardChanged() {
    m_boardFollowed = Document().BoardInUse();
    // Ideal lines do not depend on the board, so their curves stay.
    if (MicrostripChosen()) {
        Rebuild();
    }
}

bool ResponseWindow::MicrostripChosen() const { return m_lines->currentIndex() == 1; }

void ResponseWindow::Rebuild() {
    m_unavailable.clear();
    // The board is passed in every case; it matters only for microstrip lines.
    const SweptAmplifier swept =
        AmplifierToSweep(Document(), {.microstripLines = MicrostripChosen(), .board = ResponseBoard(Document())});
    m_amplifier = swept.amplifier;
    // A missing board or network clears the curves and keeps the reason for the status line.
    // Recompute still runs; without an amplifier it only refreshes the status.
    if (swept.missing == SweptAmplifier::Missing::Board || swept.missing == SweptAmplifier::Missing::Networks) {
        // No curve at all rather than one with a line or a part that cannot exist.
        m_unavailable = QString::fromStdString(swept.message);
        ClearCurves();
        FiguresCleared();
    }
    Recompute();
}

void ResponseWindow::ClearCurves() {
    // The charts draw from the sweep: they go first.
    Replace(m_gainView, new QChart);
    Replace(m_stabilityView, new QChart);
    m_smith->Clear();
    m_sweep.reset();
    m_noise.reset();
    m_figures->clear();
    m_cursor->clear();
}

void ResponseWindow::FillDefaultBand(double f0MHz) {
    // A transistor file gives its own frequency range; without one the plan is built around f0.
    const response::SweepPlan plan =
        Document().TransistorData() != nullptr ? FilePlan(*Document().TransistorData()) : DefaultPlan(f0MHz);
    // The points and the scale are the user's once the window has shown a band.
    if (m_defaultStart.isEmpty()) {
        m_points->setText(QString::number(plan.points));
        m_scale->setCurrentIndex(0);
    }
    m_defaultStart = Exact(plan.startMHz);
    m_defaultStop = Exact(plan.stopMHz);
    m_start->setText(m_defaultStart);
    m_stop->setText(m_defaultStop);
    // The band follows the design again; the file keeps only points or a scale the user chose.
    const bool ownPoints = m_points->text() != QString::number(plan.points) || m_scale->currentIndex() != 0;
    Document().SetResponse({.band = ownPoints ? std::optional<BandTexts>(FieldBand()) : std::nullopt,
                            .microstripLines = MicrostripChosen()});
}

bool ResponseWindow::BandEdited() const {
    // Before the window has shown a default band, a band kept in the document counts as the
    // user's.
    if (m_defaultStart.isEmpty()) {
        return Document().Response().band.has_value();
    }
    // After that, only start or stop counts: a default start of "100" changed to "90" keeps the
    // user's band for the next design.
    return m_start->text() != m_defaultStart || m_stop->text() != m_defaultStop;
}

std::optional<response::SweepPlan> ResponseWindow::ReadBand() {
    std::optional<response::SweepPlan> plan = adatta::ReadBand(FieldBand());
    if (!plan) {
        // An unreadable band is reported and nothing is swept.
        Say(Q(catalogue::Tr(messages::kInvalidBand)));
    }
    return plan;
}

void ResponseWindow::Recompute() {
    if (!m_amplifier) {
        ShowStatus();
        return;
    }
    std::optional<response::SweepPlan> plan = ReadBand();
    if (!plan) {
        return;
    }
    const response::SweepPlan asked = *plan;
    // BandToSweep may narrow the asked band; the reason is in band.cut and is reported after the
    // curves are shown.
    const SweepBand band = BandToSweep(Document(), m_amplifier->input.f0MHz, asked);
    if (!band.plan) {
        Say(QString::fromStdString(band.message));
        return;
    }
    // The boxes show the band the curves cover.
    if (band.plan->startMHz != asked.startMHz) {
        m_start->setText(Exact(band.plan->startMHz));
    }
    if (band.plan->stopMHz != asked.stopMHz) {
        m_stop->setText(Exact(band.plan->stopMHz));
    }
    // A long sweep is not held twice: the old one and its curves go before the new one is made.
    ClearCurves();
    m_sweep = response::RunSweep(*m_amplifier, band.frequencies);
    // Noise is referred to the Ro of the design shown; with no known noise, m_noise stays empty
    // and no NF curve is drawn.
    const rf::TransistorNoise noise = DocumentNoise(Document(), m_designShown.Ro);
    if (noise.Known()) {
        m_noise = rf::SweepNoise(*m_amplifier, noise, band.frequencies);
    }
    ShowSweep();
    FiguresShown();
    if (!band.cut.empty()) {
        Say(QString::fromStdString(band.cut));
    }
}

void ResponseWindow::ShowStaleness() { ShowStatus(); }

// Builds the status line from its parts, joined by "  ·  ", and greys out or restores the curves
// as staleness says.
void ResponseWindow::ShowStatus() {
    const bool stale = IsStale();
    QStringList parts;
    const bool designed = Document().Design() != nullptr;
    if (!m_sweep && !designed) {
        parts << tr("Nessun progetto completo: esegui il progetto e la verifica.");
    }
    if (stale) {
        parts << StaleText();
    }
    // The curves shown say which lines made them; without curves, the choice does.
    if (m_sweep ? m_sweep->board.has_value() : MicrostripChosen()) {
        parts << BoardText(m_sweep ? *m_sweep->board : ResponseBoard(Document()));
    }
    if (!m_unavailable.isEmpty()) {
        parts << m_unavailable;
    }
    if (m_sweep && m_sweep->transistorHeldConstant) {
        parts << HeldConstantText();
    }
    m_status->setText(parts.join(QStringLiteral("  ·  ")));
    // Curves of an earlier design are never written out as this one's.
    const bool exportable = m_sweep.has_value() && !stale;
    for (QPushButton* button : {m_exportCsv, m_exportS2p, m_saveChart}) {
        button->setEnabled(exportable);
        // The tooltip explains the disabled buttons only while there is no design.
        button->setToolTip(designed ? QString() : Q(catalogue::Tr(messages::kDesignFirst)));
    }
    // Out-of-date curves are dimmed, not removed: the user still sees what the last design did.
    const double opacity = stale ? kStaleOpacity : 1.0;
    for (QChartView* view : {m_gainView, m_stabilityView}) {
        view->chart()->setOpacity(opacity);
    }
    // The effect is created or removed only when staleness changes; passing null removes it.
    if (stale != (m_smith->graphicsEffect() != nullptr)) {
        QGraphicsOpacityEffect* faded = nullptr;
        if (stale) {
            faded = new QGraphicsOpacityEffect(m_smith);
            faded->setOpacity(kStaleOpacity);
        }
        m_smith->setGraphicsEffect(faded);  // deletes the one it had
    }
    QPalette colours = m_figures->palette();
    // Stale figures take the stale colour; current ones go back to the window's own text colour.
    colours.setColor(QPalette::WindowText,
                     stale ? QColor::fromRgb(kStaleTextColour) : palette().color(QPalette::WindowText));
    m_figures->setPalette(colours);
}

void ResponseWindow::ShowSweep() {
    // Called only after Recompute has filled m_sweep.
    const response::Sweep& sweep = *m_sweep;
    const response::Figures& fig = sweep.figures;
    m_figures->setText(tr("GT(f0) = %1 dB    Banda −1 dB: %2    Banda −3 dB: %3    Ondulazione in banda "
                          "−3 dB: %4 dB\nRL ingresso > 10 dB: %5    RL uscita > 10 dB: %6    "
                          "Piattezza di GT su tutta la banda calcolata: %7 dB")
                           .arg(Optional(fig.gainAtF0Db), BandText(fig.gain1Db), BandText(fig.gain3Db),
                                Optional(fig.rippleDb), BandText(fig.inputRl10Db), BandText(fig.outputRl10Db),
                                Optional(fig.gainFlatnessDb)));
    if (const QString runs = RiskRunsText(fig); !runs.isEmpty()) {
        m_figures->setText(m_figures->text() + QLatin1Char('\n') + runs);
    }
    // What the pointer read belonged to the curves these replace.
    m_cursor->setText(CursorHint());

    const bool logarithmic = m_scale->currentIndex() == 1;
    const response::Points& points = sweep.points;
    // |S| in dB from |S|^2, which is quicker to take than |S| for a million points; a reflection too
    // small to square is at the floor anyway.
    const auto floored = [&points](rf::Cplx rf::TwoPort::*s) {
        return [&points, s](std::size_t i) -> std::optional<double> {
            const rf::Cplx reflection = points[i].s.*s;
            if (!points[i].valid || reflection == 0.0) {
                return std::nullopt;
            }
            const double power = std::norm(reflection);
            // When squaring overflows, for example |S| = 1e200, the dB value is taken from |S|
            // itself.
            if (!std::isfinite(power)) {
                return 20.0 * std::log10(std::abs(reflection));
            }
            // A square that underflows to 0, for example |S| = 1e-200, is drawn at the floor.
            return power > 0.0 ? std::max(10.0 * std::log10(power), kFloorDb) : kFloorDb;
        };
    };
    const CurveX frequency = [&points](std::size_t i) { return points[i].fMHz; };
    const CurveY gtAt = [&points](std::size_t i) { return points[i].gainDb; };
    const CurveY s11At = floored(&rf::TwoPort::s11);
    const CurveY s22At = floored(&rf::TwoPort::s22);
    const CurveY kAt = [&points](std::size_t i) { return points[i].k; };
    // Dereferences m_noise; it is used only when m_noise is set, below.
    const CurveY nfAt = [this](std::size_t i) { return m_noise->points[i].nfDb; };
    const CurveY muAt = [&points](std::size_t i) { return points[i].mu; };
    // A saved picture must say what the status line says.
    QStringList notes;
    if (sweep.board) {
        notes << BoardText(*sweep.board);
    }
    if (sweep.transistorHeldConstant) {
        notes << HeldConstantText();
    }
    if (m_noise && m_noise->noiseHeldConstant) {
        notes << NoiseHeldConstantText();
    }
    // Non-empty notes are added to both chart titles in parentheses, so a saved image says which
    // lines and held data made it.
    const QString noted = notes.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(notes.join(QStringLiteral(", ")));
    auto* gain = new QChart;
    gain->setTitle(tr("Guadagno di trasduzione e coefficienti di riflessione") + noted);
    QAbstractAxis* x = AddFrequencyAxis(*gain, sweep, logarithmic);
    // 0 to 10 dB is only a placeholder; the range is set from the curves below.
    QValueAxis* y = AddRoundAxis(*gain, Qt::AlignLeft, 0.0, 10.0, QStringLiteral("dB"));
    std::vector<LongCurve> gainCurves{{Series(QStringLiteral("GT [dB]"), QColor(0x1f, 0x4e, 0xb4)), gtAt},
                                      {Series(QStringLiteral("|S11| [dB]"), QColor(0xc0, 0x39, 0x2b)), s11At},
                                      {Series(QStringLiteral("|S22| [dB]"), QColor(0x27, 0x8e, 0x3c)), s22At}};
    if (m_noise) {
        gainCurves.push_back({Series(QStringLiteral("NF [dB]"), QColor(0x8e, 0x44, 0xad)), nfAt});
    }
    AddLongCurves(*gain, x, y, points.size(), frequency, gainCurves);
    // The curves as drawn keep every column's highest and lowest point, so their extent is the sweep's.
    double dbLo = 0.0;
    double dbHi = 0.0;
    for (QAbstractSeries* series : gain->series()) {
        for (const QPointF& p : static_cast<QLineSeries*>(series)->points()) {
            dbLo = std::min(dbLo, p.y());
            dbHi = std::max(dbHi, p.y());
        }
    }
    dbLo = std::floor(dbLo / 10.0) * 10.0;
    // Rounded outward to tens, with one more decade when the top is already a multiple of ten.
    // Values from -23.4 to 15.2 give -30 to 20; a top of exactly 20 gives 30, and an all-negative
    // top of 0 gives 10.
    dbHi = std::ceil(dbHi / 10.0) * 10.0 + (dbHi == std::ceil(dbHi / 10.0) * 10.0 ? 10.0 : 0.0);
    y->setRange(dbLo, dbHi);
    Attach(gain, Marker(sweep.f0MHz, dbLo, dbHi), x, y);
    // Shaded after the range is set, so the risk areas fill the full height.
    ShadeRisks(gain, sweep, x, y, dbLo, dbHi);
    Replace(m_gainView, gain);

    auto* stability = new QChart;
    stability->setTitle(tr("Stabilità dell'amplificatore: K e μ, stabile dove μ > 1") + noted);
    QAbstractAxis* xs = AddFrequencyAxis(*stability, sweep, logarithmic);
    QValueAxis* ys = AddRoundAxis(*stability, Qt::AlignLeft, 0.0, 2.0, QString());
    AddLongCurves(*stability, xs, ys, points.size(), frequency,
                  {{Series(QStringLiteral("K"), QColor(0x1f, 0x4e, 0xb4)), kAt},
                   {Series(tr("μ (carico)"), QColor(0x8e, 0x44, 0xad)), muAt}});
    double stabHi = 2.0;
    for (QAbstractSeries* series : stability->series()) {
        for (const QPointF& p : static_cast<QLineSeries*>(series)->points()) {
            // The axis reaches at least 2 and is not stretched past 10 by any point: a top of 3.4
            // gives 0 to 4, and K at 37 gives 0 to 10.
            stabHi = std::max(stabHi, std::min(p.y(), 10.0));
        }
    }
    ys->setRange(0.0, std::ceil(stabHi));
    // The unity line marks where K and μ cross 1.
    auto* unity = Series(QStringLiteral("1"), Qt::gray);
    unity->append(points.front().fMHz, 1.0);
    unity->append(points.back().fMHz, 1.0);
    for (QLineSeries* series : {unity, Marker(sweep.f0MHz, 0.0, std::ceil(stabHi))}) {
        Attach(stability, series, xs, ys);
    }
    ShadeRisks(stability, sweep, xs, ys, 0.0, std::ceil(stabHi));
    Replace(m_stabilityView, stability);
    ShowSmithChart();
}

void ResponseWindow::ShowSmithChart() {
    m_smith->Clear();
    const QColor s11Colour(0xc0, 0x39, 0x2b);
    const QColor s22Colour(0x27, 0x8e, 0x3c);
    const auto finite = [](Cx gamma) { return std::isfinite(gamma.real()) && std::isfinite(gamma.imag()); };
    // A long sweep's neighbours lie far closer than a pixel, even zoomed: a point that moves neither trace
    // by kTraceStep from the last one kept draws nothing new, and holding it would cost a long sweep tens
    // of megabytes. The last point is always kept.
    constexpr double kTraceStep = 1e-5;
    std::vector<Cx> s11;
    std::vector<Cx> s22;
    bool pending = false;
    Cx last11;
    Cx last22;
    for (const response::ResponsePoint& p : m_sweep->points) {
        // Points that are invalid, or not finite in either trace, are left out of both traces, so
        // the two traces stay the same length.
        if (!p.valid || !finite(p.s.s11) || !finite(p.s.s22)) {
            continue;
        }
        // A point is kept when either trace moves at least kTraceStep from the last point kept;
        // otherwise it is held as pending, and only the last pending point is added at the end.
        if (s11.empty() || std::abs(p.s.s11 - s11.back()) >= kTraceStep ||
            std::abs(p.s.s22 - s22.back()) >= kTraceStep) {
            s11.push_back(p.s.s11);
            s22.push_back(p.s.s22);
            pending = false;
        } else {
            last11 = p.s.s11;
            last22 = p.s.s22;
            pending = true;
        }
    }
    if (pending) {
        s11.push_back(last11);
        s22.push_back(last22);
    }
    m_smith->AddTrace(std::move(s11), s11Colour, QStringLiteral("S11"));
    m_smith->AddTrace(std::move(s22), s22Colour, QStringLiteral("S22"));
    if (m_amplifier) {
        // Evaluated at f0 itself, so the markers sit at f0 even when no sweep point falls on it.
        const response::ResponsePoint atF0 = response::Evaluate(*m_amplifier, m_sweep->f0MHz);
        if (atF0.valid && finite(atF0.s.s11) && finite(atF0.s.s22)) {
            m_smith->AddMarker(atF0.s.s11, tr("S11 a f0"), s11Colour);
            m_smith->AddMarker(atF0.s.s22, tr("S22 a f0"), s22Colour);
        }
    }
}

void ResponseWindow::ShowCursorAt(double fMHz) {
    if (!m_sweep || m_sweep->points.empty()) {
        return;
    }
    const response::Points& points = m_sweep->points;
    // lower_bound finds the first point at or above fMHz; one step back is taken past the end or
    // when the point below is closer. With points at 100 and 110, 104 reads 100, and a tie at 105
    // reads 110.
    auto it = std::lower_bound(points.begin(), points.end(), fMHz,
                               [](const response::ResponsePoint& p, double f) { return p.fMHz < f; });
    if (it == points.end() || (it != points.begin() && fMHz - std::prev(it)->fMHz < it->fMHz - fMHz)) {
        it = std::prev(it);
    }
    const response::ResponsePoint& p = *it;
    QString text = QStringLiteral("f = %1 MHz").arg(Number(p.fMHz));
    // Next to the frequency, where a narrow window's readout still shows it.
    for (const response::Side side : {response::Side::Input, response::Side::Output}) {
        if (side == response::Side::Input ? p.InputReachesOne() : p.OutputReachesOne()) {
            text += QStringLiteral("   ") + RiskText(side);
        }
    }
    text += tr("   GT = %1 dB   RL ingresso %2   RL uscita %3   K = %4   μ = %5")
                .arg(Optional(p.gainDb), ReturnLossText(p, p.inputReturnLossDb),
                     ReturnLossText(p, p.outputReturnLossDb), Optional(p.k), Optional(p.mu));
    if (m_noise) {
        // The noise points are indexed like the sweep points, so the index of the nearest point is
        // reused.
        text += QStringLiteral("   NF = %1 dB").arg(Optional(m_noise->points[it - points.begin()].nfDb));
    }
    m_cursor->setText(text);
}

bool ResponseWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseMove && m_sweep) {
        for (QChartView* view : {m_gainView, m_stabilityView}) {
            if (watched == view->viewport() && !view->chart()->series().isEmpty()) {
                // The pointer goes from viewport to scene to chart to the first series' value
                // coordinates; only the frequency is used.
                const QPointF scene = view->mapToScene(static_cast<QMouseEvent*>(event)->position().toPoint());
                const QPointF value =
                    view->chart()->mapToValue(view->chart()->mapFromScene(scene), view->chart()->series().front());
                ShowCursorAt(value.x());
            }
        }
    }
    // The event is always passed on, so rubber-band zoom still works.
    return QWidget::eventFilter(watched, event);
}

void ResponseWindow::ExportCsv() {
    // Checked again even though the buttons are disabled when these hold.
    if (!m_sweep || IsStale()) {
        return;
    }
    const QString path = SavePath(m_chooser, this, tr("Esporta CSV"), tr("File CSV (*.csv)"));
    if (path.isEmpty()) {
        return;
    }
    // Written whole or not at all, as every save is.
    if (!io::SaveTextFile(path.toStdString(), ResponseCsv(*m_sweep, m_noise ? &*m_noise : nullptr)).ok()) {
        Say(tr("Impossibile scrivere il file %1").arg(path));
    }
}

void ResponseWindow::ExportS2p() {
    if (!m_sweep || IsStale()) {
        return;
    }
    const QString path =
        SavePath(m_chooser, this, tr("Esporta S2P dell'amplificatore"), QStringLiteral("Touchstone (*.s2p *.ts)"));
    if (path.isEmpty()) {
        return;
    }
    // Written whole or not at all, as every save is.
    if (!io::SaveTextFile(path.toStdString(),
                          ResponseTouchstone(*m_sweep, QDate::currentDate().toString(Qt::ISODate).toStdString()))
             .ok()) {
        Say(tr("Impossibile scrivere il file %1").arg(path));
    }
}

void ResponseWindow::SaveChart() {
    if (!m_sweep || IsStale()) {
        return;
    }
    const QString path =
        SavePath(m_chooser, this, tr("Salva grafico"), tr("Immagine PNG (*.png);;Disegno SVG (*.svg)"));
    if (path.isEmpty()) {
        return;
    }
    // Only the stability tab saves its own chart; any other tab, the Smith chart included, saves
    // the gain chart.
    QChartView* view = m_tabs->currentWidget() == m_stabilityView ? m_stabilityView : m_gainView;
    // Drawn in memory and saved whole through the atomic save, as every file is.
    QBuffer image;
    image.open(QIODevice::WriteOnly);
    bool saved = false;
    // The extension picks the format, ignoring case; any extension other than ".svg" gets a PNG.
    if (path.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive)) {
        QSvgGenerator svg;
        svg.setOutputDevice(&image);
        svg.setSize(view->size());
        svg.setViewBox(QRect(QPoint(0, 0), view->size()));
        svg.setTitle(windowTitle());
        QPainter painter;
        if (painter.begin(&svg)) {
            view->render(&painter);
            // The file is written only if the painter ended without error.
            saved = painter.end();
        }
    } else {
        saved = view->grab().save(&image, "PNG");
    }
    // Both formats go as raw bytes through the same text-file save.
    saved = saved && io::SaveTextFile(path.toStdString(), std::string_view(image.data().constData(),
                                                                           static_cast<std::size_t>(image.size())))
                         .ok();
    if (!saved) {
        Say(tr("Impossibile scrivere il file %1").arg(path));
    }
}

}  // namespace adatta::ui
