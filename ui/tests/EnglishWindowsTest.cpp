/*
 * Opens the networks, microstrip and noise windows with the English translation installed and
 * checks that no text a user can read contains a word from the Italian list. Texts are collected
 * widget by widget: tooltips, visible labels, button texts, group titles, placeholders, combo
 * items, table headers and cells, and Smith chart labels. Each text carries the widget's object
 * name, so a failing check shows where the Italian word is. The fixture creates the English guard
 * before the base setup builds the windows, and destroys the windows before the guard goes.
 */
#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <memory>
#include <optional>
#include <utility>

#include "ui/MicrostripWindow.h"
#include "ui/NetworksWindow.h"
#include "ui/NoiseWindow.h"
#include "ui/SmithChart.h"
#include "ui/tests/English.h"
#include "ui/tests/WindowsFixture.h"

namespace adatta::ui {
namespace {

// Goes column by column: each header is followed by the cells of its column, and an empty string
// stands in for any cell without an item.
QStringList TableTexts(const QTableWidget& table) {
    QStringList texts;
    for (int c = 0; c < table.columnCount(); ++c) {
        texts << table.horizontalHeaderItem(c)->text();
        for (int r = 0; r < table.rowCount(); ++r) {
            texts << (table.item(r, c) != nullptr ? table.item(r, c)->text() : QString());
        }
    }
    return texts;
}

// Gathers the labels of the chart's markers, then its circles, then its lines.
QStringList ChartTexts(const SmithChart& chart) {
    QStringList texts;
    for (const auto& m : chart.Markers()) {
        texts << m.label;
    }
    for (const auto& c : chart.Circles()) {
        texts << c.label;
    }
    for (const auto& l : chart.Lines()) {
        texts << l.label;
    }
    return texts;
}

// What a user reads on one widget: its tooltip and its text, title, placeholder, items or labels.
QStringList WidgetTexts(const QWidget& w) {
    QStringList texts{w.toolTip()};
    // A QLabel counts only while it is visible; a hidden one gives only its tooltip. Because the
    // branches are else-ifs, a widget gives the texts of the first type it casts to.
    if (const auto* label = qobject_cast<const QLabel*>(&w); label != nullptr && label->isVisible()) {
        texts << label->text();
    } else if (const auto* button = qobject_cast<const QAbstractButton*>(&w)) {
        texts << button->text();
    } else if (const auto* group = qobject_cast<const QGroupBox*>(&w)) {
        texts << group->title();
    } else if (const auto* field = qobject_cast<const QLineEdit*>(&w)) {
        texts << field->placeholderText();
    } else if (const auto* box = qobject_cast<const QComboBox*>(&w)) {
        for (int i = 0; i < box->count(); ++i) {
            texts << box->itemText(i);
        }
    } else if (const auto* table = qobject_cast<const QTableWidget*>(&w)) {
        texts << TableTexts(*table);
    } else if (const auto* chart = qobject_cast<const SmithChart*>(&w)) {
        texts << ChartTexts(*chart);
    }
    return texts;
}

// Every text a user can read in the window, each with where it is, for a failure to point at.
QStringList VisibleTexts(const QWidget& window) {
    // The window title comes first. findChildren searches all descendants, not just direct
    // children, and empty texts are dropped below.
    QStringList texts{QStringLiteral("title: ") + window.windowTitle()};
    for (const QWidget* w : window.findChildren<QWidget*>()) {
        for (const QString& text : WidgetTexts(*w)) {
            if (!text.isEmpty()) {
                texts << w->objectName() + QStringLiteral(": ") + text;
            }
        }
    }
    return texts;
}

// The title must match exactly. Each text is then checked on its own, so every Italian hit fails
// with its own location.
void ExpectEnglish(const QWidget& window, const QString& title) {
    EXPECT_EQ(window.windowTitle(), title);
    for (const QString& text : VisibleTexts(window)) {
        EXPECT_TRUE(test::ItalianWords(text).isEmpty()) << text.toStdString();
    }
}

// The three windows opened in English on a design of the initial values with noise data typed.
class EnglishAnalysisWindows : public Windows {
protected:
    // The translator must be loaded before Windows::SetUp creates the input window, and the ASSERT
    // stops the test if it did not load.
    void SetUp() override {
        m_english.emplace();
        ASSERT_TRUE(m_english->Loaded());
        Windows::SetUp();
    }
    // The analysis windows go first, then the input window, and only then the English guard, which
    // restores Italian and removes the translator while no window is left.
    void TearDown() override {
        m_windows.clear();
        m_input.reset();
        m_english.reset();
    }

    template <typename W, typename... Extra>
    W& Open(Extra... extra) {
        // Each window gets the shared document and message sink, plus any extra arguments; the
        // noise window is given the input window. m_windows owns the window, and Follow is called
        // only after the window has been exposed.
        auto* window = new W(AnalysisContext{m_document, m_say, extra...});
        m_windows.emplace_back(window);
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
        window->Follow();
        return *window;
    }

    // Held in an optional so it can be built in SetUp and destroyed at a chosen point in TearDown.
    std::optional<test::English> m_english;
    std::vector<std::unique_ptr<QWidget>> m_windows;
};

TEST_F(EnglishAnalysisWindows, ShowNoItalian) {
    Form2* results = Match();
    ASSERT_NE(results, nullptr);
    // Command1 makes the design that the analysis windows read.
    Click(*results, "Command1");
    ASSERT_NE(m_document.Design(), nullptr);

    auto& networks = Open<NetworksWindow>();
    EXPECT_TRUE(
        networks.findChild<QPushButton*>(QStringLiteral("SaveBom"))->isEnabled());  // networks that can be built
    ExpectEnglish(networks, QStringLiteral("Matching networks"));
    auto& lines = Open<MicrostripWindow>();
    EXPECT_FALSE(lines.findChild<QTableWidget*>(QStringLiteral("LinesTable"))->isHidden());
    ExpectEnglish(lines, QStringLiteral("Microstrip realisation"));
    auto& noise = Open<NoiseWindow>(&Input());
    const std::pair<const char*, const char*> typed[] = {{"NfMin", "1"}, {"GammaOpt", "0.45:75"}, {"Rn", "12"}};
    for (const auto& [name, text] : typed) {
        auto* field = noise.findChild<QLineEdit*>(QString::fromLatin1(name));
        field->setText(QString::fromLatin1(text));
        // setText does not emit editingFinished, so the signal is emitted by hand to make the
        // window take each typed value.
        Q_EMIT field->editingFinished();
    }
    // If DeviceNoise starts with "With", it was filled in English from the typed noise data. On
    // failure the message lists every visible text of the window.
    EXPECT_TRUE(noise.findChild<QLabel*>(QStringLiteral("DeviceNoise"))->text().startsWith(QStringLiteral("With")))
        << VisibleTexts(noise).join(QLatin1Char('\n')).toStdString();
    ExpectEnglish(noise, QStringLiteral("Low-noise design"));
}

}  // namespace
}  // namespace adatta::ui
