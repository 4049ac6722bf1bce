#pragma once

#include <QLabel>

namespace adatta::ui {

// A one-line readout that never widens its window: it takes the width the layout gives it and shows as
// much of its text as fits, ending in "…", with the whole text as its tooltip when cut. Its setText and
// clear replace QLabel's (called through this type), so a plain label becomes one by its declaration.
class ElidedLabel : public QLabel {
public:
    explicit ElidedLabel(const QString& text = {}, QWidget* parent = nullptr);

    void setText(const QString& text);
    void clear() { setText({}); }
    [[nodiscard]] const QString& FullText() const { return m_full; }

    [[nodiscard]] QSize minimumSizeHint() const override;
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Elide();

    QString m_full;
};

}  // namespace adatta::ui
