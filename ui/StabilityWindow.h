#pragma once

#include <optional>
#include <vector>

#include "commands/StabilityReport.h"
#include "ui/AnalysisWindow.h"
#include "ui/AnalysisWindows.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QTableWidget;
class QChartView;

namespace adatta::ui {

class Form1;
class SmithChart;

// "Stabilità e guadagno": why a match exists or not, for the transistor in the input window's fields.
// The figures bare and with the chosen feedback side by side, the stability and gain circles on a
// Smith chart, μ and MAG against Rf, and the suggested Rf, which one button writes into the input
// window without running anything. It follows the fields as they are typed, with the imported file's band
// and noise, and closes with a new design, whose fields are new ones.
class StabilityWindow : public AnalysisWindow {
    Q_OBJECT

public:
    explicit StabilityWindow(const AnalysisContext& context);

    [[nodiscard]] bool ClosesWithNewDesign() const override { return true; }

    // The report shown, or nothing while a field is not valid.
    [[nodiscard]] const std::optional<StabilityReport>& Report() const { return m_report; }

    // Reads the input fields again and shows what they give, or which field is not valid. A slot for
    // any signal that says the fields changed.
    Q_SLOT void Refresh();

    // Noise parameters of the bare transistor at the working frequency, from an imported file: noise
    // circles and the noise figure at ΓMS, shown without feedback only. Empty: none known.
    void SetNoise(std::optional<stability::NoiseParams> noise);
    // The imported file's band: μ over it for the device with the chosen feedback. Empty: no file.
    void SetBand(std::vector<stability::BandPoint> band);

protected:
    // The document's transistor file gives the band and, at the typed frequency, the noise.
    void Update(bool opened) override;

private:
    void ShowReport(const StabilityReport& report);
    void FillTable(const StabilityReport& report);
    void FillSmithChart(const StabilityReport& report);
    void FillRfChart(const StabilityReport& report);
    void UseSuggestedRf();
    void ShowNoise(const StabilityReport& report);
    void ShowBand(const StabilityReport& report);

    Form1& m_input;
    std::optional<StabilityReport> m_report;
    std::optional<stability::NoiseParams> m_noise;
    std::vector<stability::BandPoint> m_band;
    QLabel* m_status;
    QTableWidget* m_table;
    QLabel* m_bareVerdict;
    QLabel* m_feedbackVerdict;
    QLabel* m_suggestion;
    QLabel* m_noiseNote;
    QLabel* m_bandNote;
    QPushButton* m_useRf;
    SmithChart* m_smith;
    QCheckBox* m_admittance;
    QChartView* m_rfChart;
};

}  // namespace adatta::ui
