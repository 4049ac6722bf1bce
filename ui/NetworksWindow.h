#pragma once

#include <QString>

#include <functional>
#include <optional>

#include "commands/NetworksCommand.h"
#include "commands/NetworksReport.h"
#include "ui/AnalysisWindow.h"
#include "ui/AnalysisWindows.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace adatta::ui {

class SmithChart;

// "Reti di adattamento": the matching networks of the design as an engineer builds them. A topology per
// port, the series the parts are bought in, their Q, the Pi and T's loaded Q; each port's elements with
// their exact and bought values, the bill of materials and its CSV, GT as designed and as built, the DC
// check and each network's path on a Smith chart. The choices live in the document, so the response, the
// netlist and the design file follow them; the figures follow each new design.
class NetworksWindow : public AnalysisWindow {
    Q_OBJECT

public:
    explicit NetworksWindow(const AnalysisContext& context);

    // Asks where to save: the chosen path, or an empty text when the user gives up. Tests put their own in
    // place of the dialog.
    using SaveFileChooser = std::function<QString(QWidget* over, const QString& title, const QString& filter)>;
    void SetSaveFileChooser(SaveFileChooser chooser);

    // The networks shown, or none before a design.
    [[nodiscard]] const std::optional<NetworksReport>& Report() const { return m_report; }

    // Writes the bill of materials where the user chooses; whether it was written.
    bool SaveBillOfMaterials();

protected:
    void TakeSettings() override;
    void Update(bool opened) override;

private:
    void ShowChoices(const NetworkChoices& choices);
    // The choices as the controls give them into the document; a Q that is not a positive number is said
    // in the status line and leaves the document as it is.
    void ChoicesEdited();
    void Show();
    void FillElements();
    void FillBom();

    SaveFileChooser m_chooser;
    std::optional<NetworksDesign> m_design;
    std::optional<NetworksReport> m_report;
    QComboBox* m_input;
    QComboBox* m_output;
    QComboBox* m_series;
    QLineEdit* m_qL;
    QLineEdit* m_qC;
    QLineEdit* m_loadedQ;
    QLabel* m_status;
    QTableWidget* m_elements;
    QLabel* m_gain;
    QLabel* m_dc;
    QTableWidget* m_bom;
    QPushButton* m_saveBom;
    SmithChart* m_inputSmith;
    SmithChart* m_outputSmith;
};

}  // namespace adatta::ui
