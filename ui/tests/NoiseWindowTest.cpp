#include <QButtonGroup>
#include <QPushButton>
#include <QRadioButton>

#include <cmath>
#include <complex>
#include <stdexcept>
#include <string>

#include "commands/NoiseCommand.h"
#include "engine/Stability.h"
#include "ui/NoiseWindow.h"
#include "ui/SmithChart.h"
#include "ui/tests/WindowsFixture.h"

namespace adatta::ui {
namespace {

using Cplx = std::complex<double>;

Cplx Polar(double magnitude, double degrees) { return std::polar(magnitude, degrees * 3.14159265358979 / 180.0); }

class NoiseWindowTest : public Windows {
protected:
    // The window's parts lie in groups and a splitter: found at any depth.
    template <typename T>
    T* Find(const char* name) {
        T* part = m_window->findChild<T*>(QString::fromLatin1(name));
        if (part == nullptr) {
            throw std::invalid_argument(std::string("no part ") + name);
        }
        return part;
    }
    void Press(const char* name) { QTest::mouseClick(Find<QAbstractButton>(name), Qt::LeftButton); }

    void Open() {
        m_window = std::make_unique<NoiseWindow>(AnalysisContext{m_document, m_say, &Input()});
        m_window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
    }
    // The input window's fields as the document has them, as the input window passes them on.
    void TestValues() {
        Click(Input(), "Command2");
        m_document.SetInput(ReadInputTexts(Input()));
    }
    // Typed noise data, as the group's three fields take them.
    void Type(const char* nfMin, const char* gammaOpt, const char* rn) {
        const std::pair<const char*, const char*> fields[] = {{"NfMin", nfMin}, {"GammaOpt", gammaOpt}, {"Rn", rn}};
        for (const auto& [name, text] : fields) {
            auto* edit = Find<QLineEdit>(name);
            edit->setText(QString::fromLatin1(text));
            Q_EMIT edit->editingFinished();
        }
    }
    QString Shown(const char* name) {
        auto* edit = m_window->findChild<QLineEdit*>(QString::fromLatin1(name));
        return edit != nullptr ? edit->text() : Find<QLabel>(name)->text();
    }
    double Number(const char* name) { return Shown(name).split(' ').front().toDouble(); }
    SmithChart& Smith() { return *Find<SmithChart>("NoiseSmith"); }

