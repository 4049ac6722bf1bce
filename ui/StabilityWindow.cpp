/*
 * Shows the stability and gain analysis of the transistor described by the input window's fields.
 * Refresh reads those fields into a report, and ShowReport spreads the report over the status
 * line, the figures table, the verdict labels, the Smith chart and the μ/MAG-against-Rf chart.
 * Update takes the band and noise data from the document's transistor file before refreshing, and
 * SetNoise and SetBand replace them from outside. Each refresh rebuilds every view from the
 * report, so no view keeps anything from the one before. UseSuggestedRf writes the suggested Rf
 * back into the input window and refreshes.
 */
#include "ui/StabilityWindow.h"

#include <QAreaSeries>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLegendMarker>
#include <QLineEdit>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QPushButton>
#include <QRadioButton>
#include <QScatterSeries>
#include <QScrollBar>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "commands/Controls.h"
#include "commands/EverydayText.h"
#include "commands/NumberText.h"
#include "commands/ResponseCommand.h"
#include "ui/ChartAxes.h"
#include "ui/Controls.h"
#include "ui/Form1.h"
#include "ui/SmithChart.h"
#include "ui/WindowPlacement.h"

namespace adatta::ui {
namespace {

// Number of Rf values in the feedback sweep drawn on the lower chart, spread between
// stability::kRfMinOhm and stability::kRfMaxOhm.
constexpr int kSweepPoints = 241;
// Lower bound on the table's width; FillTable widens it from here when the headers or figures need
// more room.
constexpr int kTableMinimumWidth = 360;
const QColor kSourceColour(200, 40, 40);
const QColor kLoadColour(220, 120, 0);
const QColor kGainColour(30, 130, 60);
const QColor kMatchColour(20, 60, 200);
const QColor kNoiseColour(130, 50, 170);
// The alpha of 50 makes the stable Rf spans a light wash, so the μ and MAG curves drawn over them
// stay readable.
const QColor kStableShade(60, 170, 90, 50);

QString Q(const std::string& text) { return QString::fromStdString(text); }

// Formats Γ as magnitude and angle, with the angle turned from radians to degrees (an angle of π
// shows as 180.0°). A dash stands for a figure the report does not have, such as a matched Γ that
// does not exist.
QString Polar(std::optional<rf::Cplx> gamma) {
    if (!gamma) {
        return QStringLiteral("—");
    }
    return Q(Fixed(std::abs(*gamma), 4) + " ∠ " + Fixed(std::arg(*gamma) * 180.0 / 3.14159265358979, 1) + "°");
}

// Passes the optional straight through stability::ToDecibels, so an empty linear figure stays
// empty in decibels.
std::optional<double> Db(std::optional<double> linear) { return stability::ToDecibels(linear); }

// One row of the figures table: a caption and the text of a device's figure.
struct Row {
    const char* caption;
    QString (*text)(const DeviceStability&);
};

// One entry per table row, in display order; the constructor sizes the table from this array and
// FillTable writes column 0 from report.bare and column 1 from report.withFeedback. Captions
// marked with QT_TRANSLATE_NOOP are translated at run time, and the others are shown as written.
const Row kRows[] = {
    {"K", [](const DeviceStability& d) { return Q(KText(d.figures, 4)); }},
    {"|Δ|", [](const DeviceStability& d) { return Q(Fixed(d.figures.deltaMag, 4)); }},
    {"B1", [](const DeviceStability& d) { return Q(Fixed(d.figures.B1, 4)); }},
    {QT_TRANSLATE_NOOP("StabilityWindow", "μ (carico)"),
     [](const DeviceStability& d) { return Q(Fixed(d.figures.mu, 4)); }},
    {QT_TRANSLATE_NOOP("StabilityWindow", "μ′ (sorgente)"),
     [](const DeviceStability& d) { return Q(Fixed(d.figures.muPrime, 4)); }},
    {"MAG [dB]", [](const DeviceStability& d) { return Q(Fixed(Db(d.figures.MAG), 2)); }},
    {QT_TRANSLATE_NOOP("StabilityWindow", "MAG (lineare)"),
     [](const DeviceStability& d) { return Q(Fixed(d.figures.MAG, 2)); }},
    {"MSG [dB]", [](const DeviceStability& d) { return Q(Fixed(Db(d.figures.MSG), 2)); }},
    {QT_TRANSLATE_NOOP("StabilityWindow", "MSG (lineare)"),
     [](const DeviceStability& d) { return Q(Fixed(d.figures.MSG, 2)); }},
    {QT_TRANSLATE_NOOP("StabilityWindow", "U (unilateralità)"),
     [](const DeviceStability& d) { return Q(Fixed(d.figures.U, 4)); }},
    {"ΓMS", [](const DeviceStability& d) { return Polar(d.figures.gammaMS); }},
    {"ΓML", [](const DeviceStability& d) { return Polar(d.figures.gammaML); }},
};

// Draws one port's stability boundary and shades the side that is not stable. A circle whose
// inside is stable gets its outside shaded, and the reverse. A kNone region draws nothing.
void AddRegion(SmithChart& chart, const stability::StabilityRegion& region, const QColor& colour,
               const QString& label) {
    using Shape = stability::StabilityRegion::Shape;
    switch (region.shape) {
    case Shape::kCircle:
        // A unilateral device's boundary shrinks to a point, which bounds nothing worth a legend entry.
        if (region.circle.radius == 0.0) {
            break;
        }
        chart.AddCircle(region.circle.center, region.circle.radius, colour,
                        region.stableInside ? SmithChart::Shade::kOutside : SmithChart::Shade::kInside, label);
        break;
    case Shape::kLine:
        // The stable side is Re(conj(n)·Γ) < offset, so the other one is shaded.
        chart.AddLine(region.normal, region.offset, colour, SmithChart::Shade::kOutside, label);
        break;
    case Shape::kNone: break;
    }
}

}  // namespace

// The table gets one row per kRows entry and two columns, one for the bare device and one for the
// device with feedback.
StabilityWindow::StabilityWindow(const AnalysisContext& context)
    : AnalysisWindow(context.document, context.messages, QString()),
      m_input(*context.input),
      m_status(new QLabel(this)),
      m_table(new QTableWidget(static_cast<int>(std::size(kRows)), 2, this)),
      m_bareVerdict(new QLabel(this)),
      m_feedbackVerdict(new QLabel(this)),
      m_suggestion(new QLabel(this)),
      m_noiseNote(new QLabel(this)),
      m_bandNote(new QLabel(this)),
      m_useRf(new QPushButton(this)),
      m_smith(new SmithChart(this)),
      m_admittance(new QCheckBox(tr("Griglia delle ammettenze"), this)),
      m_rfChart(new QChartView(this)) {
    setObjectName(QStringLiteral("StabilityWindow"));
    setWindowTitle(tr("Stabilità e guadagno"));
    m_status->setObjectName(QStringLiteral("Status"));
    m_table->setObjectName(QStringLiteral("Figures"));
    m_bareVerdict->setObjectName(QStringLiteral("BareVerdict"));
    m_feedbackVerdict->setObjectName(QStringLiteral("FeedbackVerdict"));
    m_suggestion->setObjectName(QStringLiteral("Suggestion"));
    m_noiseNote->setObjectName(QStringLiteral("NoiseNote"));
    m_bandNote->setObjectName(QStringLiteral("BandNote"));
    m_useRf->setObjectName(QStringLiteral("UseRf"));
    m_admittance->setObjectName(QStringLiteral("AdmittanceGrid"));
    m_rfChart->setObjectName(QStringLiteral("RfChart"));

    m_status->setWordWrap(true);
    for (QLabel* label : {m_bareVerdict, m_feedbackVerdict, m_suggestion, m_noiseNote, m_bandNote}) {
        label->setWordWrap(true);
    }
    // The noise and band notes stay hidden until ShowNoise or ShowBand find data for them.
    m_noiseNote->hide();
    m_bandNote->hide();
    QStringList captions;
    for (const Row& row : kRows) {
        // Uses the "StabilityWindow" context, the same one the QT_TRANSLATE_NOOP marks in kRows
        // use, so the marked captions find their translations.
        captions << QCoreApplication::translate("StabilityWindow", row.caption);
    }
    m_table->setVerticalHeaderLabels(captions);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_table->setMinimumWidth(kTableMinimumWidth);
    // Row height is the font's line height plus 6 pixels of padding.
    m_table->verticalHeader()->setDefaultSectionSize(m_table->fontMetrics().height() + 6);
    m_table->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);

