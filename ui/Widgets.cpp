/*
 * Holds the widgets and builders that lay out the input window's controls at fixed positions.
 * ColorButton paints a flat button in its own colour and clicks on a plain Return or Enter. Field
 * trims blanks from whatever is pasted, whether by keyboard, context menu or middle click.
 * OptionButton and PictureBox adjust a radio button and a framed drawing. The Add… functions
 * create a named control, give it colours and place it at the rectangle ToPixels gives for its
 * position.
 */
#include "ui/Widgets.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <qdrawutil.h>

#include <limits>

#include "commands/Fields.h"

namespace adatta::ui {

ColorButton::ColorButton(const QString& caption, QColor face, QWidget* parent)
    : QPushButton(caption, parent), m_face(face) {}

QRect ColorButton::CaptionArea() const { return rect().adjusted(5, 5, -5, -5); }

void ColorButton::paintEvent(QPaintEvent* /*event*/) {
    // Drawn flat in the face colour with a raised edge: a style's gradient would wash the colour out.
    const QColor face = m_face.isValid() ? m_face : palette().color(QPalette::Button);
    // A palette built from the face colour gives the raised edge light and dark shades of that
    // same colour.
    const QPalette edge(face);
    const bool down = isDown() || isChecked();
    QPainter painter(this);
    const QBrush fill(face);
    qDrawWinButton(&painter, rect(), edge, down, &fill);

    // The dotted focus rectangle sits 4 pixels inside the edge so the bevel stays whole.
    if (hasFocus()) {
        painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect().adjusted(4, 4, -5, -5));
    }
    QRect area = CaptionArea();
    // A pressed or checked button moves its caption one pixel down and right, the usual look of a
    // sunken button.
    if (down) {
        area.translate(1, 1);
    }
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    painter.drawText(area, Qt::AlignCenter | Qt::TextWordWrap, text());
}

void ColorButton::keyPressEvent(QKeyEvent* event) {
    // The keypad modifier is ignored, so the keypad's Enter counts as plain; Return or Enter with
    // Shift, Ctrl or Alt goes to the base class. A held key clicks only once, and its repeats are
    // still accepted so they do nothing else.
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && plain) {
        if (!event->isAutoRepeat()) {
            animateClick();
        }
        event->accept();
        return;
    }
    QPushButton::keyPressEvent(event);
}

// Strips spaces, tabs, CRs and LFs from both ends only, keeping the blanks inside the text. For
// example, "  12.5\r\n" becomes "12.5", and text made only of blanks becomes empty.
QString TrimPasted(const QString& text) {
    const auto isBlank = [](QChar c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; };
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && isBlank(text[first])) {
        ++first;
    }
    while (last > first && isBlank(text[last - 1])) {
        --last;
    }
    return text.mid(first, last - first);
}

Field::Field(const QString& text, QWidget* parent) : QLineEdit(text, parent) {}

// Pasting into a read-only field does nothing.
void Field::PasteTrimmed(const QString& text) {
    if (!isReadOnly()) {
        insert(TrimPasted(text));
    }
}

void Field::keyPressEvent(QKeyEvent* event) {
    if (event == QKeySequence::Paste) {
        PasteTrimmed(QGuiApplication::clipboard()->text(QClipboard::Clipboard));
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void Field::contextMenuEvent(QContextMenuEvent* event) {
    // The menu deletes itself when closed, since popup returns at once and nothing else keeps it.
    QMenu* menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (QAction* action : menu->actions()) {
        if (action->objectName() == QStringLiteral("edit-paste")) {
            // The standard paste handler is disconnected before the trimming one is connected, so
            // the menu pastes once, trimmed.
            disconnect(action, &QAction::triggered, nullptr, nullptr);
            connect(action, &QAction::triggered, this,
                    [this] { PasteTrimmed(QGuiApplication::clipboard()->text(QClipboard::Clipboard)); });
        }
    }
    menu->popup(event->globalPos());
}

void Field::mouseReleaseEvent(QMouseEvent* event) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    // The middle-button paste from the selection is taken over only where the platform has a
    // selection clipboard; elsewhere the base class handles the release.
    if (event->button() == Qt::MiddleButton && clipboard->supportsSelection()) {
        PasteTrimmed(clipboard->text(QClipboard::Selection));
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

OptionButton::OptionButton(const QString& caption, QColor background, QWidget* parent) : QRadioButton(caption, parent) {
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Window);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, background);
    setPalette(palette);
}

// Any point in the widget counts as a hit, so clicking the coloured background beside the caption
// also selects the option.
bool OptionButton::hitButton(const QPoint& pos) const { return rect().contains(pos); }

PictureBox::PictureBox(art::Drawing picture, QWidget* parent) : QFrame(parent), m_picture(std::move(picture)) {
    setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
}

void PictureBox::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    QPainter painter(this);
    const QRect contents = contentsRect();
    painter.setClipRect(contents);
    // Only what the paint asks for and the frame shows.
    const QRect wanted = event->rect().intersected(contents).translated(-contents.topLeft());
    m_picture.Paint(painter, contents.topLeft(), wanted);
}

FilledRectangle::FilledRectangle(QColor fill, QWidget* parent) : QWidget(parent), m_fill(fill) {}

void FilledRectangle::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.setPen(Qt::black);
    painter.setBrush(m_fill);
    // Shrunk by one pixel on the right and bottom so the outline falls inside the widget.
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
    auto* field = new Field(text, parent);
    field->setObjectName(QString::fromLatin1(name));
    // Lifts QLineEdit's default maximum length so long typed or pasted values are not cut.
    field->setMaxLength(std::numeric_limits<int>::max());
    field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, QColor::fromRgb(kFieldColour));
    field->setPalette(palette);
    field->setGeometry(ToPixels(at));
    return field;
}

QString FieldInitialText(const char* name) { return ToQString(FindField(name).initial); }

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
