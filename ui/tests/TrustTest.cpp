/*
 * Tests that the results window marks its figures stale in grey when an input they depend on
 * changes, and fresh again after a new design. The same tests cover keyboard presses of focused
 * buttons and the trimming of pasted text. GreyBoxes compares each value box's text colour with
 * kStaleTextColour and asserts that its background keeps the design or verification colour. The
 * Windows fixture's Match, Click and SetText drive both windows.
 */
#include <QClipboard>
#include <QGuiApplication>
#include <QSignalSpy>

#include <algorithm>
#include <iterator>
#include <set>
#include <string>

#include "WindowsFixture.h"
#include "ui/Look.h"

namespace adatta::ui {
namespace {

using StaleResults = Windows;

// Twelve value boxes of the results window; the last four are also listed as verification boxes.
const char* const kValueBoxes[] = {"Label1",  "Label2",  "Label3",  "Label20", "Label19", "Label28",
                                   "Label37", "Label38", "Label10", "Label11", "Label26", "Label25"};
const char* const kVerificationBoxes[] = {"Label10", "Label11", "Label26", "Label25"};

bool IsGrey(const QWidget& window, const char* box) {
    return Control<QLabel>(window, box)->palette().color(QPalette::WindowText) == QColor::fromRgb(kStaleTextColour);
}

// The boxes shown grey; their backgrounds must never change.
std::set<std::string> GreyBoxes(const QWidget& results) {
    std::set<std::string> grey;
    for (const char* box : kValueBoxes) {
        const QColor background = Control<QLabel>(results, box)->palette().color(QPalette::Window);
        // Converting to std::string makes the search compare text, not pointers.
        const bool verification = std::find(std::begin(kVerificationBoxes), std::end(kVerificationBoxes),
                                            std::string(box)) != std::end(kVerificationBoxes);
        EXPECT_EQ(background, QColor::fromRgb(verification ? kVerificationColour : kDesignColour)) << box;
        if (IsGrey(results, box)) {
            grey.insert(box);
        }
    }
    return grey;
}

const std::set<std::string> kAll(std::begin(kValueBoxes), std::end(kValueBoxes));

// A design shown, every box fresh.
Form2* Designed(Form2* results) {
    // Command1 in the results window runs the design, after which no box may be grey.
    Click(*results, "Command1");
    EXPECT_TRUE(GreyBoxes(*results).empty());
    return results;
}

TEST_F(StaleResults, AnEditedInputGreysEveryBoxUntilTheNextDesign) {
    Form2* results = Match();
    ASSERT_NE(results, nullptr);
    Designed(results);
    const QString zoin = Text(*results, "Label2");

    SetText(Input(), "Text10", "75");
    EXPECT_EQ(GreyBoxes(*results), kAll);
    // Greying changes only the colour; the figure stays as it was.
    EXPECT_EQ(Text(*results, "Label2"), zoin);  // still the old figure, only marked

    Click(*results, "Command1");  // the design alone: the match is still RE = 50's
    EXPECT_TRUE(GreyBoxes(*results).empty());

    Click(Input(), "Option1");
    EXPECT_EQ(GreyBoxes(*results), kAll);
    // A new match alone does not refresh the boxes; only the next design does.
    Match();
    EXPECT_EQ(GreyBoxes(*results), kAll);
    Click(*results, "Command1");
    EXPECT_TRUE(GreyBoxes(*results).empty());
}

TEST_F(StaleResults, ANewMatchGreysTheDesignItReplaces) {
    Form2* results = Match();
    ASSERT_NE(results, nullptr);
    Designed(results);
    Match();
    EXPECT_EQ(GreyBoxes(*results), kAll);

    // A refused press renews nothing.
    SetText(*results, "Text15", "2");
    Click(*results, "Command1");
    EXPECT_EQ(GreyBoxes(*results), kAll);
}

TEST_F(StaleResults, ALineParameterGreysOnlyTheBoxesItFeeds) {
    Form2* results = Match();
    ASSERT_NE(results, nullptr);
    Designed(results);

    // Text16 feeds only Label3, so only that box greys.
    SetText(*results, "Text16", "0.6");
    EXPECT_EQ(GreyBoxes(*results), std::set<std::string>{"Label3"});

    Designed(results);
    const std::set<std::string> stubsAndVerification{"Label1", "Label20", "Label10", "Label11", "Label26", "Label25"};
    // Text13 and Text15 each grey the stub boxes and every verification box, and a fresh design
    // follows each one.
    for (const char* field : {"Text13", "Text15"}) {
        SetText(*results, field, field == std::string("Text13") ? "50" : "0.6");
        EXPECT_EQ(GreyBoxes(*results), stubsAndVerification) << field;
        Designed(results);
    }
}

TEST_F(StaleResults, InputWindowSignalsEveryFieldAndTheOption) {
    QSignalSpy edited(&Input(), &Form1::InputsEdited);
    int expected = 0;
    // Each edited field must emit exactly one InputsEdited signal.
    for (const char* field : {"Text1", "Text2", "Text3", "Text4", "Text5", "Text6", "Text7", "Text8", "Text9", "Text10",
                              "Text11", "Text12", "Text14"}) {
        SetText(Input(), field, "1");
        EXPECT_EQ(edited.count(), ++expected) << field;
    }
    Click(Input(), "Option1");
    // The option may emit more than once; at least one signal is required.
    EXPECT_GT(edited.count(), expected);
}

using Keyboard = Windows;

// Return and keypad Enter press a focused button, in both windows.
TEST_F(Keyboard, ReturnAndEnterPressTheFocusedButton) {
    auto* match = Control<QWidget>(Input(), "Command1");
    Input().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Input()));
    match->setFocus();
    QTest::keyClick(match, Qt::Key_Return);
    // The results window is waited for rather than assumed right after the key press.
    ASSERT_TRUE(QTest::qWaitFor([this] { return Results() != nullptr; }));

    Form2* results = Results();
    auto* design = Control<QWidget>(*results, "Command1");
    results->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(results));
    design->setFocus();
    // Keypad Enter is sent with KeypadModifier, as the keypad key arrives.
    QTest::keyClick(design, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_TRUE(QTest::qWaitFor([results] { return !Text(*results, "Label38").isEmpty(); }));

    auto* reveal = Control<QWidget>(*results, "Command2");
    reveal->setFocus();
    QTest::keyClick(reveal, Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([results] { return Shown(*results, "Label10"); }));
}

using Paste = Windows;

TEST_F(Paste, PastedTextLosesItsOuterBlanksTabsAndLineEnds) {
    auto* field = Control<QLineEdit>(Input(), "Text14");
    Input().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Input()));
    field->setFocus();

    // Leading blank and tab and the trailing CR LF are removed on paste.
    QGuiApplication::clipboard()->setText(QStringLiteral(" \t433.92\r\n"));
    field->selectAll();
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(field->text(), "433.92");

    // Inside the text, at the cursor; blanks within the pasted text stay.
    QGuiApplication::clipboard()->setText(QStringLiteral("\n1 2\t"));
    // Pasting "1 2" at position 3 of "433.92" gives "433" + "1 2" + ".92".
    field->setCursorPosition(3);
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(field->text(), "4331 2.92");

    // Typed blanks are the user's own and stay.
    field->setText(QString());
    // Only pasted text is trimmed; typed blanks are kept.
    QTest::keyClicks(field, " 5 ");
    EXPECT_EQ(field->text(), " 5 ");
}

}  // namespace
}  // namespace adatta::ui