    auto* left = new QWidget(this);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->addWidget(m_table, 1);
    leftLayout->addWidget(m_bareVerdict);
    leftLayout->addWidget(m_feedbackVerdict);
    leftLayout->addWidget(m_suggestion);
    leftLayout->addWidget(m_noiseNote);
    leftLayout->addWidget(m_bandNote);
    leftLayout->addWidget(m_useRf, 0, Qt::AlignLeft);

    auto* right = new QWidget(this);
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->addWidget(m_smith, 1);
    auto* smithTools = new QHBoxLayout;
    smithTools->addWidget(m_admittance);
    smithTools->addStretch(1);
    auto* help = new QLabel(tr("rotella: zoom, trascina: sposta, doppio clic: vista intera"), this);
    help->setWordWrap(true);  // beside a wide table the chart's side is narrow: the hint takes two lines
    smithTools->addWidget(help);
    rightLayout->addLayout(smithTools);

    auto* top = new QSplitter(Qt::Horizontal, this);
    top->addWidget(left);
    top->addWidget(right);
    // The chart side takes any width the splitter gains, and the table side keeps its own.
    top->setStretchFactor(1, 1);
    top->setChildrenCollapsible(false);
    auto* whole = new QSplitter(Qt::Vertical, this);
    whole->addWidget(top);
    whole->addWidget(m_rfChart);
    // Vertically, the table and Smith chart get three parts of any spare height for every two the
    // Rf chart gets; the sizes of 500 and 320 pixels are only the starting split.
    whole->setStretchFactor(0, 3);
    whole->setStretchFactor(1, 2);
    whole->setSizes({500, 320});

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_status);
    layout->addWidget(whole, 1);

    m_rfChart->setRenderHint(QPainter::Antialiasing);
    m_rfChart->setMinimumHeight(260);
    // The admittance grid toggles straight on the chart without a refresh, so the choice survives
    // the Clear that each FillSmithChart does.
    connect(m_admittance, &QCheckBox::toggled, m_smith, &SmithChart::SetAdmittanceGrid);
    connect(m_useRf, &QPushButton::clicked, this, &StabilityWindow::UseSuggestedRf);
    KeepPlacement(*this, QSize(1100, 820));
    StartFollowing(true);
}

