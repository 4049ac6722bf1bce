/*
 * Tests the English translation. StartLanguage must pick the language from the locale variables
 * and the kept menu choice. The committed English .ts file must match what the translation script
 * produces from the sources and leave no message unfinished. Windows opened in English must show
 * no Italian marker words. ShownTexts gathers what a user reads in a window through the Add*Texts
 * helpers. The EnglishWindows fixture installs the English translator before it builds the input
 * window and removes it in TearDown, so later tests in the process run in Italian again. The last
 * test proves the word check does find the Italian windows.
 */
#include <QAbstractButton>
#include <QAbstractSeries>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QProcess>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTranslator>
#include <QXmlStreamReader>

#include <vector>

#include "ui/AnalysisWindow.h"
#include "ui/ElidedLabel.h"
#include "ui/InputWindow.h"
#include "ui/SmithChart.h"
#include "ui/Translation.h"
#include "ui/tests/English.h"
#include "ui/tests/WindowsFixture.h"
#include "ui/translations/EnglishTranslator.h"

namespace adatta::ui {
namespace {

using catalogue::Language;

TEST(Translation, LanguageOfTheLocaleAndOfTheKeptChoice) {
    // One row of the table: the three locale variables in the order LC_ALL, LC_MESSAGES, LANG, the
    // kept menu value, and the language expected.
    struct Case {
        LocaleVariables locale;
        QString kept;
        Language expected;
    };
    const QString en = QStringLiteral("en_US.UTF-8");
    const QString it = QStringLiteral("it_IT.UTF-8");
    // Only "en" alone or followed by "_" counts as English; "eng", "C", "POSIX" and other
    // languages fall back to Italian. Kept values are matched exactly, so "EN" and "fr" are
    // ignored.
    const std::vector<Case> cases{
        {{{}, {}, en}, {}, Language::English},
        {{{}, {}, QStringLiteral("en")}, {}, Language::English},
        {{{}, {}, QStringLiteral("en_GB")}, {}, Language::English},
        {{{}, {}, it}, {}, Language::Italian},
        {{{}, {}, QStringLiteral("C")}, {}, Language::Italian},
        {{{}, {}, QStringLiteral("POSIX")}, {}, Language::Italian},
        {{{}, {}, QStringLiteral("C.UTF-8")}, {}, Language::Italian},
        {{{}, {}, QStringLiteral("de_DE.UTF-8")}, {}, Language::Italian},
        {{{}, {}, QStringLiteral("eng")}, {}, Language::Italian},
        {{}, {}, Language::Italian},
        // The first one set wins, an empty one being unset.
        {{it, en, en}, {}, Language::Italian},
        {{en, it, it}, {}, Language::English},
        {{{}, en, it}, {}, Language::English},
        {{{}, it, en}, {}, Language::Italian},
        {{{}, QStringLiteral("C"), en}, {}, Language::Italian},
        // The menu's choice over any locale; a kept value it does not know leaves the locale's.
        {{en, en, en}, QStringLiteral("it"), Language::Italian},
        {{it, it, it}, QStringLiteral("en"), Language::English},
        {{{}, {}, {}}, QStringLiteral("en"), Language::English},
        {{{}, {}, en}, QStringLiteral("fr"), Language::English},
        {{{}, {}, it}, QStringLiteral("EN"), Language::Italian},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StartLanguage(c.locale, c.kept), c.expected)
            << "LC_ALL=" << c.locale.lcAll.toStdString() << " LC_MESSAGES=" << c.locale.lcMessages.toStdString()
            << " LANG=" << c.locale.lang.toStdString() << " kept=" << c.kept.toStdString();
    }
}

// The committed English is current (refreshing it from the sources changes nothing) and complete.
TEST(Translation, EveryTextOfTheWindowsHasItsEnglish) {
    // ADATTA_SOURCE_ROOT is a build-time string literal joined to the path.
    const QString committed = QStringLiteral(ADATTA_SOURCE_ROOT "/ui/translations/adatta_en.ts");
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString refreshed = folder.filePath(QStringLiteral("adatta_en.ts"));
    // The script refreshes a copy in a temporary folder, so the committed file is never rewritten
    // by the test.
    ASSERT_TRUE(QFile::copy(committed, refreshed));
    QProcess lupdate;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The script finds the lupdate tool through the LUPDATE variable, set here from the build's
    // ADATTA_LUPDATE.
    environment.insert(QStringLiteral("LUPDATE"), QStringLiteral(ADATTA_LUPDATE));
    lupdate.setProcessEnvironment(environment);
    lupdate.start(QStringLiteral(ADATTA_SOURCE_ROOT "/scripts/translations.sh"), {refreshed});
    ASSERT_TRUE(lupdate.waitForFinished(60000));
    ASSERT_EQ(lupdate.exitCode(), 0) << lupdate.readAllStandardError().toStdString();

    QFile before(committed);
    QFile after(refreshed);
    ASSERT_TRUE(before.open(QIODevice::ReadOnly) && after.open(QIODevice::ReadOnly));
    const QByteArray text = after.readAll();
    // The comparison is byte for byte, so any reordering or new location entry by the refresh
    // fails the test.
    EXPECT_EQ(before.readAll(), text) << "scripts/translations.sh changes ui/translations/adatta_en.ts";

    // Each message's source and translation, with the translation's unfinished mark.
    QXmlStreamReader ts(text);
    int messages = 0;
    QString source;
    while (!ts.atEnd()) {
        if (ts.readNext() != QXmlStreamReader::StartElement) {
            continue;
        }
        if (ts.name() == QStringLiteral("source")) {
            // The last source read is kept so the translation that follows it can be reported with
            // it.
            source = ts.readElementText();
        } else if (ts.name() == QStringLiteral("translation")) {
            ++messages;
            // Any type attribute on a translation, such as unfinished, counts as not done.
            const bool unfinished = ts.attributes().hasAttribute(QStringLiteral("type"));
            const QString english = ts.readElementText();
            EXPECT_FALSE(unfinished) << source.toStdString();
            EXPECT_FALSE(english.trimmed().isEmpty()) << source.toStdString();
            // A value the Italian places must have its place in the English too.
            for (int n = 1; n <= 9; ++n) {
                const QString place = QStringLiteral("%%1").arg(n);
                EXPECT_EQ(source.contains(place), english.contains(place)) << source.toStdString();
            }
        }
    }
    EXPECT_FALSE(ts.hasError()) << ts.errorString().toStdString();
    // Guards against a file that parses cleanly but holds no messages.
    EXPECT_GT(messages, 0);
}

// The texts of the menu bar's menus and their entries.
void AddMenuTexts(const QWidget& window, QStringList& texts) {
    for (const auto* bar : window.findChildren<QMenuBar*>()) {
        for (const QAction* menu : bar->actions()) {
            texts << menu->text();
            // A top-level action without a menu contributes only its own text.
            for (const QAction* action : menu->menu() != nullptr ? menu->menu()->actions() : QList<QAction*>()) {
                texts << action->text() << action->toolTip();
            }
        }
    }
}

// Tabs, table headers and the entries of lists.
void AddItemTexts(const QWidget& window, QStringList& texts) {
    for (const auto* tabs : window.findChildren<QTabWidget*>()) {
        for (int i = 0; i < tabs->count(); ++i) {
            texts << tabs->tabText(i);
        }
    }
    // Tables may lack header items; a null one yields an empty string instead of a crash.
    const auto header = [](const QTableWidgetItem* item) { return item != nullptr ? item->text() : QString(); };
    for (const auto* table : window.findChildren<QTableWidget*>()) {
        for (int i = 0; i < table->columnCount(); ++i) {
            texts << header(table->horizontalHeaderItem(i));
        }
        for (int i = 0; i < table->rowCount(); ++i) {
            texts << header(table->verticalHeaderItem(i));
        }
    }
    for (const auto* list : window.findChildren<QComboBox*>()) {
        for (int i = 0; i < list->count(); ++i) {
            texts << list->itemText(i);
        }
        texts << list->toolTip();
    }
}

// Chart titles, axes and legends, and the Smith charts' labels.
void AddChartTexts(const QWidget& window, QStringList& texts) {
    for (const auto* view : window.findChildren<QChartView*>()) {
        texts << view->chart()->title();
        for (const QAbstractAxis* axis : view->chart()->axes()) {
            texts << axis->titleText();
        }
        for (const QAbstractSeries* series : view->chart()->series()) {
            texts << series->name();
        }
    }
    // Smith chart labels come from its marker, circle, line and trace lists rather than from
    // painted text.
    for (const auto* smith : window.findChildren<SmithChart*>()) {
        for (const auto& marker : smith->Markers()) {
            texts << marker.label;
        }
        for (const auto& circle : smith->Circles()) {
            texts << circle.label;
        }
        for (const auto& line : smith->Lines()) {
            texts << line.label;
        }
        for (const auto& trace : smith->Traces()) {
            texts << trace.label;
        }
    }
}

// Every text a user reads in a window and its children: titles, captions, buttons, menus, tabs, table
// headers, lists, chart titles, axes and legends, the Smith chart's labels.
QStringList ShownTexts(const QWidget& window) {
    QStringList texts{window.windowTitle()};
    for (const auto* label : window.findChildren<QLabel*>()) {
        // An ElidedLabel may show a shortened text, so its full text is taken instead.
        const auto* elided = dynamic_cast<const ElidedLabel*>(label);
        texts << (elided != nullptr ? elided->FullText() : label->text()) << label->toolTip();
    }
    for (const auto* button : window.findChildren<QAbstractButton*>()) {
        texts << button->text() << button->toolTip();
    }
    for (const auto* box : window.findChildren<QGroupBox*>()) {
        texts << box->title();
    }
    AddMenuTexts(window, texts);
    AddItemTexts(window, texts);
    AddChartTexts(window, texts);
    // A mnemonic's "&" is not part of the word.
    texts.replaceInStrings(QStringLiteral("&"), QString());
    return texts;
}

// The program started in English: the input window with a design made, its results, and the analysis windows
// of this part of the program.
class EnglishWindows : public ::testing::Test {
protected:
    void SetUp() override {
        // The translator must be installed before the input window is built so its texts are
        // created in English.
        ASSERT_TRUE(UseLanguage(*QCoreApplication::instance(), Language::English));
        m_window = std::make_unique<InputWindow>(
            m_document, [this](QWidget*, const QString& text) { m_messages << text; }, FileDialogs{});
        m_window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
    }
    void TearDown() override {
        m_window.reset();
        // Back to Italian for the tests that follow in this process.
        catalogue::SetLanguage(Language::Italian);
        // The translator is found by its object name under the application, uninstalled, then
        // deleted.
        auto* english = QCoreApplication::instance()->findChild<QTranslator*>(QStringLiteral("AdattaEnglish"));
        QCoreApplication::removeTranslator(english);
        delete english;
    }

