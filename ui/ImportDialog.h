#pragma once

#include <QDialog>

#include <optional>

#include "io/Touchstone.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace adatta::ui {

// The points of a Touchstone file with their gain and stability, one of them chosen, or any frequency in
// the file's range typed in.
class ImportDialog : public QDialog {
    Q_OBJECT

public:
    // The point nearest currentMHz starts selected (the first without one).
    ImportDialog(const io::TouchstoneData& data, const QString& fileName, std::optional<double> currentMHz,
                 QWidget* parent = nullptr);

    // The frequency typed or selected, when it is a number inside the file's range.
    [[nodiscard]] std::optional<double> ChosenMHz() const;

private:
    [[nodiscard]] int NearestRow(double fMHz) const;
    void ShowRow(int row);
    void SelectRow(int row);
    void FollowTyped();  // the row nearest the typed frequency selected and in sight
    void Update();

    const io::TouchstoneData& m_data;
    QTableWidget* m_points;
    QLineEdit* m_frequency;
    QLabel* m_status;
    QLabel* m_noise;
    QPushButton* m_ok;
};

}  // namespace adatta::ui
