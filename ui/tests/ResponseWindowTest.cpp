/*
 * Tests of the response window as a user drives it beside the fixture's input and results windows:
 * a design is made by matching and clicking Command1 in the results form, after which the window's
 * Follow reads the shared document. The window's message sink is replaced by a lambda that
 * collects each text into m_messages, and its save dialog by one that returns m_savePath and, if
 * m_saveFilter is set, the filter the user picks. Each test calls Open before Design, since Design
 * calls Follow on the window Open creates. The tests read the window's widgets and charts by
 * object name and compare them with the sweep the window reports through Shown.
 */
#include <QAreaSeries>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <vector>

#include "commands/NoiseCommand.h"
#include "engine/RecordAmplifier.h"
#include "engine/Stability.h"
#include "io/Touchstone.h"
#include "ui/ElidedLabel.h"
#include "ui/ResponseWindow.h"
#include "ui/SmithChart.h"
#include "ui/tests/WindowsFixture.h"

namespace adatta::ui {
namespace {

// Throws instead of returning null, so a widget missing under the given name ends the test with
// the name in the failure instead of a null dereference.
template <typename T>
T* Find(const QWidget& window, const char* name) {
    T* widget = window.findChild<T*>(QString::fromLatin1(name));
    if (widget == nullptr) {
        throw std::invalid_argument(std::string("no widget ") + name);
    }
    return widget;
}

// Returns the first series with this exact name, cast to a line series; null both when no series
// has the name and when the series found is not a QLineSeries (an area series, for one).
QLineSeries* SeriesNamed(QChartView* view, const QString& name) {
    for (QAbstractSeries* series : view->chart()->series()) {
        if (series->name() == name) {
            return qobject_cast<QLineSeries*>(series);
        }
    }
    return nullptr;
}

// The response window beside the real input and results windows.
class ResponseWindowTest : public Windows {
protected:
    // Precondition: Open has run, because the last step dereferences m_window; ASSERT_NE returns
    // from this helper only, so callers go on after a failed match.
    void Design() {
        Form2* results = Match();
        ASSERT_NE(results, nullptr);
        Click(*results, "Command1");
        m_window->Follow();
    }

    // The context pairs the document with a message sink; every message the window shows is
    // recorded as UTF-8 in m_messages for tests to inspect or clear.
    void Open() {
        m_window = std::make_unique<ResponseWindow>(AnalysisContext{
            m_document, [this](QWidget*, const QString& text) { m_messages.push_back(text.toStdString()); }});
        // When a filter is set it must be among those offered, and writing it back into chosen is
        // how the window learns the format; the returned path is whatever the test put in
        // m_savePath.
        m_window->SetSaveFileChooser([this](QWidget*, const QString&, const QString& filters, QString& chosen) {
            if (!m_saveFilter.isEmpty()) {
                EXPECT_TRUE(filters.contains(m_saveFilter));
                chosen = m_saveFilter;
            }
            return m_savePath;
        });
        // Waiting for exposure leaves the window shown, which the tests that map chart positions
        // to pixels and send pointer events rely on.
        m_window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
    }

    // A readout's whole text, however much of it the window's width shows.
    QString Label(const char* name) {
        auto* label = Find<QLabel>(*m_window, name);
        // Elided readouts may show fewer characters than they hold, so their full text is read;
        // other labels give their text as is.
        auto* elided = dynamic_cast<ElidedLabel*>(label);
        return elided != nullptr ? elided->FullText() : label->text();
    }