    DesignDocument m_document;
    QStringList m_messages;
    std::unique_ptr<InputWindow> m_window;
};

TEST_F(EnglishWindows, ShowNoItalianText) {
    Form1& input = m_window->Input();
    // Command1 makes the match and opens the results window; in it Command1 runs the design and
    // Command2 shows the verification.
    Click(input, "Command1");
    Form2* results = input.ResultsWindow();
    ASSERT_NE(results, nullptr) << m_messages.join(QLatin1Char('\n')).toStdString();
    Click(*results, "Command1");
    Click(*results, "Command2");  // the verification shown too
    ASSERT_NE(m_document.Design(), nullptr) << m_messages.join(QLatin1Char('\n')).toStdString();
    m_window->OpenAnalysis("Stability");
    m_window->OpenAnalysis("Response");
    ASSERT_NE(m_window->Analysis("Stability"), nullptr);
    ASSERT_NE(m_window->Analysis("Response"), nullptr);
    // The wait lets the response window run its sweep so its chart texts exist.
    QTest::qWait(50);  // the response window sweeps once shown

    const std::vector<std::pair<const QWidget*, QString>> windows{
        {m_window.get(), QStringLiteral("BJT matching with S-parameters")},
        {results, QStringLiteral("Impedance transformers and stubs")},
        {m_window->Analysis("Stability"), QStringLiteral("Stability and gain")},
        {m_window->Analysis("Response"), QStringLiteral("Frequency response")},
    };
    for (const auto& [window, title] : windows) {
        EXPECT_EQ(window->windowTitle(), title);
        // Every gathered text of each window is checked, and a failure names the window and the
        // text.
        for (const QString& text : ShownTexts(*window)) {
            EXPECT_TRUE(test::ItalianWords(text).isEmpty())
                << window->objectName().toStdString() << ": " << text.toStdString();
        }
    }
    // Messages shown during the run must be English too.
    for (const QString& message : m_messages) {
        EXPECT_TRUE(test::ItalianWords(message).isEmpty()) << message.toStdString();
    }
}

// The marker words do find the Italian windows, so a pass above means English, not a list that matches nothing.
TEST(Translation, ItalianWindowsHoldTheMarkerWords) {
    DesignDocument document;
    // The window is not shown; its texts are read from the widgets as built.
    InputWindow window(
        document, [](QWidget*, const QString&) {}, FileDialogs{});
    int italian = 0;
    for (const QString& text : ShownTexts(window)) {
        italian += test::ItalianWords(text).isEmpty() ? 0 : 1;
    }
    EXPECT_GT(italian, 0);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Adattamento BJT rappresentato con parametri S"));
}

}  // namespace
}  // namespace adatta::ui
