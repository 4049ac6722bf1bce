#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include <cmath>
#include <vector>

#include "commands/Messages.h"
#include "ui/SmithChart.h"
#include "ui/StabilityWindow.h"
#include "ui/tests/WindowsFixture.h"

namespace adatta::ui {
namespace {

class StabilityWindowTest : public Windows {
protected:
    void SetUp() override {
        Windows::SetUp();
        m_window = std::make_unique<StabilityWindow>(AnalysisContext{m_document, m_say, &Input()});
        m_window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
    }

    QString Shown(const char* name) { return m_window->findChild<QLabel*>(QString::fromLatin1(name))->text(); }
    QTableWidget& Table() { return *m_window->findChild<QTableWidget*>(QStringLiteral("Figures")); }
    QString Cell(int row, int column) { return Table().item(row, column)->text(); }
    QPushButton& UseRf() { return *m_window->findChild<QPushButton*>(QStringLiteral("UseRf")); }
    SmithChart& Smith() { return *m_window->findChild<SmithChart*>(QStringLiteral("SmithChart")); }

    std::unique_ptr<StabilityWindow> m_window;
};

TEST_F(StabilityWindowTest, DefaultsAreStableAndNeedNoFeedback) {
    EXPECT_EQ(m_window->windowTitle(), QStringLiteral("Stabilità e guadagno"));
    EXPECT_EQ(
        Shown("BareVerdict"),
        QStringLiteral("Senza retroazione: Stabile incondizionatamente: l'adattamento coniugato simultaneo esiste"));
    EXPECT_TRUE(Shown("Suggestion").startsWith(QStringLiteral("Nessuna retroazione necessaria")));
    EXPECT_TRUE(Shown("Suggestion").contains(QStringLiteral("Stabile con Rf in: 963")));
    EXPECT_FALSE(UseRf().isEnabled());
    EXPECT_EQ(Table().verticalHeaderItem(3)->text(), QStringLiteral("μ (carico)"));
    EXPECT_EQ(Cell(3, 0), QStringLiteral("1.0533"));
    EXPECT_EQ(Cell(3, 1), QStringLiteral("—"));
    // MAG in dB and linear from the same figure.
    EXPECT_NEAR(10 * std::log10(Cell(6, 0).toDouble()), Cell(5, 0).toDouble(), 0.01);
    ASSERT_EQ(Smith().Markers().size(), 2U);
    EXPECT_EQ(Smith().Markers()[0].label, QStringLiteral("ΓMS"));
    EXPECT_EQ(Smith().Circles().size(), 5U);  // two stability circles, three gain circles
    EXPECT_NE(m_window->findChild<QChartView*>(QStringLiteral("RfChart"))->chart(), nullptr);
}

// The Rf axis spans five decades: a label at each, written with a prefix; the μ and MAG axes at round steps.
TEST_F(StabilityWindowTest, RfChartAxesAreLabelledAtRoundValues) {
    QChart* chart = m_window->findChild<QChartView*>(QStringLiteral("RfChart"))->chart();
    QStringList rf;
    std::vector<QStringList> vertical;
    for (QAbstractAxis* axis : chart->axes()) {
        if (auto* ruler = qobject_cast<QCategoryAxis*>(axis); ruler != nullptr && ruler->isVisible()) {
            (axis->orientation() == Qt::Horizontal ? rf : vertical.emplace_back()) = ruler->categoriesLabels();
        }
    }
    EXPECT_EQ(rf, (QStringList{"10", "100", "1 k", "10 k", "100 k", "1 M"}));
    ASSERT_EQ(vertical.size(), 2U);
    for (const QStringList& labels : vertical) {
        ASSERT_GE(labels.size(), 2) << labels.join(' ').toStdString();
        const double step = labels[1].toDouble() - labels[0].toDouble();
        const double mantissa = step / std::pow(10.0, std::floor(std::log10(step)));
        EXPECT_TRUE(std::fabs(mantissa - 1) < 1e-9 || std::fabs(mantissa - 2) < 1e-9 || std::fabs(mantissa - 5) < 1e-9)
            << labels.join(' ').toStdString();
        for (const QString& label : labels) {
            EXPECT_NEAR(std::remainder(label.toDouble(), step), 0.0, 1e-9 * step) << label.toStdString();
        }
    }
}

TEST_F(StabilityWindowTest, TestValuesGetTheirRfFromTheButtonWithoutRunningAnything) {
    Click(Input(), "Command2");
    m_window->Refresh();
    EXPECT_TRUE(Shown("BareVerdict").contains(QStringLiteral("Potenzialmente instabile")));
    EXPECT_TRUE(Shown("Suggestion").startsWith(QStringLiteral("Rf consigliata: 1.1 kohm")));
    EXPECT_TRUE(Shown("Suggestion").contains(QStringLiteral("10 ohm – 14.4 ohm, 495.7 ohm – 6.084 kohm")))
        << Shown("Suggestion").toStdString();
    EXPECT_EQ(UseRf().text(), QStringLiteral("Usa Rf = 1.1 kohm"));
    // The bare device has no ΓMS, so no markers; the chosen one is still the bare device.
    EXPECT_TRUE(Smith().Markers().empty());

    QTest::mouseClick(&UseRf(), Qt::LeftButton);
    EXPECT_TRUE(Control<QRadioButton>(Input(), "Option1")->isChecked());
    EXPECT_TRUE(Control<QWidget>(Input(), "Text11")->isVisible());
    EXPECT_EQ(Text(Input(), "Text11"), QStringLiteral("1.1"));
    EXPECT_EQ(Results(), nullptr);
    EXPECT_TRUE(m_messages.empty());

    EXPECT_EQ(Table().horizontalHeaderItem(1)->text(), QStringLiteral("Con Rf = 1.1 kohm"));
    EXPECT_EQ(Cell(3, 1), QStringLiteral("1.0501"));
    EXPECT_EQ(Cell(5, 1), QStringLiteral("15.83"));
    EXPECT_TRUE(Shown("FeedbackVerdict").contains(QStringLiteral("Stabile incondizionatamente")));
    EXPECT_EQ(Smith().Markers().size(), 2U);

    // A capacitor in series takes the resistor's place at low frequency: Yf is the element's.
    Click(Input(), "Option3");
    SetText(Input(), "Text18", QStringLiteral("4.7"));
    m_window->Refresh();
    EXPECT_EQ(Table().horizontalHeaderItem(1)->text(), QStringLiteral("Con Rf = 1.1 kohm + Cf = 4.7 pF"));
    // Even in the narrowest window the header is shown whole.
    m_window->resize(m_window->minimumSizeHint());
    QApplication::processEvents();
    EXPECT_GE(Table().horizontalHeader()->sectionSize(1), Table().horizontalHeader()->sectionSizeHint(1));
    ASSERT_TRUE(m_window->Report() && m_window->Report()->yf);
    EXPECT_GT(m_window->Report()->yf->imag(), 0.0);  // capacitive susceptance
    EXPECT_NE(Cell(3, 1), QStringLiteral("1.0501"));
}

// S12 = 0 with the initial values: K is infinite and MAG is GTU,max = 6.02²/((1 − 0.06²)(1 − 0.57²)),
// 17.31 dB, with its gain circles around ΓMS = S11*.
TEST_F(StabilityWindowTest, AUnilateralDeviceShowsItsMaximumGain) {
    SetText(Input(), "Text5", QStringLiteral("0"));
    m_window->Refresh();
    EXPECT_EQ(Cell(0, 0), QStringLiteral("∞"));
    EXPECT_EQ(Cell(5, 0), QStringLiteral("17.31"));
    EXPECT_EQ(Cell(7, 0), QStringLiteral("—"));  // no MSG
    QStringList gains;
    for (const SmithChart::Circle& circle : Smith().Circles()) {
        if (circle.label.startsWith(QStringLiteral("Ga = "))) {
            gains << circle.label;
        }
    }
    EXPECT_EQ(gains, (QStringList{QStringLiteral("Ga = 16.31 dB"), QStringLiteral("Ga = 15.31 dB"),
                                  QStringLiteral("Ga = 14.31 dB")}));
    EXPECT_EQ(Smith().Circles().size(), 3U);  // the stability boundaries are single points
    ASSERT_EQ(Smith().Markers().size(), 2U);
    EXPECT_LT(std::abs(Smith().Markers()[0].gamma - std::polar(0.06, 146.3 * M_PI / 180)), 1e-12);
}

TEST_F(StabilityWindowTest, SaysWhichFieldIsNotValid) {
    SetText(Input(), "Text3", QStringLiteral("6,02"));
    m_window->Refresh();
    EXPECT_FALSE(m_window->Report());
    EXPECT_EQ(Shown("Status"), QString::fromStdString(messages::Invalid(messages::kSubjectS21Mod)));
    EXPECT_FALSE(Table().isEnabled());
    SetText(Input(), "Text3", QStringLiteral("6.02"));
    m_window->Refresh();
    EXPECT_TRUE(m_window->Report());
    EXPECT_TRUE(Table().isEnabled());
    EXPECT_TRUE(Shown("Status").startsWith(QStringLiteral("f = 500 MHz, Ro = 50 ohm")));
}

}  // namespace
}  // namespace adatta::ui

