#pragma once

#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <string>
#include <string_view>

#include "commands/DesignDocument.h"
#include "commands/Views.h"
#include "ui/MessageService.h"

class QButtonGroup;

namespace adatta::ui {

class Form2;

// The input window: the transistor's S-parameters, the resistances, the frequency and the feedback
// choice; its Command1 runs the match and opens the results window.
class Form1 : public QWidget, public InputView {
    Q_OBJECT

public:
    Form1(DesignDocument& document, MessageService messages, QWidget* parent = nullptr);
    ~Form1() override;

    void ShowMessage(const std::string& text) override;
    [[nodiscard]] std::string FieldText(std::string_view field) const override;
    [[nodiscard]] bool IsOptionSelected(std::string_view option) const override;
    void DeselectOption(std::string_view option) override;
    void OpenResultsWindow() override;

    // The results window while it is open, otherwise null.
    [[nodiscard]] Form2* ResultsWindow() const;

signals:
    // A field's text or the feedback option has changed, by the user or by the program.
    void InputsEdited();
    // A new results window, before it is first shown.
    void ResultsWindowCreated(QWidget* results);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void FillTestValues();
    // The fields of the feedback element the option button selects.
    void ShowFeedbackFields(const std::string& option);

    DesignDocument& m_document;
    MessageService m_messages;
    QButtonGroup* m_feedbackOptions;
    QPixmap m_fish;
    QPointer<Form2> m_results;
};

}  // namespace adatta::ui