ADATTA_MODULE_WINDOW(adatta_stability_window, StabilityWindow)

void StabilityWindow::Update(bool /*opened*/) {
    m_band.clear();
    m_noise.reset();
    if (const io::TouchstoneData* data = Document().TransistorData()) {
        m_band = FileBand(*data);
        if (const std::optional<double> fMHz = ParseNumber(m_input.FieldText(control::kFrequency))) {
            m_noise = FileNoise(*data, *fMHz);
        }
    }
    Refresh();
}

// On invalid fields the report is dropped, so Report() returns nothing and UseSuggestedRf does
// nothing. The window stays enabled so the red status message stays readable, while the views and
// the button are disabled.
void StabilityWindow::Refresh() {
    const StabilityInputsRead read = ReadStabilityInputs(m_input);
    if (!read.inputs) {
        m_report.reset();
        m_status->setText(Q(read.problem->message));
        m_status->setStyleSheet(QStringLiteral("color: #b00000;"));
        setEnabled(true);
        for (QWidget* part : std::initializer_list<QWidget*>{m_table, m_smith, m_rfChart, m_useRf}) {
            part->setEnabled(false);
        }
        return;
    }
    // m_useRf is left out here because ShowReport enables it only when a suggested Rf exists.
    for (QWidget* part : std::initializer_list<QWidget*>{m_table, m_smith, m_rfChart}) {
        part->setEnabled(true);
    }
    m_status->setStyleSheet(QString());
    m_report = AnalyzeStability(*read.inputs);
    ShowReport(*m_report);
}