namespace adatta::ui {
namespace {

// Noise data and a band arrive with an imported file; without one the notes stay hidden.
TEST_F(StabilityWindowTest, NoiseAndBandFromAnImportedFile) {
    EXPECT_TRUE(m_window->findChild<QLabel*>(QStringLiteral("NoiseNote"))->isHidden());
    EXPECT_TRUE(m_window->findChild<QLabel*>(QStringLiteral("BandNote"))->isHidden());

    m_window->SetNoise(stability::NoiseParams{1.0, Cx(0.5, 0), 10.0, 50.0});
    EXPECT_TRUE(Shown("NoiseNote").startsWith(QStringLiteral("Rumore: NFmin = 1.00 dB; NF con la sorgente ΓMS = ")));
    EXPECT_EQ(Smith().Circles().size(), 5U + 4U);
    EXPECT_EQ(Smith().Markers().back().label, QStringLiteral("Γopt"));

    const rf::TwoPort unstable{std::polar(0.54054, -99.54 * M_PI / 180), std::polar(0.038417, 52.7 * M_PI / 180),
                               std::polar(15.544, 120.57 * M_PI / 180), std::polar(0.64309, -42.41 * M_PI / 180)};
    m_window->SetBand({{400, unstable}, {500, m_window->Report()->bare.s}});
    EXPECT_TRUE(Shown("BandNote").contains(QStringLiteral("a 400 MHz: può oscillare fuori banda")));

    // With feedback the noise of the bare transistor is not drawn, and the window says so.
    Click(Input(), "Option1");
    m_window->Refresh();
    EXPECT_TRUE(Shown("NoiseNote").contains(QStringLiteral("senza retroazione")));
    EXPECT_EQ(Smith().Markers().size(), 2U);
}

// A series capacitor is taken at each frequency of the band: at 400 MHz 1 pF leaves little of Rf = 1 kohm
// and the BFU520 unstable (μ 0.8635 by hand), where its Yf at 2 GHz would have kept it stable.
TEST_F(StabilityWindowTest, BandTakesTheSeriesElementAtEachFrequency) {
    Click(Input(), "Option3");
    SetText(Input(), "Text11", QStringLiteral("1"));
    SetText(Input(), "Text18", QStringLiteral("1"));
    SetText(Input(), "Text14", QStringLiteral("2000"));
    m_window->Refresh();
    const rf::TwoPort bfu520At400{std::polar(0.54054, -99.54 * M_PI / 180), std::polar(0.038417, 52.7 * M_PI / 180),
                                  std::polar(15.544, 120.57 * M_PI / 180), std::polar(0.64309, -42.41 * M_PI / 180)};
    m_window->SetBand({{400, bfu520At400}});
    EXPECT_TRUE(Shown("BandNote")
                    .startsWith(QStringLiteral("Banda del file: μ minimo 0.8635 a 400 MHz; "
                                               "potenzialmente instabile")))
        << Shown("BandNote").toStdString();
}

}  // namespace
}  // namespace adatta::ui