    std::unique_ptr<ResponseWindow> m_window;
    QString m_savePath;
    QString m_saveFilter;  // the filter the user picks; empty: the one offered first
};

// With f0 at 500 the default band is 250 to 750 MHz in 401 points, a step of 500/400 = 1.25 MHz,
// so point 200 lies at 250 + 200 × 1.25 = 500, which the Smith chart checks use.
TEST_F(ResponseWindowTest, FollowsTheDesignAndGoesStaleAfterAMatchAlone) {
    Open();
    // Before any design the window shows nothing, its status asks for a complete design, and the
    // CSV export is disabled.
    EXPECT_FALSE(m_window->Shown());
    EXPECT_TRUE(Label("StatusLabel").startsWith(QStringLiteral("Nessun progetto completo")));
    EXPECT_FALSE(Find<QPushButton>(*m_window, "ExportCsvButton")->isEnabled());

    Design();
    ASSERT_TRUE(m_window->Shown());
    EXPECT_EQ(Find<QLineEdit>(*m_window, "StartField")->text(), QStringLiteral("250"));
    EXPECT_EQ(Find<QLineEdit>(*m_window, "StopField")->text(), QStringLiteral("750"));
    EXPECT_EQ(m_window->Shown()->points.size(), 401U);
    EXPECT_EQ(Label("StatusLabel"), QStringLiteral("S del transistor costanti"));
    EXPECT_TRUE(Label("FiguresLabel").startsWith(QStringLiteral("GT(f0) = 18.2")));
    // Flatness is the spread between the highest and lowest GT over every point, printed with six
    // significant digits to match the readout's own formatting.
    double lowest = HUGE_VAL;
    double highest = -HUGE_VAL;
    for (const response::ResponsePoint& p : m_window->Shown()->points) {
        lowest = std::min(lowest, p.gainDb.value());
        highest = std::max(highest, p.gainDb.value());
    }
    EXPECT_TRUE(Label("FiguresLabel")
                    .contains(QStringLiteral("Piattezza di GT su tutta la banda calcolata: %1 dB")
                                  .arg(QString::number(highest - lowest, 'g', 6))))
        << Label("FiguresLabel").toStdString();

    // Each named curve must exist on the gain chart; the f0 series starts at x = 500, the design
    // frequency.
    auto* gain = Find<QChartView>(*m_window, "GainChart");
    for (const QString& name : {QStringLiteral("GT [dB]"), QStringLiteral("|S11| [dB]"), QStringLiteral("|S22| [dB]"),
                                QStringLiteral("f0")}) {
        ASSERT_NE(SeriesNamed(gain, name), nullptr) << name.toStdString();
    }
    EXPECT_EQ(SeriesNamed(gain, QStringLiteral("GT [dB]"))->count(), 401);
    EXPECT_EQ(SeriesNamed(gain, QStringLiteral("f0"))->at(0).x(), 500);
    EXPECT_NE(SeriesNamed(Find<QChartView>(*m_window, "StabilityChart"), QStringLiteral("K")), nullptr);

    // The Smith chart: both reflections over the band, and f0 where the design matches both ports.
    const auto* smith = Find<SmithChart>(*m_window, "SmithChart");
    // Two traces, S11 then S22, one Smith point per sweep point, and two markers taken from the
    // point at f0; both reflections under 0.05 there show the design matches both ports.
    ASSERT_EQ(smith->Traces().size(), 2U);
    EXPECT_EQ(smith->Traces()[0].label, QStringLiteral("S11"));
    EXPECT_EQ(smith->Traces()[1].label, QStringLiteral("S22"));
    EXPECT_EQ(smith->Traces()[0].points.size(), 401U);
    const response::ResponsePoint& atF0 = m_window->Shown()->points[200];
    ASSERT_EQ(atF0.fMHz, 500);
    ASSERT_EQ(smith->Markers().size(), 2U);
    EXPECT_EQ(smith->Markers()[0].gamma, atF0.s.s11);
    EXPECT_EQ(smith->Markers()[1].gamma, atF0.s.s22);
    EXPECT_LT(std::abs(atF0.s.s11), 0.05);
    EXPECT_LT(std::abs(atF0.s.s22), 0.05);

    // A new match alone: the curves stay, marked; the next design brings them back up to date.
    const response::Sweep before = *m_window->Shown();
    // Matching without clicking Command1 leaves no new design, so the window keeps the old curves
    // and flags them as stale.
    Match();
    m_window->Follow();
    EXPECT_TRUE(m_window->IsStale());
    EXPECT_TRUE(Label("StatusLabel").contains(QStringLiteral("Curve non aggiornate")));
    EXPECT_EQ(m_window->Shown()->points.size(), before.points.size());

    // Text14 in the input window carries f0: entering 600 yields a sweep with f0MHz 600 and a band
    // starting at 300, half of f0 as before.
    SetText(Input(), "Text14", QStringLiteral("600"));
    Design();
    EXPECT_FALSE(m_window->IsStale());
    EXPECT_EQ(Find<QLineEdit>(*m_window, "StartField")->text(), QStringLiteral("300"));
    EXPECT_EQ(m_window->Shown()->f0MHz, 600);

    // A band the user set stays through a new f0, and so do the points and the scale.
    SetText(*m_window, "StartField", QStringLiteral("200"));
    SetText(*m_window, "PointsField", QStringLiteral("101"));
    Find<QComboBox>(*m_window, "ScaleBox")->setCurrentIndex(1);
    SetText(Input(), "Text14", QStringLiteral("700"));
    Design();
    EXPECT_EQ(Find<QLineEdit>(*m_window, "StartField")->text(), QStringLiteral("200"));
    EXPECT_EQ(Find<QLineEdit>(*m_window, "StopField")->text(), QStringLiteral("900"));
    EXPECT_EQ(m_window->Shown()->points.size(), 101U);
    EXPECT_EQ(m_window->Shown()->points.front().fMHz, 200);
    EXPECT_EQ(Find<QComboBox>(*m_window, "ScaleBox")->currentIndex(), 1);
    // Back to the band the window gave: it follows f0 again, the user's points and scale kept.
    SetText(*m_window, "StartField", QStringLiteral("300"));
    SetText(Input(), "Text14", QStringLiteral("800"));
    Design();
    EXPECT_EQ(Find<QLineEdit>(*m_window, "StartField")->text(), QStringLiteral("400"));
    EXPECT_EQ(Find<QLineEdit>(*m_window, "StopField")->text(), QStringLiteral("1200"));
    EXPECT_EQ(m_window->Shown()->points.size(), 101U);
}

// Index 1 of the scale box selects the logarithmic axis: 31 points from 100 to 1000 put point 15,
// the middle, at the geometric mean √(100 × 1000) ≈ 316.2 MHz.
TEST_F(ResponseWindowTest, BandFieldsSweepAndRefuseWrongBands) {
    Open();
    Design();
    SetText(*m_window, "StartField", QStringLiteral("100"));
    SetText(*m_window, "StopField", QStringLiteral("1000"));
    SetText(*m_window, "PointsField", QStringLiteral("31"));
    Find<QComboBox>(*m_window, "ScaleBox")->setCurrentIndex(1);
    Click(*m_window, "SweepButton");
    ASSERT_EQ(m_window->Shown()->points.size(), 31U);
    EXPECT_NEAR(m_window->Shown()->points[15].fMHz, std::sqrt(100.0 * 1000.0), 1e-9);
    QChart* chart = Find<QChartView>(*m_window, "GainChart")->chart();
    EXPECT_NE(qobject_cast<QLogValueAxis*>(chart->axes(Qt::Horizontal).front()), nullptr);

    // Five bands each refused: zero start, start above stop, a single point, a comma decimal and a
    // fractional point count; each must produce exactly one message and leave the 31-point sweep
    // in place.
    for (const auto& [start, stop, points] :
         {std::tuple{"0", "10", "5"}, std::tuple{"10", "5", "5"}, std::tuple{"1", "10", "1"},
          std::tuple{"1,5", "10", "5"}, std::tuple{"1", "10", "2.5"}}) {
        // Cleared each round so the size check counts only the message from this band.
        m_messages.clear();
        SetText(*m_window, "StartField", QString::fromLatin1(start));
        SetText(*m_window, "StopField", QString::fromLatin1(stop));
        SetText(*m_window, "PointsField", QString::fromLatin1(points));
        Click(*m_window, "SweepButton");
        ASSERT_EQ(m_messages.size(), 1U) << start << " " << stop << " " << points;
        EXPECT_TRUE(m_messages.front().starts_with("Banda non valida"));
        EXPECT_EQ(m_window->Shown()->points.size(), 31U) << "the last good sweep stays";
    }
}

// A long sweep on a logarithmic axis: labels at round frequencies, and curves of a few points a pixel
// column that still reach the sweep's highest and lowest gain; the readout reads every point.
TEST_F(ResponseWindowTest, LongSweepOnALogarithmicAxis) {
    // 200001 points from 10 to 10000 MHz on the logarithmic scale; the test checks both the
    // drawing and that the readout still indexes the full sweep.
    Open();
    Design();
    SetText(*m_window, "StartField", QStringLiteral("10"));
    SetText(*m_window, "StopField", QStringLiteral("10000"));
    SetText(*m_window, "PointsField", QStringLiteral("200001"));
    Find<QComboBox>(*m_window, "ScaleBox")->setCurrentIndex(1);
    Click(*m_window, "SweepButton");
    const response::Points& points = m_window->Shown()->points;
    ASSERT_EQ(points.size(), 200001U);

    auto* view = Find<QChartView>(*m_window, "GainChart");
    QStringList labels;
    // Only a visible category axis carries the round-frequency labels, so hidden horizontal axes
    // are passed over; with several visible ones the last wins.
    for (QAbstractAxis* axis : view->chart()->axes(Qt::Horizontal)) {
        if (auto* ruler = qobject_cast<QCategoryAxis*>(axis); ruler != nullptr && ruler->isVisible()) {
            labels = ruler->categoriesLabels();
        }
    }
    EXPECT_TRUE(labels.contains(QStringLiteral("10")) && labels.contains(QStringLiteral("100")) &&
                labels.contains(QStringLiteral("1000")) && labels.contains(QStringLiteral("10000")))
        << labels.join(' ').toStdString();

    const QLineSeries* gt = SeriesNamed(view, QStringLiteral("GT [dB]"));
    ASSERT_NE(gt, nullptr);
    // The drawn GT curve holds at most four points per pixel column of the primary screen's
    // virtual width, plus two, far fewer than the 200001 computed.
    EXPECT_LE(gt->count(), 4 * QGuiApplication::primaryScreen()->virtualSize().width() + 2);
    double lowest = HUGE_VAL;
    double highest = -HUGE_VAL;
    for (const response::ResponsePoint& p : points) {
        lowest = std::min(lowest, p.gainDb.value());
        highest = std::max(highest, p.gainDb.value());
    }
    double drawnLowest = HUGE_VAL;
    double drawnHighest = -HUGE_VAL;
    for (const QPointF& p : gt->points()) {
        drawnLowest = std::min(drawnLowest, p.y());
        drawnHighest = std::max(drawnHighest, p.y());
    }
    // Exact equality proves the thinned curve keeps the sweep's true extremes, not values averaged
    // or interpolated between points.
    EXPECT_EQ(drawnLowest, lowest);
    EXPECT_EQ(drawnHighest, highest);

    // Point 123457 is an arbitrary interior index; the readout must name that point's frequency
    // formatted like the window's 'g' 6 output.
    m_window->ShowCursorAt(points[123457].fMHz);
    EXPECT_TRUE(Label("CursorLabel").startsWith(QStringLiteral("f = %1 MHz").arg(points[123457].fMHz, 0, 'g', 6)));
}

TEST_F(ResponseWindowTest, CursorReadsTheNearestPoint) {
    Open();
    Design();
    // With points every 1.25 MHz, 500.6 is 0.6 from 500 and 0.65 from 501.25, so the cursor reads
    // 500; a frequency far beyond the band reads the last point, 750.
    m_window->ShowCursorAt(500.6);
    EXPECT_TRUE(Label("CursorLabel").startsWith(QStringLiteral("f = 500 MHz   GT = 18.2")))
        << Label("CursorLabel").toStdString();
    m_window->ShowCursorAt(1e9);
    EXPECT_TRUE(Label("CursorLabel").startsWith(QStringLiteral("f = 750 MHz")));

    // Return loss, -20 log10 |S|, as read off the sweep: at f0 a match too good for its digits to mean anything.
    const response::ResponsePoint& first = m_window->Shown()->points.front();
    // The expected return losses are computed from the first point's S11 and S22 with the same
    // six-digit formatting; 250 is that point's frequency.
    m_window->ShowCursorAt(250);
    EXPECT_TRUE(Label("CursorLabel")
                    .contains(QStringLiteral("RL ingresso = %1 dB   RL uscita = %2 dB")
                                  .arg(QString::number(-20 * std::log10(std::abs(first.s.s11)), 'g', 6),
                                       QString::number(-20 * std::log10(std::abs(first.s.s22)), 'g', 6))))
        << Label("CursorLabel").toStdString();
    // At f0 the reflections are so small that −20 log10 |S| would exceed 100 dB, and the readout
    // caps what it states at "> 100 dB".
    m_window->ShowCursorAt(500);
    EXPECT_TRUE(Label("CursorLabel").contains(QStringLiteral("RL ingresso > 100 dB   RL uscita > 100 dB")))
        << Label("CursorLabel").toStdString();

    // The pointer over the middle of the plot reads a point near the middle of the band.
    auto* view = Find<QChartView>(*m_window, "GainChart");
    // The chart position of (500, 0) on the first series is mapped through the scene into view
    // coordinates, and a move event there is sent to the viewport, as a real pointer would.
    const QPointF middle = view->chart()->mapToPosition(QPointF(500, 0), view->chart()->series().front());
    const QPointF at = view->mapFromScene(view->chart()->mapToScene(middle));
    QMouseEvent move(QEvent::MouseMove, at, view->viewport()->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &move);
    EXPECT_TRUE(Label("CursorLabel").startsWith(QStringLiteral("f = 50"))) << Label("CursorLabel").toStdString();

    // What the pointer read goes with the curves it read: a new design, Nuovo.
    const QString hint = QStringLiteral("Porta il puntatore su un grafico per leggerne i valori.");
    // A new design replaces the curves the cursor read, so the readout falls back to the hint;
    // replacing the document with empty inputs and following leaves it empty.
    SetText(Input(), "Text14", QStringLiteral("600"));
    Design();
    EXPECT_EQ(Label("CursorLabel"), hint);
    m_window->ShowCursorAt(600);
    m_document.Replace(DesignInputs{}, BoardTexts{}, ResponseSettings{});
    m_window->Follow();
    EXPECT_TRUE(Label("CursorLabel").isEmpty()) << Label("CursorLabel").toStdString();
}

TEST_F(ResponseWindowTest, ExportsCsvPngAndSvg) {
    Open();
    Design();
    // The temporary directory removes the exported files when the test ends.
    QTemporaryDir dir;
    m_savePath = dir.filePath(QStringLiteral("sweep.csv"));
    Click(*m_window, "ExportCsvButton");
    QFile csv(m_savePath);
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    // The CSV opens with the status as a '#' comment, then the column header, then one row per
    // point starting at the band's first frequency, 250.
    const QList<QByteArray> lines = csv.readAll().split('\n');
    EXPECT_EQ(lines.at(0), QByteArray("# S del transistor costanti"));
    EXPECT_EQ(lines.at(1), QByteArray("f_MHz,GT_dB,S11_dB,S22_dB,K,mu,GammaIn_mag,GammaOut_mag"));
    EXPECT_TRUE(lines.at(2).startsWith("250,"));

    // The format comes from the chosen name: a .png path must load as an image and a .svg path
    // must contain an svg element.
    m_savePath = dir.filePath(QStringLiteral("plot.png"));
    Click(*m_window, "SaveChartButton");
    EXPECT_FALSE(QImage(m_savePath).isNull());

    m_savePath = dir.filePath(QStringLiteral("plot.svg"));
    Click(*m_window, "SaveChartButton");
    QFile svg(m_savePath);
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    EXPECT_TRUE(svg.readAll().contains("<svg"));

    // A name without an extension takes the chosen format's.
    m_savePath = dir.filePath(QStringLiteral("bare"));
    m_saveFilter = QStringLiteral("Disegno SVG (*.svg)");
    Click(*m_window, "SaveChartButton");
    QFile bareSvg(dir.filePath(QStringLiteral("bare.svg")));
    ASSERT_TRUE(bareSvg.open(QIODevice::ReadOnly));
    EXPECT_TRUE(bareSvg.readAll().contains("<svg"));
    m_saveFilter.clear();
    Click(*m_window, "SaveChartButton");
    EXPECT_FALSE(QImage(dir.filePath(QStringLiteral("bare.png"))).isNull());

    // The last message is still one from before the exports, showing that none of the successful
    // saves sent a message.
    EXPECT_TRUE(m_messages.back().rfind("Yf non esiste", 0) == 0) << "no message from the exports";
    // Saving into a directory that does not exist must fail with a write-error message.
    m_savePath = dir.filePath(QStringLiteral("missing/plot.png"));
    Click(*m_window, "SaveChartButton");
    EXPECT_TRUE(m_messages.back().starts_with("Impossibile scrivere il file"));
}

// With noise data the amplifier's noise figure is a curve, a readout and a CSV column; on ideal lines, which are
// lossless, it is at f0 the transistor's NF at the conjugate match's Γs:
// F = Fmin + 4 rn |Γs − Γopt|² / ((1 − |Γs|²) |1 + Γopt|²).
TEST_F(ResponseWindowTest, NoiseFigureOverTheBandWithNoiseData) {
    Open();
    Design();
    // Without noise data the window has no noise result and the gain chart no NF curve.
    EXPECT_FALSE(m_window->Noise());
    EXPECT_EQ(SeriesNamed(Find<QChartView>(*m_window, "GainChart"), QStringLiteral("NF [dB]")), nullptr);

    // After SetNoise the test calls Recompute so the sweep is rebuilt with the noise parameters
    // before they are read.
    m_document.SetNoise({"gain", "", "1", "0.5:60", "10"});
    m_window->Recompute();
    ASSERT_TRUE(m_window->Noise());
    const rf::AmplifierNoisePoints& noise = m_window->Noise()->points;
    // One noise point per sweep point, so the two lists can be read side by side.
    ASSERT_EQ(noise.size(), m_window->Shown()->points.size());
    QLineSeries* curve = SeriesNamed(Find<QChartView>(*m_window, "GainChart"), QStringLiteral("NF [dB]"));
    ASSERT_NE(curve, nullptr);
    EXPECT_FALSE(curve->points().isEmpty());

    const DesignState& design = *m_document.Design();
    const auto atF0 = std::find_if(noise.begin(), noise.end(),
                                   [&](const rf::AmplifierNoisePoint& p) { return p.fMHz == design.fMHz; });
    ASSERT_NE(atF0, noise.end());
    // The expected figure uses Fmin = 10^0.1 for 1 dB, rn = 10/50 for the resistance over 50 Ω,
    // Γopt = 0.5∠60° and Γs from the conjugate match of the design's S parameters, converted to dB
    // for the comparison.
    const std::complex<double> gammaS = *stability::Analyze(rf::TypedS(design)).gammaMS;
    const std::complex<double> gammaOpt = std::polar(0.5, 60 * 3.14159265358979 / 180);
    const double f = std::pow(10.0, 0.1) + 4 * (10.0 / 50) * std::norm(gammaS - gammaOpt) /
                                               ((1 - std::norm(gammaS)) * std::norm(1.0 + gammaOpt));
    ASSERT_TRUE(atF0->nfDb);
    EXPECT_NEAR(*atF0->nfDb, 10 * std::log10(f), 1e-6);
    m_window->ShowCursorAt(design.fMHz);
    EXPECT_TRUE(Label("CursorLabel").contains(QStringLiteral("NF = "))) << Label("CursorLabel").toStdString();
    // Typed noise data hold at every frequency, and the chart says so.
    EXPECT_TRUE(Find<QChartView>(*m_window, "GainChart")
                    ->chart()
                    ->title()
                    .contains(QStringLiteral("rumore del transistor costante")));

    QTemporaryDir dir;
    m_savePath = dir.filePath(QStringLiteral("sweep.csv"));
    Click(*m_window, "ExportCsvButton");
    QFile csv(m_savePath);
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    // With noise data the NF_dB column is inserted between mu and GammaIn_mag.
    EXPECT_TRUE(csv.readAll().contains("f_MHz,GT_dB,S11_dB,S22_dB,K,mu,NF_dB,GammaIn_mag,GammaOut_mag\n"));
}

// The charts shade where |Γin| or |Γout| reaches 1 and the readout says it there: nothing for the default
// design's stable transistor; for the test values' transistor (K = 0.95) designed for minimum noise with
// Γopt = 0.45∠75°, stable at f0, the output from 100 MHz (|Γout| = 1.0136, the command line's check).
TEST_F(ResponseWindowTest, MarksWhereASideCouldOscillate) {
    // Collects the names of the shaded area series on a chart; line series are skipped.
    const auto areas = [this](const char* chart) {
        QStringList names;
        for (QAbstractSeries* series : Find<QChartView>(*m_window, chart)->chart()->series()) {
            if (qobject_cast<QAreaSeries*>(series) != nullptr) {
                names << series->name();
            }
        }
        return names;
    };
    // A linear band of 30 points from 100 to 3000 MHz, a step of 2900/29 = 100 MHz, so points fall
    // at 100, 200, … 3000.
    const auto band = [this] {
        SetText(*m_window, "StartField", QStringLiteral("100"));
        SetText(*m_window, "StopField", QStringLiteral("3000"));
        SetText(*m_window, "PointsField", QStringLiteral("30"));
        Click(*m_window, "SweepButton");
    };
    Open();
    Design();
    band();
    // The default design's transistor is stable over the band, so neither chart shades anything
    // and the readout names no oscillation.
    EXPECT_TRUE(areas("GainChart").isEmpty() && areas("StabilityChart").isEmpty());
    EXPECT_FALSE(Label("FiguresLabel").contains(QStringLiteral("oscillare")));

    Click(Input(), "Command2");
    // The input texts are copied into the document before the noise design, which reads them from
    // there.
    m_document.SetInput(ReadInputTexts(Input()));
    NoiseRequest request;
    request.choice.goal = rf::NoiseGoal::MinimumNoise;
    request.typed = rf::NoiseParameters{1.0, std::polar(0.45, 75 * 3.14159265358979 / 180), 12.0, 50.0};
    // The minimum-noise design must succeed before the window follows it.
    ASSERT_TRUE(NoiseDesignCommand(m_document, Input(), request).designed);
    m_window->Follow();
    band();
    const QString output = QStringLiteral("|Γout| ≥ 1 (uscita può oscillare)");
    // Only the output side is shaded, and both charts carry the same single area.
    for (const char* chart : {"GainChart", "StabilityChart"}) {
        EXPECT_EQ(areas(chart), QStringList{output}) << chart;
    }
    // Only the first point, 100 MHz, has |Γout| ≥ 1, so the range reads from 100 to 100.
    EXPECT_TRUE(Label("FiguresLabel").contains(QStringLiteral("uscita da 100 a 100 MHz")))
        << Label("FiguresLabel").toStdString();
    // 110 is nearest the 100 MHz point, where the output is marked; 1000 lies in the stable part
    // of the band.
    m_window->ShowCursorAt(110);
    EXPECT_TRUE(Label("CursorLabel").startsWith(QStringLiteral("f = 100 MHz   ") + output))
        << Label("CursorLabel").toStdString();
    m_window->ShowCursorAt(1000);
    EXPECT_FALSE(Label("CursorLabel").contains(QStringLiteral("oscillare")));
}

// The lines' choice: microstrip on the document's board lowers the gain by the lines' loss, names the board
// in the status line and the exports, follows a new board, and shows nothing when a line cannot be made.
TEST_F(ResponseWindowTest, MicrostripLinesOnTheBoard) {
    Open();
    Design();
    const response::Sweep ideal = *m_window->Shown();
    // Index 0 of the lines box is ideal lines, index 1 microstrip on the document's board.
    auto* lines = Find<QComboBox>(*m_window, "LinesBox");
    EXPECT_EQ(lines->currentText(), QStringLiteral("linee ideali"));
    lines->setCurrentIndex(1);
    EXPECT_EQ(lines->currentText(), QStringLiteral("microstriscia sulla scheda"));
    ASSERT_TRUE(m_window->Shown() && m_window->Shown()->board);
    // The document's board here is the default Board, which the status line describes with εr 4.4,
    // 1.6 mm, 35 µm and tanδ 0.02.
    EXPECT_EQ(*m_window->Shown()->board, microstrip::Board{});
    EXPECT_EQ(Label("StatusLabel"),
              QStringLiteral("Microstriscia su εr 4.4, h 1.6 mm, t 35 µm, tanδ 0.02  ·  S del transistor costanti"));
    ASSERT_TRUE(ideal.figures.gainAtF0Db && m_window->Shown()->figures.gainAtF0Db);
    // The board's losses must lower GT at f0 by more than 0.2 dB and less than 3 dB compared with
    // ideal lines.
    const double drop = *ideal.figures.gainAtF0Db - *m_window->Shown()->figures.gainAtF0Db;
    EXPECT_GT(drop, 0.2);
    EXPECT_LT(drop, 3.0);
    EXPECT_TRUE(Find<QChartView>(*m_window, "GainChart")->chart()->title().contains(QStringLiteral("εr 4.4")));

    QTemporaryDir dir;
    m_savePath = dir.filePath(QStringLiteral("sweep.csv"));
    Click(*m_window, "ExportCsvButton");
    QFile csv(m_savePath);
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    // The CSV spells the board in ASCII (er, um, tand) on its second line, after the status
    // comment.
    EXPECT_EQ(csv.readAll().split('\n').at(1), QByteArray("# Microstriscia su er 4.4, h 1.6 mm, t 35 um, tand 0.02"));

    // A new board in the document reaches the window at the next Follow.
    m_document.UseBoard(microstrip::Board{.er = 2.2, .hMm = 0.787, .tUm = 17, .tand = 0.0009});
    m_window->Follow();
    ASSERT_TRUE(m_window->Shown() && m_window->Shown()->board);
    EXPECT_EQ(m_window->Shown()->board->er, 2.2);
    EXPECT_TRUE(Label("StatusLabel").startsWith(QStringLiteral("Microstriscia su εr 2.2, h 0.787 mm")));

    // On er 128 no strip is as thin as the output transformer's impedance needs.
    m_document.UseBoard(microstrip::Board{.er = 128, .hMm = 1.6, .tUm = 35, .tand = 0.02});
    m_window->Follow();
    EXPECT_FALSE(m_window->Shown());
    EXPECT_TRUE(Label("StatusLabel").contains(QStringLiteral("Risposta in microstriscia non disponibile: la linea")))
        << Label("StatusLabel").toStdString();
    EXPECT_FALSE(Find<QPushButton>(*m_window, "ExportCsvButton")->isEnabled());
    EXPECT_TRUE(Find<QChartView>(*m_window, "GainChart")->chart()->series().isEmpty());

    // Going back to ideal lines gives a sweep again, with the same GT at f0 as the first ideal
    // sweep.
    lines->setCurrentIndex(0);
    ASSERT_TRUE(m_window->Shown());
    EXPECT_FALSE(m_window->Shown()->board);
    EXPECT_EQ(m_window->Shown()->figures.gainAtF0Db, ideal.figures.gainAtF0Db);
    EXPECT_EQ(Label("StatusLabel"), QStringLiteral("S del transistor costanti"));
}

// With an imported file the band is the file's, the transistor follows it, and the S2P export reads back.
TEST_F(ResponseWindowTest, ImportedTransistorSetsTheBandAndExportsS2p) {
    // The transistor comes from a Touchstone file in the test data directory and is set before
    // Open, so the first design already uses it.
    io::Result<io::TouchstoneData> data =
        io::ReadTouchstoneFile(std::string(ADATTA_IO_TEST_DATA) + "/BFU520_05V0_010mA_NF_SP.s2p");
    ASSERT_TRUE(data.ok());
    m_document.SetTransistor(std::nullopt, std::move(data).value());
    Open();
    Design();
    ASSERT_TRUE(m_window->Shown());
    // The band is taken from the file, 400 to 2000 MHz, and the transistor is no longer held
    // constant across it.
    EXPECT_EQ(Find<QLineEdit>(*m_window, "StartField")->text(), QStringLiteral("400"));
    EXPECT_EQ(Find<QLineEdit>(*m_window, "StopField")->text(), QStringLiteral("2000"));
    EXPECT_FALSE(m_window->Shown()->transistorHeldConstant);
    EXPECT_FALSE(Label("StatusLabel").contains(QStringLiteral("costanti")));

    // A band reaching beyond the file is cut to it, and the boxes and a message say to what.
    SetText(*m_window, "StartField", QStringLiteral("100"));
    SetText(*m_window, "StopField", QStringLiteral("3000"));
    m_messages.clear();
    // A requested 100 to 3000 is clipped to the file's 400 to 2000; the fields are rewritten and
    // one message gives the band actually computed.
    m_window->Recompute();
    EXPECT_EQ(m_window->Shown()->points.front().fMHz, 400.0);
    EXPECT_EQ(m_window->Shown()->points.back().fMHz, 2000.0);
    EXPECT_EQ(Find<QLineEdit>(*m_window, "StartField")->text(), QStringLiteral("400"));
    EXPECT_EQ(Find<QLineEdit>(*m_window, "StopField")->text(), QStringLiteral("2000"));
    EXPECT_EQ(m_messages, std::vector<std::string>{"La banda richiesta va oltre l'intervallo di frequenze del file del "
                                                   "transistor: la risposta è calcolata da 400 a 2000 MHz."});
    m_messages.clear();
    // A band within the file's range is computed without any message.
    SetText(*m_window, "StopField", QStringLiteral("1000"));
    m_window->Recompute();
    EXPECT_TRUE(m_messages.empty());

    QTemporaryDir dir;
    m_savePath = dir.filePath(QStringLiteral("amplifier.s2p"));
    auto* exportS2p = Find<QPushButton>(*m_window, "ExportS2pButton");
    ASSERT_TRUE(exportS2p->isEnabled());
    Click(*m_window, "ExportS2pButton");
    // The S2P export must read back as a version 1 Touchstone file with one point per sweep point.
    const io::Result<io::TouchstoneData> back = io::ReadTouchstoneFile(m_savePath.toStdString());
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(back->version, 1);
    const response::Sweep& sweep = *m_window->Shown();
    ASSERT_EQ(back->points.size(), sweep.points.size());
    // Every 40th point is checked, comparing S21's real part and S11's imaginary part within
    // EXPECT_DOUBLE_EQ's four-ulp tolerance.
    for (std::size_t i = 0; i < sweep.points.size(); i += 40) {
        EXPECT_DOUBLE_EQ(back->points[i].s.s21.real(), sweep.points[i].s.s21.real()) << i;
        EXPECT_DOUBLE_EQ(back->points[i].s.s11.imag(), sweep.points[i].s.s11.imag()) << i;
    }
}

}  // namespace
}  // namespace adatta::ui