// The order matters: FillSmithChart clears the chart, so ShowNoise must run after it to lay its
// noise circles and Γopt marker over the fresh chart. Run the other way round, they would be
// wiped.
void StabilityWindow::ShowReport(const StabilityReport& report) {
    QString status = QStringLiteral("f = %1, Ro = %2")
                         .arg(Q(Quantity(report.inputs.fMHz * 1e6, "Hz")), Q(ResistanceText(report.inputs.z0)));
    if (report.inputs.rfKohm) {
        status += QStringLiteral(", ") + Q(FeedbackText(report.inputs));
    } else {
        status += tr(", senza retroazione");
    }
    m_status->setText(status);

    FillTable(report);
    m_bareVerdict->setText(tr("Senza retroazione: ") + Q(StabilityVerdict(report.bare.figures)));
    if (report.withFeedback) {
        m_feedbackVerdict->setText(tr("Con retroazione: ") + Q(StabilityVerdict(report.withFeedback->figures)));
    } else if (report.feedbackFailed) {
        m_feedbackVerdict->setText(tr("Con retroazione: il transistore con questa retroazione non ha parametri S"));
    } else {
        m_feedbackVerdict->setText(tr("Con retroazione: nessuna retroazione scelta"));
    }
    // Shown always, so the user sees whether feedback was chosen, whether it failed, or what it
    // gives.
    m_feedbackVerdict->setVisible(true);

    m_suggestion->setText(Q(SuggestionText(report.suggestion)));
    const auto& suggested = report.suggestion.suggested;
    m_useRf->setEnabled(suggested.has_value());
    m_useRf->setText(suggested ? tr("Usa Rf = ") + Q(ResistanceText(suggested->rfOhm)) : tr("Nessuna Rf da usare"));

    FillSmithChart(report);
    FillRfChart(report);
    ShowNoise(report);
    ShowBand(report);
}

// Each setter replaces its data and refreshes at once, so the notes and the Smith chart follow the
// new data.
void StabilityWindow::SetNoise(std::optional<stability::NoiseParams> noise) {
    m_noise = noise;
    Refresh();
}

void StabilityWindow::SetBand(std::vector<stability::BandPoint> band) {
    m_band = std::move(band);
    Refresh();
}

// The noise parameters belong to the bare transistor, so with Rf chosen only a note is shown and
// no circle is drawn. Without Rf, one circle is drawn for each step in kNoiseCircleSteps above
// NFmin. A step for which NoiseCircle returns nothing draws no circle. The noise figure at ΓMS is
// left empty when ΓMS does not exist.
void StabilityWindow::ShowNoise(const StabilityReport& report) {
    m_noiseNote->setVisible(m_noise.has_value());
    if (!m_noise) {
        return;
    }
    if (report.inputs.rfKohm) {
        m_noiseNote->setText(
            tr("Rumore: i parametri di rumore sono del transistore senza retroazione; "
               "con Rf cerchi e cifra di rumore non sono mostrati"));
        return;
    }
    const std::optional<rf::Cplx> gammaMS = report.bare.figures.gammaMS;
    const std::optional<double> atMatch = gammaMS ? stability::NoiseFigureDb(*m_noise, *gammaMS) : std::nullopt;
    m_noiseNote->setText(tr("Rumore: NFmin = %1 dB; NF con la sorgente ΓMS = %2 dB")
                             .arg(Q(Fixed(m_noise->nfMinDb, 2)), Q(Fixed(atMatch, 2))));
    for (const double step : stability::kNoiseCircleStepsDb) {
        const double nf = m_noise->nfMinDb + step;
        if (const auto circle = stability::NoiseCircle(*m_noise, nf)) {
            m_smith->AddCircle(circle->center, circle->radius, kNoiseColour, SmithChart::Shade::kNone,
                               QStringLiteral("NF = %1 dB").arg(Q(Fixed(nf, 2))));
        }
    }
    m_smith->AddMarker(m_noise->gammaOpt, QStringLiteral("Γopt"), kNoiseColour);
}