    std::unique_ptr<NoiseWindow> m_window;
};

TEST_F(NoiseWindowTest, WithoutNoiseDataSaysTheyAreNeeded) {
    Open();
    EXPECT_EQ(m_window->windowTitle(), QStringLiteral("Progetto a basso rumore"));
    EXPECT_EQ(Shown("Status").toStdString(), messages::kNoiseDataNeeded);
    EXPECT_FALSE(Find<QPushButton>("Design")->isEnabled());
    EXPECT_FALSE(Smith().isEnabled());
    EXPECT_TRUE(Smith().Circles().empty());
    EXPECT_EQ(Shown("NF"), QStringLiteral("—"));
    // Half the data is not data: the group says which is wrong and the window still asks for them.
    Type("1", "", "12");
    EXPECT_TRUE(Shown("TypedNote").startsWith(QStringLiteral("Γopt va scritto")));
    EXPECT_EQ(Shown("Status").toStdString(), messages::kNoiseDataNeeded);
}

// The test values' transistor (K = 0.95, no conjugate match) with Γopt at 0.45∠75°: the minimum-noise goal puts
// the cursor on Γopt, where the load is Γout* with |Γout| = 0.643 and GA = 14.69 dB.
TEST_F(NoiseWindowTest, GoalsPlaceTheCursorAndTheReadoutFollowsIt) {
    TestValues();
    Open();
    Type("1", "0.45:75", "12");
    EXPECT_TRUE(Smith().isEnabled());
    EXPECT_EQ(m_window->Outcome().nfCircles.size(), 5U);
    // Without the conjugate match there is no maximum-gain Γs to show.
    EXPECT_EQ(Shown("NF"), QStringLiteral("—"));
    EXPECT_EQ(Shown("Verdict").toStdString(), messages::kNoMaximumGainSource);

    Press("GoalNoise");
    ASSERT_TRUE(m_window->Cursor());
    EXPECT_NEAR(std::abs(m_window->Cursor()->gammaS - Polar(0.45, 75)), 0.0, 1e-9);
    EXPECT_EQ(Shown("GammaS"), QStringLiteral("0.45 ∠ 75°"));
    EXPECT_EQ(Shown("NF"), QStringLiteral("1.00 dB"));
    EXPECT_NEAR(Number("GA"), 14.69, 5e-3);
    EXPECT_NEAR(std::abs(*m_window->Cursor()->gammaL), 0.643, 5e-4);
    // The output is matched to Γout*; the input, fed from Γopt rather than Γin*, is not:
    // |Γa| = |(Γin − Γs*) / (1 − Γin Γs)| with Γin = S11 + S12 S21 ΓL / (1 − S22 ΓL), |Γin| = 0.483.
    EXPECT_EQ(Shown("OutputVswr"), QStringLiteral("1.00"));
    const rf::TwoPort s = m_window->Outcome().device->s;
    const Cplx gammaS = Polar(0.45, 75);
    const Cplx gammaL = std::conj(s.s22 + s.s12 * s.s21 * gammaS / (1.0 - s.s11 * gammaS));
    const Cplx gammaIn = s.s11 + s.s12 * s.s21 * gammaL / (1.0 - s.s22 * gammaL);
    EXPECT_NEAR(std::abs(gammaIn), 0.483, 5e-4);
    const double mismatch = std::abs((gammaIn - std::conj(gammaS)) / (1.0 - gammaIn * gammaS));
    EXPECT_NEAR(Number("InputVswr"), (1 + mismatch) / (1 - mismatch), 5e-3);
    EXPECT_TRUE(Shown("Verdict").startsWith(QStringLiteral("Stabile")));

    // A target below NFmin has no Γs.
    Find<QLineEdit>("TargetNf")->setText(QStringLiteral("0.5"));
    Press("GoalTarget");
    EXPECT_FALSE(m_window->Cursor());
    EXPECT_EQ(Shown("Verdict").toStdString(), rf::kTargetBelowMinimum);
    // On the 2 dB circle: the readout says 2 dB.
    Find<QLineEdit>("TargetNf")->setText(QStringLiteral("2"));
    Press("GoalTarget");
    EXPECT_EQ(Shown("NF"), QStringLiteral("2.00 dB"));
}

// A click on the chart places Γs there; the noise figure read out is the one the noise parameters give by
// F = Fmin + 4 rn |Γs − Γopt|² / ((1 − |Γs|²) |1 + Γopt|²), away from Γopt.
TEST_F(NoiseWindowTest, AClickPlacesTheCursorAndReadsItsNoiseFigure) {
    Open();
    Type("1.6", "0.62:100", "20");
    const Cplx target = Polar(0.3, -40);
    const PixelPoint pixel = Smith().View().ToPixel(target);
    QTest::mouseClick(&Smith(), Qt::LeftButton, {}, QPoint(int(std::lround(pixel.x)), int(std::lround(pixel.y))));
    EXPECT_TRUE(Find<QRadioButton>("GoalChosen")->isChecked());
    ASSERT_TRUE(m_window->Cursor());
    const Cplx gammaS = m_window->Cursor()->gammaS;
    EXPECT_LT(std::abs(gammaS - target), 0.01);  // within a pixel of the chart

    const Cplx gammaOpt = Polar(0.62, 100);
    const double f = std::pow(10.0, 1.6 / 10) + 4 * (20.0 / 50) * std::norm(gammaS - gammaOpt) /
                                                    ((1 - std::norm(gammaS)) * std::norm(1.0 + gammaOpt));
    EXPECT_NEAR(*m_window->Cursor()->nfDb, 10 * std::log10(f), 1e-9);
    EXPECT_NEAR(Number("NF"), 10 * std::log10(f), 5e-3);
    // The default transistor is unconditionally stable: GA at the chosen Γs against its own formula.
    const rf::TwoPort s = m_window->Outcome().device->s;
    const Cplx gammaOut = s.s22 + s.s12 * s.s21 * gammaS / (1.0 - s.s11 * gammaS);
    const double ga =
        std::norm(s.s21) * (1 - std::norm(gammaS)) / (std::norm(1.0 - s.s11 * gammaS) * (1 - std::norm(gammaOut)));
    EXPECT_NEAR(Number("GA"), 10 * std::log10(ga), 5e-3);
    ASSERT_EQ(Smith().Markers().size(), 3U);  // Γopt, Γs, ΓL
    EXPECT_EQ(Smith().Markers()[1].label, QStringLiteral("Γs"));
}

// "Progetta" with the minimum-noise goal makes the design the document's: its input network presents Γopt.
TEST_F(NoiseWindowTest, DesignMakesTheNoiseDesignTheDocuments) {
    TestValues();
    Open();
    Type("1", "0.45:75", "12");
    Press("GoalNoise");
    const Form2 results(m_document, m_say);
    const auto* note = results.findChild<QLabel*>(QStringLiteral("NoiseDesignNote"));
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->isHidden());
    Press("Design");
    // The results window keeps its values and says whose design is the current one.
    EXPECT_FALSE(note->isHidden());
    EXPECT_EQ(note->text(), QStringLiteral("Il progetto corrente è a basso rumore (minimo rumore): i valori qui sotto "
                                           "sono del progetto a massimo guadagno."));
    const DesignState* design = m_document.Design();
    ASSERT_NE(design, nullptr);
    const Cplx ys{design->YSourceSeen.re, design->YSourceSeen.im};
    const Cplx gammaSeen = (1.0 - ys * design->Ro) / (1.0 + ys * design->Ro);
    EXPECT_NEAR(std::abs(gammaSeen - Polar(0.45, 75)), 0.0, 1e-9);
    EXPECT_EQ(m_document.Noise().goal, "noise");
    EXPECT_EQ(m_document.Noise().gammaOpt, "0.45:75");
    // A match pressed in the input window ends the noise design.
    Click(Input(), "Command1");
    EXPECT_TRUE(note->isHidden());
}

// The maximum-gain goal shows the conjugate match's Γs, and a press there is the input window's own match
// followed by the results window's design, which leaves a completed design with its values shown.
TEST_F(NoiseWindowTest, MaximumGainShowsTheConjugateMatch) {
    Open();
    Type("1", "0.45:75", "12");
    ASSERT_TRUE(m_window->Cursor());
    const stability::Figures figures = stability::Analyze(m_window->Outcome().device->s);
    EXPECT_NEAR(std::abs(m_window->Cursor()->gammaS - *figures.gammaMS), 0.0, 1e-12);
    EXPECT_EQ(Shown("InputVswr"), QStringLiteral("1.00"));
    Press("Design");
    EXPECT_TRUE(m_document.HasAcceptedMatch());
    ASSERT_NE(Results(), nullptr);
    ASSERT_NE(m_document.Design(), nullptr);
    EXPECT_TRUE(m_document.NoiseDesignGoal().empty());
    // The same values as the results window's own press leaves.
    const auto lsIn = [this] { return Results()->findChild<QLabel*>(QStringLiteral("Label1"))->text(); };
    const QString shown = lsIn();
    EXPECT_FALSE(shown.isEmpty());
    Click(*Results(), "Command1");
    EXPECT_EQ(lsIn(), shown);
}

}  // namespace
}  // namespace adatta::ui
