#pragma once

#include <QColor>
#include <QFrame>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QString>

#include <initializer_list>
#include <string_view>

#include "ui/Look.h"
#include "ui/art/Art.h"

class QLabel;

namespace adatta::ui {

// A push button in a face colour of its own, its caption wrapped over as many lines as it needs.
class ColorButton : public QPushButton {
    Q_OBJECT

public:
    ColorButton(const QString& caption, QColor face, QWidget* parent);

    [[nodiscard]] QColor face() const { return m_face; }
    // Where the caption wraps: inside the edge and the focus frame.
    [[nodiscard]] QRect CaptionArea() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    // Return and keypad Enter press the focused button, as Space does.
    void keyPressEvent(QKeyEvent* event) override;

private:
    QColor m_face;  // invalid: the style's own button colour
};

// A single-line field whose pasted text loses its leading and trailing blanks, tabs and line ends, as
// a value copied from a spreadsheet brings them along.
class Field : public QLineEdit {
    Q_OBJECT

public:
    Field(const QString& text, QWidget* parent);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void PasteTrimmed(const QString& text);
};

// The text without its leading and trailing blanks, tabs and line ends.
[[nodiscard]] QString TrimPasted(const QString& text);

// An option button that answers a click anywhere in its box, not only on its caption.
class OptionButton : public QRadioButton {
    Q_OBJECT

public:
    OptionButton(const QString& caption, QColor background, QWidget* parent);

protected:
    [[nodiscard]] bool hitButton(const QPoint& pos) const override;
};

// A bitmap shown unscaled from the top-left corner inside a sunken border; what does not fit is cut.
class PictureBox : public QFrame {
    Q_OBJECT

public:
    PictureBox(art::Drawing picture, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    art::Drawing m_picture;
};

// An opaque rectangle with a thin outline, drawn behind other controls.
class FilledRectangle : public QWidget {
    Q_OBJECT

public:
    FilledRectangle(QColor fill, QWidget* parent);

    [[nodiscard]] QColor fill() const { return m_fill; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_fill;
};

// Builders: each control gets its window name as objectName, its place in layout units, and the
// parent's font unless told otherwise.

// A plain caption: no border, transparent, text from the top-left, wrapped at word boundaries.
QLabel* AddCaption(QWidget* parent, const char* name, const QString& caption, Units at,
                   Qt::Alignment alignment = Qt::AlignLeft);

// One row of a window's table of plain captions.
struct CaptionRow {
    const char* name;
    QString caption;
    Units at;
    Qt::Alignment alignment = Qt::AlignLeft;
};
void AddCaptions(QWidget* parent, std::initializer_list<CaptionRow> rows);
// A value box: bordered, filled, right-aligned, empty at first.
QLabel* AddValueBox(QWidget* parent, const char* name, QRgb background, Units at);
// A single-line field on the edit colour, text right-aligned, no length limit of its own.
QLineEdit* AddField(QWidget* parent, const char* name, const QString& text, Units at);
// A field's text when its window opens, from the table of the fields.
[[nodiscard]] QString FieldInitialText(const char* name);
ColorButton* AddButton(QWidget* parent, const char* name, const QString& caption, QColor face, Units at);
OptionButton* AddOption(QWidget* parent, const char* name, const QString& caption, QRgb background, Units at);

[[nodiscard]] inline QString ToQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The ohm sign, written directly in place of the symbol face's "W".
inline const QString kOhmUnit = QStringLiteral("[\u03A9]");

}  // namespace adatta::ui