// μ is analysed over the file's band for the device with the chosen feedback. A range whose two
// ends are equal is a single frequency and is printed once rather than as "f – f".
void StabilityWindow::ShowBand(const StabilityReport& report) {
    m_bandNote->setVisible(!m_band.empty());
    if (m_band.empty()) {
        return;
    }
    const stability::BandStability band = stability::AnalyzeBand(m_band, BandFeedback(report), report.inputs.z0);
    const auto frequency = [](double fMHz) { return Q(Quantity(fMHz * 1e6, "Hz")); };
    QString text = tr("Banda del file: μ minimo %1 a %2; ").arg(Q(Fixed(band.minMu, 4)), frequency(band.atMHz));
    if (band.unstableRangesMHz.empty()) {
        text += tr("stabile incondizionatamente in tutta la banda");
    } else {
        QStringList ranges;
        for (const auto& [lo, hi] : band.unstableRangesMHz) {
            ranges << (lo == hi ? frequency(lo) : frequency(lo) + QStringLiteral(" – ") + frequency(hi));
        }
        text += tr("potenzialmente instabile (μ ≤ 1) a ") + ranges.join(QStringLiteral(", ")) +
                tr(": può oscillare fuori banda");
    }
    m_bandNote->setText(text);
}

// Items are created again on every refresh; when no feedback device exists, each row of column 1
// shows a dash.
void StabilityWindow::FillTable(const StabilityReport& report) {
    const QString withHeader =
        report.inputs.rfKohm ? tr("Con ") + Q(FeedbackText(report.inputs)) : tr("Con retroazione");
    m_table->setHorizontalHeaderLabels({tr("Senza retroazione"), withHeader});
    for (int i = 0; i < static_cast<int>(std::size(kRows)); ++i) {
        const Row& row = kRows[i];
        m_table->setItem(i, 0, new QTableWidgetItem(row.text(report.bare)));
        m_table->setItem(
            i, 1, new QTableWidgetItem(report.withFeedback ? row.text(*report.withFeedback) : QStringLiteral("—")));
    }
    // Wide enough for every header and figure: the splitter may not squeeze a column until it cuts them.
    // The columns share the width equally, so each gets the widest one's.
    int widest = 0;
    // In stretch mode the columns share the width equally, so each needs as much as the widest.
    // For example, with widths of 90 and 130 the table needs 2 × 130 plus the row header, the
    // frame on both sides and a scroll bar.
    for (int column = 0; column < m_table->columnCount(); ++column) {
        widest = std::max({widest, m_table->horizontalHeader()->sectionSizeHint(column),
                           static_cast<QAbstractItemView*>(m_table)->sizeHintForColumn(column)});
    }
    m_table->setMinimumWidth(std::max(
        kTableMinimumWidth, m_table->verticalHeader()->sizeHint().width() + 2 * m_table->frameWidth() +
                                m_table->verticalScrollBar()->sizeHint().width() + m_table->columnCount() * widest));
}

