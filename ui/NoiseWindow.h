#pragma once

#include <array>
#include <optional>

#include "commands/NoiseCommand.h"
#include "ui/AnalysisWindow.h"
#include "ui/AnalysisWindows.h"
#include "ui/SmithGeometry.h"

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace adatta::ui {

class Form1;
class SmithChart;

// "Progetto a basso rumore": the transistor with its feedback at f0 as the fields stand, its noise figure
// and available-gain circles and its stability circles on a Smith chart, a source reflection Γs to place by
// click or drag with what it gives, the goals that place it, and "Progetta", which makes the design for it
// the document's. Typed noise data stand in for, or over, the file's noise block.
class NoiseWindow : public AnalysisWindow {
    Q_OBJECT

public:
    explicit NoiseWindow(const AnalysisContext& context);
    ~NoiseWindow() override;
    NoiseWindow(const NoiseWindow&) = delete;
    NoiseWindow& operator=(const NoiseWindow&) = delete;

    // The transistor, its circles and the message, as last shown.
    [[nodiscard]] const NoiseOutcome& Outcome() const { return m_outcome; }
    // What the cursor's Γs gives; empty without a device or a Γs.
    [[nodiscard]] const std::optional<rf::SourceReadout>& Cursor() const { return m_cursor; }
    // Places the cursor, as a click on the chart does: the goal becomes the chosen Γs.
    Q_SLOT void PlaceCursor(adatta::ui::Cx gammaS);

protected:
    void TakeSettings() override;
    void Update(bool opened) override;

private:
    enum Goal { kGain, kNoise, kTarget, kChosen };

    [[nodiscard]] NoiseRequest Request() const;
    [[nodiscard]] NoiseChoice Choice() const;
    void GoalChosen();
    void TypedEdited();
    void Design();
    // Puts the cursor where the goal says and shows the chart and the readout.
    void ShowGoal();
    void ShowCursor();
    void FillChart();

    Form1* m_input;
    NoiseOutcome m_outcome;
    std::optional<rf::SourceReadout> m_cursor;
    std::optional<rf::Cplx> m_gammaML;  // the conjugate match's load, while the goal is maximum gain
    rf::Cplx m_chosen;                  // the Γs last placed by hand
    QLabel* m_status;
    QLabel* m_device;
    SmithChart* m_smith;
    QButtonGroup* m_goals;
    QLineEdit* m_targetNf;
    // Γs, ΓL, NF, Ga, GT, the input and output VSWR, in the readout's order.
    std::array<QLabel*, 7> m_readout{};
    QLabel* m_verdict;
    QLineEdit* m_nfMin;
    QLineEdit* m_gammaOpt;
    QLineEdit* m_rn;
    QLabel* m_typedNote;
    QPushButton* m_design;
};

}  // namespace adatta::ui
