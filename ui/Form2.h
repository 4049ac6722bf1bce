#pragma once

#include <QWidget>

#include <cstdint>
#include <string>
#include <string_view>

#include "commands/DesignDocument.h"
#include "commands/Views.h"
#include "ui/MessageService.h"

namespace adatta::ui {

// The results window: the line parameters, the designed networks and, on request, the verification.
class Form2 : public QWidget, public ResultsView {
    Q_OBJECT

public:
    Form2(DesignDocument& document, MessageService messages, QWidget* parent = nullptr);
    ~Form2() override;
    Form2(const Form2&) = delete;
    Form2& operator=(const Form2&) = delete;

    void ShowMessage(const std::string& text) override;
    [[nodiscard]] std::string FieldText(std::string_view field) const override;
    void SetCaption(std::string_view label, const std::string& caption) override;
    void SetVisible(std::string_view control, bool visible) override;
    void SetToolTip(std::string_view control, const std::string& text) override;

    // Greys the text of every value box until a press renews it: its inputs have changed.
    void MarkStale();

private:
    void SetStale(std::string_view box, bool stale);

    // The line over the values while the document's design is a design for noise.
    void ShowNoiseDesign();

    DesignDocument& m_document;
    MessageService m_messages;
    std::uint64_t m_subscription = 0;
};

}  // namespace adatta::ui