// The chart shows the device that the report's Chosen() returns. The source and load regions go
// first, then the available-gain circles, then the ΓMS and ΓML markers where those exist.
void StabilityWindow::FillSmithChart(const StabilityReport& report) {
    const DeviceStability& device = report.Chosen();
    m_smith->Clear();
    m_smith->SetReference(report.inputs.z0);
    AddRegion(*m_smith, device.source, kSourceColour, tr("stabilità sorgente (ΓS)"));
    AddRegion(*m_smith, device.load, kLoadColour, tr("stabilità carico (ΓL)"));
    for (const GainCircle& gain : device.gainCircles) {
        m_smith->AddCircle(gain.circle.center, gain.circle.radius, kGainColour, SmithChart::Shade::kNone,
                           QStringLiteral("Ga = %1 dB").arg(Q(Fixed(gain.gainDb, 2))));
    }
    if (device.figures.gammaMS) {
        m_smith->AddMarker(*device.figures.gammaMS, QStringLiteral("ΓMS"), kMatchColour);
    }
    if (device.figures.gammaML) {
        m_smith->AddMarker(*device.figures.gammaML, QStringLiteral("ΓML"), kMatchColour);
    }
}

// A new chart is built on every refresh and swapped in at the end. The sweep covers the
// transistor's S-parameters with Rf added, independent of the feedback typed in the fields.
void StabilityWindow::FillRfChart(const StabilityReport& report) {
    auto* chart = new QChart;
    chart->setTitle(tr("μ e MAG con Rf aggiunta al transistore"));
    const std::vector<stability::FeedbackPoint> sweep =
        stability::FeedbackSweep(report.inputs.s, report.inputs.z0, kSweepPoints);

    auto* mu = new QLineSeries;
    mu->setName(QStringLiteral("μ = min(μ, μ′)"));
    // The μ range starts at 0.9 to 1.1, so the axis always spans the line μ = 1 even when every
    // swept μ lies on one side of it.
    double muLow = 0.9;
    double muHigh = 1.1;
    std::vector<QLineSeries*> magRuns;
    double magLow = 0;
    double magHigh = 1;
    bool anyMag = false;
    for (const stability::FeedbackPoint& p : sweep) {
        // A point enters the μ curve only when both μ and μ′ exist, and plots the smaller of the
        // two, the one that limits stability.
        if (p.mu && p.muPrime) {
            const double value = std::fmin(*p.mu, *p.muPrime);
            mu->append(p.rfOhm, value);
            muLow = std::fmin(muLow, value);
            muHigh = std::fmax(muHigh, value);
        }
        const std::optional<double> magDb = Db(p.MAG);
        // A gap in MAG pushes a null entry that ends the current run, so the next valid point
        // starts a new series and no line bridges the gap. For example, MAG valid at points 1 to
        // 3, missing at 4 and valid at 5 to 6 gives [run A, null, run B].
        if (!magDb) {
            magRuns.push_back(nullptr);
            continue;
        }
        if (magRuns.empty() || magRuns.back() == nullptr) {
            magRuns.push_back(new QLineSeries);
        }
        magRuns.back()->append(p.rfOhm, *magDb);
        // The first valid MAG sets both ends directly, so the starting 0 and 1 never bound a real
        // range. With no MAG at all they stay, giving an axis from −1 to 2 dB.
        magLow = anyMag ? std::fmin(magLow, *magDb) : *magDb;
        magHigh = anyMag ? std::fmax(magHigh, *magDb) : *magDb;
        anyMag = true;
    }
    // A large μ far from the edge says nothing more; keep 1 readable.
    muLow = std::fmax(muLow, -1.0);
    muHigh = std::fmin(muHigh, 3.0);

    QLogValueAxis* rfAxis = AddLogAxis(*chart, Qt::AlignBottom, stability::kRfMinOhm, stability::kRfMaxOhm,
                                       QStringLiteral("Rf [ohm]"), TickNumbers::Prefixed);
    QValueAxis* muAxis = AddRoundAxis(*chart, Qt::AlignLeft, muLow, muHigh, QStringLiteral("μ"));
    // One dB of margin around the floor and ceiling keeps the MAG curve off the chart's edges.
    QValueAxis* magAxis = AddRoundAxis(*chart, Qt::AlignRight, std::floor(magLow) - 1, std::ceil(magHigh) + 1,
                                       QStringLiteral("MAG [dB]"));

    // Every series shares the logarithmic Rf axis and takes either the μ axis or the MAG axis for
    // y.
    const auto attach = [&](QAbstractSeries* series, QAbstractAxis* y) {
        chart->addSeries(series);
        series->attachAxis(rfAxis);
        series->attachAxis(y);
    };
    // The stable spans, shaded over the whole height.
    bool firstShade = true;
    // Each stable Rf span is shaded from muLow to muHigh, the whole height of the μ axis. Only the
    // first shade keeps its legend marker, so several spans show one legend entry.
    for (const auto& [lo, hi] : report.suggestion.stableRangesOhm) {
        // An area series does not own its edges: parented to it, they go with the chart.
        auto* area = new QAreaSeries;
        auto* upper = new QLineSeries(area);
        auto* lower = new QLineSeries(area);
        upper->append({{lo, muHigh}, {hi, muHigh}});
        lower->append({{lo, muLow}, {hi, muLow}});
        area->setUpperSeries(upper);
        area->setLowerSeries(lower);
        area->setName(tr("stabile (μ > 1)"));
        area->setBrush(kStableShade);
        area->setPen(Qt::NoPen);
        attach(area, muAxis);
        if (!firstShade) {
            chart->legend()->markers(area).front()->setVisible(false);
        }
        firstShade = false;
    }
    // The dashed μ = 1 reference runs across the whole Rf range, with no legend entry.
    auto* one = new QLineSeries;
    one->append({{stability::kRfMinOhm, 1.0}, {stability::kRfMaxOhm, 1.0}});
    one->setPen(QPen(Qt::gray, 1, Qt::DashLine));
    attach(one, muAxis);
    chart->legend()->markers(one).front()->setVisible(false);
    mu->setPen(QPen(kSourceColour, 2));
    attach(mu, muAxis);
    bool firstMag = true;
    // The MAG runs are one curve split at its gaps, so only the first keeps its legend marker.
    for (QLineSeries* run : magRuns) {
        if (run == nullptr) {
            continue;
        }
        run->setName(QStringLiteral("MAG [dB]"));
        run->setPen(QPen(kMatchColour, 2));
        attach(run, magAxis);
        if (!firstMag) {
            chart->legend()->markers(run).front()->setVisible(false);
        }
        firstMag = false;
    }
    // The suggested Rf is marked on the μ curve at the smaller of its μ and μ′.
    if (const auto& s = report.suggestion.suggested) {
        auto* mark = new QScatterSeries;
        mark->setName(tr("Rf consigliata ") + Q(ResistanceText(s->rfOhm)));
        mark->setMarkerSize(11);
        mark->setColor(kGainColour);
        mark->append(s->rfOhm, std::fmin(*s->mu, *s->muPrime));
        attach(mark, muAxis);
    }
    chart->legend()->setAlignment(Qt::AlignRight);
    chart->setMargins(QMargins(4, 4, 4, 4));

    // The new chart is set before the old one is deleted, so the view never holds a deleted chart;
    // once replaced, the old chart is no longer owned by the view.
    QChart* old = m_rfChart->chart();
    m_rfChart->setChart(chart);
    delete old;
}

// Selects the Rf feedback option by a click, so it behaves as if the user chose it, and only then
// writes the value into the Rf field. The refresh then reads the fields again, so the window shows
// the report with that Rf.
void StabilityWindow::UseSuggestedRf() {
    if (!m_report || !m_report->suggestion.suggested) {
        return;
    }
    const QString text = Q(RfFieldText(m_report->suggestion.suggested->rfOhm));
    Control<QRadioButton>(m_input, control::kFeedbackRf)->click();
    Control<QLineEdit>(m_input, control::kRf)->setText(text);
    Refresh();
}

}  // namespace adatta::ui
