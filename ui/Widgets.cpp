#include "ui/Widgets.h"

#include <limits>

#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace adatta::ui {

ColorButton::ColorButton(const QString& caption, QColor face, QWidget* parent)
    : QPushButton(caption, parent), m_face(face) {}

void ColorButton::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    if (m_face.isValid()) {
        option.palette.setColor(QPalette::Button, m_face);
    }
    const QString caption = option.text;
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButtonBevel, option);

    // The style draws a caption on one line only; ours wraps inside the button's contents.
    QRect area = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this).adjusted(1, 1, -1, -1);
    if (option.state & (QStyle::State_Sunken | QStyle::State_On)) {
        area.translate(style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &option, this),
                       style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &option, this));
    }
    painter.setPen(option.palette.color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                                        QPalette::ButtonText));
    painter.drawText(area, Qt::AlignCenter | Qt::TextWordWrap, caption);
}

PictureBox::PictureBox(QPixmap picture, QWidget* parent) : QFrame(parent), m_picture(std::move(picture)) {
    setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
}

void PictureBox::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.setClipRect(contentsRect());
    painter.drawPixmap(contentsRect().topLeft(), m_picture);
}

FilledRectangle::FilledRectangle(QColor fill, QWidget* parent) : QWidget(parent), m_fill(fill) {}

void FilledRectangle::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(Qt::black);
    painter.setBrush(m_fill);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

QLabel* AddCaption(QWidget* parent, const char* name, const QString& caption, Units at,
                   Qt::Alignment alignment) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(alignment | Qt::AlignTop);
    label->setWordWrap(true);
    label->setGeometry(ToPixels(at));
    return label;
}

QLabel* AddValueBox(QWidget* parent, const char* name, QRgb background, Units at) {
    auto* box = new QLabel(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setTextFormat(Qt::PlainText);
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    box->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    box->setAutoFillBackground(true);
    QPalette palette = box->palette();
    palette.setColor(QPalette::Window, QColor::fromRgb(background));
    box->setPalette(palette);
    box->setGeometry(ToPixels(at));
    return box;
}

QLineEdit* AddField(QWidget* parent, const char* name, const QString& text, Units at) {
    auto* field = new QLineEdit(text, parent);
    field->setObjectName(QString::fromLatin1(name));
    field->setMaxLength(std::numeric_limits<int>::max());
    field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, QColor::fromRgb(kFieldColour));
    field->setPalette(palette);
    field->setGeometry(ToPixels(at));
    return field;
}

ColorButton* AddButton(QWidget* parent, const char* name, const QString& caption, QColor face, Units at) {
    auto* button = new ColorButton(caption, face, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(ToPixels(at));
    return button;
}

}  // namespace adatta::ui
