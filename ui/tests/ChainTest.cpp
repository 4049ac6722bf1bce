/*
 * Runs the whole chain from the input window to the results window and reads every value box back
 * as text. WholeChain takes one ChainCase per run: the feedback option clicked first, the messages
 * the design step must raise, and the captions the boxes must show once the verification is
 * revealed. The steps depend on each other in order: Match opens the results window, Command1
 * designs and Command2 reveals. The Matches test snapshots an open results window and checks that
 * a later refused match and a later accepted match both leave it as it was.
 */
#include <cmath>

#include "WindowsFixture.h"

namespace adatta::ui {
namespace {

// One end-to-end case. Both PrintTo and the name lambda of the instantiation use name, so it must
// be a valid gtest identifier.
struct ChainCase {
    const char* name;
    const char* option;  // the feedback choice clicked before the match
    // Compared in order with the whole of m_messages after Command1; an empty list means the
    // design must raise nothing.
    std::vector<std::string> messages;
    std::vector<std::pair<const char*, const char*>> values;  // value box and its caption
};

// Makes gtest print only the case name when a parameterised test fails, instead of the struct's
// raw bytes.
void PrintTo(const ChainCase& chain, std::ostream* out) { *out << chain.name; }

const std::string kNoFeedback = "Yf non esiste! E' un circuito aperto!";

class WholeChain : public Windows, public ::testing::WithParamInterface<ChainCase> {};

// The default values, match, design, reveal: every value box read from the screen.
TEST_P(WholeChain, FillsTheValueBoxesAndRevealsTheVerification) {
    const ChainCase& chain = GetParam();
    // Clicked before Match, so the match uses this feedback choice.
    Click(Input(), chain.option);
    Form2* results = Match();
    ASSERT_NE(results, nullptr);
    // The match raises no message; only the design step may raise one.
    EXPECT_TRUE(m_messages.empty());

    Click(*results, "Command1");
    EXPECT_EQ(m_messages, chain.messages);
    for (const char* name : {"Label28", "Label32", "Label34"}) {
        EXPECT_TRUE(Shown(*results, name)) << name;
    }
    // After the design Label10 already holds its value, but it stays hidden until Command2 reveals
    // the verification group.
    EXPECT_FALSE(Shown(*results, "Label10"));  // filled, still hidden
    EXPECT_EQ(Text(*results, "Label10"), "5.00E+01");

    Click(*results, "Command2");
    for (const auto& [box, caption] : chain.values) {
        EXPECT_TRUE(Shown(*results, box)) << box;
        EXPECT_EQ(Text(*results, box), QString::fromLatin1(caption)) << box;
    }
    // Halfway between two displayable values: either neighbour will do.
    EXPECT_TRUE(Text(*results, "Label3").startsWith("8.2")) << Text(*results, "Label3").toStdString();
    // Zero in theory: rounding residue, far below one.
    for (const char* box : {"Label11", "Label25"}) {
        // Compared by magnitude and not as text, because the sign and exponent of the residue
        // depend on rounding.
        EXPECT_LT(std::abs(Text(*results, box).toDouble()), 1e-9) << box;
    }
}

// Option4 has no feedback: Label28 reads "infinito" and the design raises kNoFeedback. Option1
// with Rf = 5 kohm shows 5.00E+00 in Label28 and raises nothing. The lambda names each
// instantiation after ChainCase::name.
INSTANTIATE_TEST_SUITE_P(ResultsOnScreen, WholeChain,
                         ::testing::Values(ChainCase{"WithoutFeedback",
                                                     "Option4",
                                                     {kNoFeedback},
                                                     {{"Label28", "infinito"},
                                                      {"Label38", "6.65E+01"},
                                                      {"Label37", "8.16E+00"},
                                                      {"Label2", "2.70E+01"},
                                                      {"Label19", "1.37E+02"},
                                                      {"Label1", "8.12E+01"},
                                                      {"Label20", "7.10E+01"},
                                                      {"Label10", "5.00E+01"},
                                                      {"Label26", "5.00E+01"}}},
                                           ChainCase{"WithRfOf5Kiloohm",
                                                     "Option1",
                                                     {},
                                                     {{"Label28", "5.00E+00"},
                                                      {"Label38", "6.22E+01"},
                                                      {"Label37", "7.89E+00"},
                                                      {"Label2", "2.98E+01"},
                                                      {"Label19", "1.30E+02"},
                                                      {"Label1", "1.24E+02"},
                                                      {"Label20", "7.39E+01"},
                                                      {"Label10", "5.00E+01"},
                                                      {"Label26", "5.00E+01"}}}),
                         [](const ::testing::TestParamInfo<ChainCase>& info) { return std::string(info.param.name); });

using Matches = Windows;

// What the results window shows, control by control.
std::vector<std::pair<std::string, QString>> Snapshot(const QWidget& results) {
    // Pairs each direct child's object name with its text, plus " (shown)" when it is visible, so
    // equal snapshots agree on both content and visibility.
    std::vector<std::pair<std::string, QString>> shown;
    for (const QWidget* control : results.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        QString text;
        // Controls that are neither QLineEdit nor QLabel add an empty text, so only their name and
        // visibility count.
        if (const auto* field = qobject_cast<const QLineEdit*>(control)) {
            text = field->text();
        }
        if (const auto* label = qobject_cast<const QLabel*>(control)) {
            text = label->text();
        }
        shown.emplace_back(control->objectName().toStdString(),
                           text + (control->isVisible() ? QStringLiteral(" (shown)") : QString()));
    }
    return shown;
}

TEST_F(Matches, LeaveAnOpenResultsWindowAsItWas) {
    Form2* results = Match();
    ASSERT_NE(results, nullptr);
    // Text13, a design and a reveal move the window away from its fresh state, so a reset by a
    // later match would change the snapshot.
    SetText(*results, "Text13", "75");
    Click(*results, "Command1");
    Click(*results, "Command2");
    const auto before = Snapshot(*results);
    // Cleared so that the counts below see only the messages of the later matches.
    m_messages.clear();

    Click(Input(), "Command2");  // test values without feedback: no conjugate match
    // Even a refused match returns the window that is already open, not nullptr and not a new one.
    EXPECT_EQ(Match(), results);
    ASSERT_EQ(m_messages.size(), 1U);
    // rfind(prefix, 0) == 0 means the message starts with that prefix.
    EXPECT_EQ(m_messages[0].rfind("Con questi valori non esiste adattamento coniugato", 0), 0U) << m_messages[0];
    EXPECT_EQ(Snapshot(*results), before);

    Click(Input(), "Option1");  // the same values with Rf = 5 kohm: accepted
    EXPECT_EQ(Match(), results);
    // The accepted match adds no message: the count stays at the one left by the refused match.
    EXPECT_EQ(m_messages.size(), 1U);
    EXPECT_EQ(Snapshot(*results), before);
}

}  // namespace
}  // namespace adatta::ui
