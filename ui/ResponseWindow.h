#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

#include "commands/DesignDocument.h"
#include "engine/AmplifierNoise.h"
#include "engine/Response.h"
#include "ui/AnalysisWindow.h"
#include "ui/AnalysisWindows.h"
#include "ui/MessageService.h"

class QChart;
class QChartView;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace adatta::ui {

class ElidedLabel;
class SmithChart;

// Asks where to save: returns the chosen path, or an empty text when the user gives up, and sets `chosen`
// to the filter the user picked among `filters`. Tests put their own in place of the dialog.
using SaveFileChooser =
    std::function<QString(QWidget* over, const QString& title, const QString& filters, QString& chosen)>;

// "Risposta in frequenza": the designed amplifier over a band, its bandwidths, its stability, and
// its exports. After a design the curves follow it (the band too if f0 moved); once the inputs change they
// stay, marked as out of date, and cannot be exported. Its band, scale and lines are kept in the document,
// so a design file holds them, and an opened design brings them; the microstrip lines lie on the
// document's board in use.
class ResponseWindow : public AnalysisWindow {
    Q_OBJECT

public:
    explicit ResponseWindow(const AnalysisContext& context);

    void SetSaveFileChooser(SaveFileChooser chooser);

    // The sweep shown, if any; IsStale() tells whether a change since has left it out of date.
    [[nodiscard]] const std::optional<response::Sweep>& Shown() const { return m_sweep; }

    // The amplifier's noise over the sweep, when the transistor's noise is known.
    [[nodiscard]] const std::optional<rf::AmplifierNoiseSweep>& Noise() const { return m_noise; }

    // Shows in the read-out the sweep point nearest to fMHz; what the pointer does over a plot.
    void ShowCursorAt(double fMHz);

    // Sweeps the band in the fields.
    void Recompute();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void TakeSettings() override;
    void Update(bool opened) override;
    void ShowStaleness() override;

private:
    void FillDefaultBand(double f0MHz);
    // Whether the band's ends are the user's: they differ from those the window last filled in, or came
    // from the design file before the window filled any.
    [[nodiscard]] bool BandEdited() const;
    // The document's band, scale and lines into the controls; the band is used at the next design.
    void LoadSettings();
    // The board in use changed: microstrip lines follow it.
    void BoardChanged();
    [[nodiscard]] BandTexts FieldBand() const;
    // The amplifier with the lines chosen, then its sweep; a microstrip line the board cannot make leaves
    // no curves and says why.
    void Rebuild();
    void ClearCurves();
    [[nodiscard]] bool MicrostripChosen() const;
    std::optional<response::SweepPlan> ReadBand();
    void ShowSweep();
    void ShowSmithChart();
    void ShowStatus();
    void ExportCsv();
    void ExportS2p();
    void SaveChart();

    SaveFileChooser m_chooser;

    QLineEdit* m_start = nullptr;
    QLineEdit* m_stop = nullptr;
    QLineEdit* m_points = nullptr;
    QComboBox* m_scale = nullptr;
    QComboBox* m_lines = nullptr;
    QLabel* m_status = nullptr;
    QLabel* m_figures = nullptr;
    ElidedLabel* m_cursor = nullptr;
    QTabWidget* m_tabs = nullptr;
    QChartView* m_gainView = nullptr;
    QChartView* m_stabilityView = nullptr;
    SmithChart* m_smith = nullptr;
    QPushButton* m_exportCsv = nullptr;
    QPushButton* m_exportS2p = nullptr;
    QPushButton* m_saveChart = nullptr;

    std::optional<response::Sweep> m_sweep;
    std::optional<rf::AmplifierNoiseSweep> m_noise;  // at the sweep's frequencies
    std::optional<rf::Amplifier> m_amplifier;
    DesignState m_designShown;
    std::optional<microstrip::Board> m_boardFollowed;  // the document's board in use last followed
    bool m_bandPending = true;                         // the next design takes the document's band, or the default
    QString m_unavailable;                             // why the microstrip response cannot be shown, empty when it can
    QString m_defaultStart;  // the band's ends as last filled in from the design, empty before
    QString m_defaultStop;
};

}  // namespace adatta::ui
