#include "ui/Widgets.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <qdrawutil.h>

#include <limits>

namespace adatta::ui {

ColorButton::ColorButton(const QString& caption, QColor face, QWidget* parent)
    : QPushButton(caption, parent), m_face(face) {}

QRect ColorButton::CaptionArea() const { return rect().adjusted(5, 5, -5, -5); }

void ColorButton::paintEvent(QPaintEvent* /*event*/) {
    // Drawn flat in the face colour with a raised edge: a style's gradient would wash the colour out.
    const QColor face = m_face.isValid() ? m_face : palette().color(QPalette::Button);
    const QPalette edge(face);
    const bool down = isDown() || isChecked();
    QPainter painter(this);
    const QBrush fill(face);
    qDrawWinButton(&painter, rect(), edge, down, &fill);

    if (hasFocus()) {
        painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect().adjusted(4, 4, -5, -5));
    }
    QRect area = CaptionArea();
    if (down) {
        area.translate(1, 1);
    }
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    painter.drawText(area, Qt::AlignCenter | Qt::TextWordWrap, text());
}

OptionButton::OptionButton(const QString& caption, QColor background, QWidget* parent) : QRadioButton(caption, parent) {
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Window);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, background);
    setPalette(palette);
}

bool OptionButton::hitButton(const QPoint& pos) const { return rect().contains(pos); }

PictureBox::PictureBox(QImage picture, QWidget* parent) : QFrame(parent), m_picture(std::move(picture)) {
    setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
}

void PictureBox::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.setClipRect(contentsRect());
    painter.drawImage(contentsRect().topLeft(), m_picture);
}

FilledRectangle::FilledRectangle(QColor fill, QWidget* parent) : QWidget(parent), m_fill(fill) {}

void FilledRectangle::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.setPen(Qt::black);
    painter.setBrush(m_fill);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

QLabel* AddCaption(QWidget* parent, const char* name, const QString& caption, Units at, Qt::Alignment alignment) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(alignment | Qt::AlignTop);
    label->setWordWrap(true);
    label->setGeometry(ToPixels(at));
    return label;
}

void AddCaptions(QWidget* parent, std::initializer_list<CaptionRow> rows) {
    for (const CaptionRow& row : rows) {
        AddCaption(parent, row.name, row.caption, row.at, row.alignment);
    }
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

OptionButton* AddOption(QWidget* parent, const char* name, const QString& caption, QRgb background, Units at) {
    auto* option = new OptionButton(caption, QColor::fromRgb(background), parent);
    option->setObjectName(QString::fromLatin1(name));
    option->setGeometry(ToPixels(at));
    return option;
}

}  // namespace adatta::ui
