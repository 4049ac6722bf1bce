/*
 * Checks the input window on its own. The tests cover its default texts, option and focus, the
 * test-values button, how Option1 and Option4 show or hide the Rf row while it keeps its text, and
 * how DeselectOption affects the group.
 */
#include <QApplication>
#include <QRadioButton>

#include "WindowsFixture.h"

namespace adatta::ui {
namespace {

using InputWindow = Windows;

TEST_F(InputWindow, StartsWithTheDefaultValuesAndWithoutTheRfField) {
    const std::pair<const char*, const char*> initial[] = {
        {"Text1", "0.06"}, {"Text2", "-146.3"}, {"Text3", "6.02"},  {"Text4", "84"}, {"Text5", "0.06"},
        {"Text6", "70.7"}, {"Text7", "0.57"},   {"Text8", "-19.2"}, {"Text9", "50"}, {"Text10", "50"},
        {"Text11", "5"},   {"Text12", "50"},    {"Text14", "500"},
    };
    for (const auto& [name, text] : initial) {
        EXPECT_EQ(Text(Input(), name), QString::fromLatin1(text)) << name;
        // QLineEdit's default maxLength is 32767, so each field must have been given a larger
        // limit.
        EXPECT_GT(Control<QLineEdit>(Input(), name)->maxLength(), 32767) << name << ": no limit of its own";
    }
    EXPECT_TRUE(Input().IsOptionSelected("Option4"));
    EXPECT_FALSE(Input().IsOptionSelected("Option1"));
    for (const char* name : {"Text11", "Label17", "Label23"}) {
        EXPECT_FALSE(Shown(Input(), name)) << name;
    }
    EXPECT_TRUE(Shown(Input(), "Text1"));
    // No results window exists before any match.
    EXPECT_EQ(Results(), nullptr);

    ASSERT_TRUE(QTest::qWaitForWindowActive(&Input()));
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    // The frequency field Text14 has focus when the window first becomes active.
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "Text14");
}

TEST_F(InputWindow, TestValuesReplaceOnlyTheSParametersAndTheFrequency) {
    // Option1 and the line impedances are set beforehand, so the test can show that Command2
    // leaves them as they are.
    Click(Input(), "Option1");
    for (const auto& [name, text] :
         {std::pair{"Text9", "75"}, std::pair{"Text10", "40"}, std::pair{"Text11", "7"}, std::pair{"Text12", "60"}}) {
        SetText(Input(), name, QString::fromLatin1(text));
    }

    Click(Input(), "Command2");

    // Only the S fields Text1–Text8 and the frequency Text14 change; Text9–Text12 keep the typed
    // values.
    const std::pair<const char*, const char*> expected[] = {
        {"Text1", "0.14"}, {"Text2", "-142.2"}, {"Text3", "4.55"},  {"Text4", "78.0"},  {"Text5", "0.07"},
        {"Text6", "76.3"}, {"Text7", "0.66"},   {"Text8", "-31.0"}, {"Text14", "1000"}, {"Text9", "75"},
        {"Text10", "40"},  {"Text11", "7"},     {"Text12", "60"},
    };
    for (const auto& [name, text] : expected) {
        EXPECT_EQ(Text(Input(), name), QString::fromLatin1(text)) << name;
    }
    EXPECT_TRUE(Input().IsOptionSelected("Option1"));
    EXPECT_TRUE(m_messages.empty());
    EXPECT_EQ(Results(), nullptr);
}

TEST_F(InputWindow, OptionButtonsShowAndHideTheRfFieldKeepingItsText) {
    // The field and its two labels must agree; the field's visibility is returned.
    const auto rfShown = [this] {
        const bool field = Shown(Input(), "Text11");
        EXPECT_EQ(Shown(Input(), "Label17"), field);
        EXPECT_EQ(Shown(Input(), "Label23"), field);
        return field;
    };

    Click(Input(), "Option1");
    EXPECT_TRUE(rfShown());
    EXPECT_FALSE(Input().IsOptionSelected("Option4"));
    EXPECT_EQ(Text(Input(), "Text11"), "5");
    SetText(Input(), "Text11", "12");

    // Clicking a selected radio button does not clear it, so the row stays shown.
    Click(Input(), "Option1");  // already selected
    EXPECT_TRUE(rfShown());
    EXPECT_TRUE(Input().IsOptionSelected("Option1"));

    Click(Input(), "Option4");
    EXPECT_FALSE(rfShown());
    EXPECT_FALSE(Input().IsOptionSelected("Option1"));

    Click(Input(), "Option4");  // already selected
    EXPECT_FALSE(rfShown());

    Click(Input(), "Option1");
    EXPECT_TRUE(rfShown());
    // Text typed before the row was hidden comes back unchanged.
    EXPECT_EQ(Text(Input(), "Text11"), "12");
}

TEST_F(InputWindow, DeselectingAnOptionClearsOnlyThatOne) {
    // Option1 is not selected, so clearing it changes nothing.
    Input().DeselectOption("Option1");  // what a match does with Option4 selected
    EXPECT_TRUE(Input().IsOptionSelected("Option4"));

    Input().DeselectOption("Option4");  // a selected button of the group can be cleared too
    EXPECT_FALSE(Input().IsOptionSelected("Option4"));
    EXPECT_FALSE(Input().IsOptionSelected("Option1"));
    // Visibility follows clicks only, so the Rf row stays as Option4 left it.
    EXPECT_FALSE(Shown(Input(), "Text11"));  // clearing is no click: visibility stays

    // After both were cleared, a click selects again and the next click still deselects the other
    // button.
    Click(Input(), "Option1");  // and the group is exclusive again
    Click(Input(), "Option4");
    EXPECT_FALSE(Input().IsOptionSelected("Option1"));
}

}  // namespace
}  // namespace adatta::ui
