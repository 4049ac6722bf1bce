/*
 * Checks how the two windows look once a whole design has run: window captions and sizes, each
 * control's geometry and colour, right alignment of figures, window backgrounds, captions fitting
 * their boxes, and tab order as options change. The Look fixture builds on Windows. Its SetUp
 * keeps the results window that Match() returns and clicks Command1 and then Command2 on it, so
 * every test starts from the same filled-in state. Window() turns a form character into the window
 * to search, which lets the table-driven tests name a control by form and name.
 */
#include <QRadioButton>

#include "WindowsFixture.h"
#include "ui/Widgets.h"

namespace adatta::ui {
namespace {

// After a whole design, so that every control of both windows is on screen.
class Look : public Windows {
protected:
    void SetUp() override {
        // The base setup runs first because Match() and Input() depend on it; if the ASSERT fails,
        // the test body never runs, so the clicks below never use a null pointer.
        Windows::SetUp();
        m_results = Match();
        ASSERT_NE(m_results, nullptr);
        Click(*m_results, "Command1");
        Click(*m_results, "Command2");
    }

    // Only '1' picks the input window; every other character, '2' included, picks the results
    // window.
    QWidget& Window(char form) { return form == '1' ? static_cast<QWidget&>(Input()) : *m_results; }

    // Set in SetUp; the tests dereference it without checking and rely on the ASSERT there.
    Form2* m_results = nullptr;
};

TEST_F(Look, WindowsHaveTheirCaptionsAndClientAreas) {
    EXPECT_EQ(Input().windowTitle(), "Adattamento BJT rappresentato con parametri S");
    // QWidget::size() is the client area, without the frame and title bar.
    EXPECT_EQ(Input().size(), QSize(1253, 611));
    EXPECT_EQ(m_results->windowTitle(), "Trasformatori d'impedenza e Stub");
    EXPECT_EQ(m_results->size(), QSize(1037, 693));
}

TEST_F(Look, ControlsSitWhereTheLayoutPutsThemInTheirColours) {
    struct Row {
        char form;
        const char* name;
        // Compared exactly with geometry(), in coordinates relative to the window that holds the
        // control.
        QRect pixels;
        QRgb colour;  // 0: none of its own
    };
    // Rows with colour 0 still have their geometry checked; Text17 and Text18 must share one
    // rectangle.
    const Row rows[] = {
        {'1', "Text1", {56, 32, 105, 25}, kFieldColour},
        {'1', "Text2", {184, 32, 105, 25}, kFieldColour},
        {'1', "Text3", {56, 64, 105, 25}, kFieldColour},
        {'1', "Text4", {184, 64, 105, 25}, kFieldColour},
        {'1', "Text5", {360, 32, 105, 25}, kFieldColour},
        {'1', "Text6", {488, 32, 105, 25}, kFieldColour},
        {'1', "Text7", {360, 64, 105, 25}, kFieldColour},
        {'1', "Text8", {488, 64, 105, 25}, kFieldColour},
        {'1', "Text10", {672, 32, 105, 25}, kFieldColour},
        {'1', "Text12", {672, 64, 105, 25}, kFieldColour},
        {'1', "Text14", {864, 32, 105, 27}, kFieldColour},
        {'1', "Text9", {272, 104, 113, 25}, kFieldColour},
        {'1', "Text11", {672, 104, 105, 25}, 0},  // hidden without its option
        {'1', "Label9", {80, 96, 177, 41}, 0},
        {'1', "Command1", {864, 72, 129, 73}, kFieldColour},
        {'1', "Command2", {832, 152, 177, 29}, 0},
        {'1', "Option1", {1064, 32, 137, 25}, kWithFeedbackColour},
        {'1', "Option4", {1064, 64, 137, 25}, kWithoutFeedbackColour},
        {'1', "Option2", {1064, 96, 137, 25}, kWithInductorColour},
        {'1', "Option3", {1064, 128, 137, 25}, kWithCapacitorColour},
        {'1', "Text17", {672, 136, 105, 25}, kFieldColour},
        {'1', "Text18", {672, 136, 105, 25}, kFieldColour},
        {'1', "Label42", {648, 144, 17, 17}, 0},
        {'1', "Label45", {784, 144, 41, 17}, 0},
        {'1', "Picture1", {8, 216, 1057, 345}, 0},
        {'2', "Picture1", {8, 8, 985, 409}, 0},
        {'2', "Text13", {872, 424, 113, 25}, kFieldColour},
        {'2', "Text15", {872, 456, 113, 25}, kFieldColour},
        {'2', "Text16", {872, 488, 113, 25}, kFieldColour},
        {'2', "Shape1", {696, 424, 121, 97}, kFieldColour},
        {'2', "Command1", {704, 432, 105, 81}, kDesignColour},
        {'2', "Command2", {464, 576, 121, 49}, kVerificationColour},
        {'2', "Label1", {56, 424, 129, 25}, kDesignColour},
        {'2', "Label2", {56, 464, 129, 25}, kDesignColour},
        {'2', "Label3", {120, 496, 129, 25}, kDesignColour},
        {'2', "Label20", {296, 424, 129, 25}, kDesignColour},
        {'2', "Label19", {296, 464, 129, 25}, kDesignColour},
        {'2', "Label28", {368, 496, 129, 25}, kDesignColour},
        {'2', "Label37", {552, 424, 129, 25}, kDesignColour},
        {'2', "Label38", {552, 464, 129, 25}, kDesignColour},
        {'2', "Label10", {80, 576, 129, 25}, kVerificationColour},
        {'2', "Label11", {296, 576, 129, 25}, kVerificationColour},
        {'2', "Label26", {80, 608, 129, 25}, kVerificationColour},
        {'2', "Label25", {296, 608, 129, 25}, kVerificationColour},
        {'2', "Label41", {616, 632, 201, 49}, 0},
    };
    for (const Row& row : rows) {
        auto* control = Control<QWidget>(Window(row.form), row.name);
        // Gives each failure a label such as "Form1 Text1", so the failing row can be found in the
        // table.
        const std::string where = std::string("Form") + row.form + " " + row.name;
        EXPECT_EQ(control->geometry(), row.pixels) << where;
        if (row.colour != 0) {
            // A corner inside the border, clear of any text.
            const QPoint spot =
                qobject_cast<QRadioButton*>(control) != nullptr ? QPoint(control->width() - 4, 4) : QPoint(5, 5);
            // grab() renders the control, so this checks the painted colour and not only the
            // palette.
            EXPECT_EQ(control->grab().toImage().pixelColor(spot), QColor::fromRgb(row.colour)) << where;
        }
    }
}

// Numbers line up on the right, as in a column of figures.
TEST_F(Look, ValuesAndFieldsAreRightAligned) {
    // These labels are on the results window only; the line-edit loop below covers direct children
    // of both windows, so fields nested in other widgets are not checked.
    for (const char* box : {"Label1", "Label2", "Label3", "Label20", "Label19", "Label28", "Label37", "Label38",
                            "Label10", "Label11", "Label26", "Label25"}) {
        EXPECT_EQ(Control<QLabel>(*m_results, box)->alignment(), Qt::AlignRight | Qt::AlignVCenter) << box;
    }
    for (char form : {'1', '2'}) {
        for (const QLineEdit* field : Window(form).findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly)) {
            EXPECT_EQ(field->alignment(), Qt::AlignRight | Qt::AlignVCenter) << field->objectName().toStdString();
        }
    }
}

// The input window on the window colour, the results window on the button face.
TEST_F(Look, EachWindowHasItsOwnBackground) {
    const QColor window = QApplication::palette().color(QPalette::Window);
    const QColor face = QApplication::palette().color(QPalette::Button);
    // The sample points lie right of every control in the table: Form1's rightmost edge is 1201
    // against x = 1240, and Form2's is 993 against x = 1030.
    EXPECT_EQ(Input().grab().toImage().pixelColor(1240, 300), window);
    EXPECT_EQ(m_results->grab().toImage().pixelColor(1030, 300), face);
    // Also checks that the results window paints its own palette, not just that the pixel happens
    // to match.
    EXPECT_EQ(m_results->palette().color(QPalette::Window), face);
    EXPECT_TRUE(m_results->autoFillBackground());
}

TEST_F(Look, EveryCaptionFitsItsBox) {
    for (char form : {'1', '2'}) {
        for (QWidget* control : Window(form).findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            const std::string where = std::string("Form") + form + " " + control->objectName().toStdString();
            const QFontMetrics metrics(control->font());
            if (const auto* label = qobject_cast<QLabel*>(control)) {
                // Lays out the text with the label's own alignment and wrapping, then requires the
                // result to stay inside contentsRect, which excludes frame and margins.
                const int flags = int(label->alignment()) | (label->wordWrap() ? int(Qt::TextWordWrap) : 0);
                const QRect box = label->contentsRect();
                EXPECT_TRUE(box.contains(metrics.boundingRect(box, flags, label->text()))) << where;
            } else if (const auto* button = qobject_cast<ColorButton*>(control)) {
                // Button captions are measured centred and word-wrapped inside the area that
                // CaptionArea() returns.
                const QRect box = button->CaptionArea();
                EXPECT_TRUE(box.contains(metrics.boundingRect(box, Qt::AlignCenter | Qt::TextWordWrap, button->text())))
                    << where;
            } else if (const auto* option = qobject_cast<QRadioButton*>(control)) {
                // sizeHint is used because it covers the indicator as well as the text.
                EXPECT_LE(option->sizeHint().width(), option->width()) << where;
                EXPECT_LE(option->sizeHint().height(), option->height()) << where;
            }
        }
    }
}

TEST_F(Look, TabVisitsTheControlsInTheirOrder) {
    using Names = std::vector<std::string>;
    // TabWalk starts at the named control, so each expected list begins with that control.
    EXPECT_EQ(TabWalk(*m_results, "Picture1"),
              (Names{"Picture1", "Command1", "Command2", "Text13", "Text15", "Text16"}));

    const Names inputWithoutRf{"Text14", "Text12", "Text10", "Text1", "Text2",    "Text3",    "Text4",  "Text5",
                               "Text6",  "Text7",  "Text8",  "Text9", "Command1", "Command2", "Option4"};
    EXPECT_EQ(TabWalk(Input(), "Text14"), inputWithoutRf);

    Click(Input(), "Option1");
    Names inputWithRf = inputWithoutRf;
    // Index 13 falls between Command1 (12) and Command2 (13), so Text11 is placed between them;
    // the last entry becomes the clicked Option1 in place of Option4.
    inputWithRf.insert(inputWithRf.begin() + 13, "Text11");
    inputWithRf.back() = "Option1";
    EXPECT_EQ(TabWalk(Input(), "Text14"), inputWithRf);

    // A series element's field follows Rf's; its button follows the two first ones.
    for (const auto& [option, field] : {std::pair{"Option2", "Text17"}, std::pair{"Option3", "Text18"}}) {
        Click(Input(), option);
        Names inputWithSeries = inputWithRf;
        // In inputWithRf, index 14 is Command2, so the series field goes after Text11 and before
        // Command2. Each pass starts again from inputWithRf, so only one series field is expected
        // at a time, with the clicked option last.
        inputWithSeries.insert(inputWithSeries.begin() + 14, field);
        inputWithSeries.back() = option;
        EXPECT_EQ(TabWalk(Input(), "Text14"), inputWithSeries) << option;
    }
}

}  // namespace
}  // namespace adatta::ui
