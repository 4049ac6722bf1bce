/*
 * Checks the results window that a match opens. The tests cover its initial texts and visibility,
 * revealing the verification group before any design, that closing discards the window so the next
 * match starts fresh, and that the application ends only once both windows are closed.
 */
#include <QTimer>

#include "WindowsFixture.h"

namespace adatta::ui {
namespace {

using ResultsWindow = Windows;

// All twelve value boxes start with empty text.
constexpr const char* kValueBoxes[] = {"Label1",  "Label2",  "Label3",  "Label20", "Label19", "Label28",
                                       "Label37", "Label38", "Label10", "Label11", "Label26", "Label25"};
// Hidden until Command2 reveals them; Label10, Label11, Label25 and Label26 are also value boxes.
constexpr const char* kVerificationGroup[] = {"Label10", "Label11", "Label21", "Label22", "Label23",
                                              "Label24", "Label25", "Label26", "Label27"};

// The state a results window is created in.
void ExpectInitialState(const QWidget& results) {
    EXPECT_EQ(Text(results, "Text13"), "60");
    EXPECT_EQ(Text(results, "Text15"), "0.547");
    EXPECT_EQ(Text(results, "Text16"), "0.547");
    for (const char* box : kValueBoxes) {
        EXPECT_EQ(Text(results, box), "") << box;
    }
    for (const char* name : {"Label28", "Label32", "Label34"}) {
        EXPECT_FALSE(Shown(results, name)) << name;
    }
    for (const char* name : kVerificationGroup) {
        EXPECT_FALSE(Shown(results, name)) << name;
    }
    // Visible from the start, including the Command2 reveal button.
    for (const char* name : {"Label1", "Label4", "Label38", "Label40", "Label41", "Command2", "Picture1"}) {
        EXPECT_TRUE(Shown(results, name)) << name;
    }
}

TEST_F(ResultsWindow, AnAcceptedMatchOpensItInItsInitialState) {
    Form2* results = Match();
    ASSERT_NE(results, nullptr);
    EXPECT_TRUE(results->isWindow());
    // A top-level, parentless, modeless window, so the input window stays usable beside it.
    EXPECT_EQ(results->parentWidget(), nullptr);
    EXPECT_FALSE(results->isModal());
    ExpectInitialState(*results);
    ASSERT_TRUE(QTest::qWaitForWindowActive(results));
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "Picture1");
}

TEST_F(ResultsWindow, RevealingBeforeAnyDesignShowsTheEmptyVerificationBoxes) {
    Form2* results = Match();
    ASSERT_NE(results, nullptr);

    // Pressed twice, so revealing must show the same result on a repeat press.
    for (int press = 1; press <= 2; ++press) {
        Click(*results, "Command2");
        for (const char* name : kVerificationGroup) {
            EXPECT_TRUE(Shown(*results, name)) << name << " after press " << press;
        }
        EXPECT_EQ(Text(*results, "Label10"), "");
        // Without a design there is nothing for Label28 to show, so it stays hidden.
        EXPECT_FALSE(Shown(*results, "Label28"));
    }
    EXPECT_EQ(Text(*results, "Label27"), "Verifica:  (tutte le impedenze in ohm)");
}

TEST_F(ResultsWindow, ClosingDiscardsItAndTheNextMatchOpensItAfresh) {
    Form2* results = Match();
    ASSERT_NE(results, nullptr);
    SetText(*results, "Text13", "75");
    Click(*results, "Command1");
    Click(*results, "Command2");
    // The window holds a design, so ExpectInitialState after reopening shows that none of it was
    // carried over.
    ASSERT_NE(Text(*results, "Label1"), "");

    CloseResults();
    EXPECT_EQ(Results(), nullptr);
    EXPECT_TRUE(Input().isVisible());

    results = Match();
    ASSERT_NE(results, nullptr);
    ExpectInitialState(*results);
}

// Closing the input window leaves the results window open; the program ends once both are closed.
TEST_F(ResultsWindow, TheProgramEndsWhenNeitherWindowIsOpen) {
    Form2* results = Match();
    ASSERT_NE(results, nullptr);
    bool openAlone = false;
    bool closedBoth = false;
    bool gaveUp = false;
    // The timers fire only inside QApplication::exec below, each of them once.
    QTimer closeInput;
    QTimer closeResults;
    QTimer giveUp;
    for (QTimer* timer : {&closeInput, &closeResults, &giveUp}) {
        timer->setSingleShot(true);
    }
    QObject::connect(&closeInput, &QTimer::timeout, [&] { Input().close(); });
    QObject::connect(&closeResults, &QTimer::timeout, [&] {
        // Records whether the results window was still visible after the input window closed.
        openAlone = results->isVisible();
        results->close();
        closedBoth = true;
    });
    QObject::connect(&giveUp, &QTimer::timeout, [&] {
        gaveUp = true;
        QCoreApplication::quit();
    });
    closeInput.start(0);
    closeResults.start(50);  // never runs if closing the input window ended the program
    // Bounds the test: if the program never ends, this timer quits it after 5 s and sets gaveUp.
    giveUp.start(5000);

    QApplication::exec();

    EXPECT_TRUE(closedBoth);
    EXPECT_TRUE(openAlone);
    EXPECT_FALSE(gaveUp);
}

}  // namespace
}  // namespace adatta::ui
