/*
 * Tests InputWindow, which puts a menu bar, file handling and the analysis windows around the
 * input form. FileWindow replaces every file dialog with a lambda fed from a queue, so each test
 * sets the paths, save answers or frequency before the action that asks for them, then reads back
 * the questions and filters that were recorded. Settings use a per-process application name, and
 * files go in a per-test temporary folder; TearDown removes both. The tests cover the language and
 * menus, analysis windows following the design, exports, saving and opening design files,
 * Touchstone import, unsaved-change questions and drag and drop. One more test checks ImportDialog
 * on its own.
 */
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

#include <unistd.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "ui/Controls.h"
#include "ui/FileDialogs.h"
#include "ui/Form1.h"
#include "ui/Form2.h"
#include "ui/ImportDialog.h"
#include "ui/InputWindow.h"
#include "ui/MicrostripWindow.h"
#include "ui/ResponseWindow.h"
#include "ui/StabilityWindow.h"

namespace adatta::ui {
namespace {

namespace fs = std::filesystem;

// The exact title while no design file is open; a saved file's name is put in front of it.
const QString kTitle = QStringLiteral("Adattamento BJT rappresentato con parametri S");
// The folder of the test data files, given by the ADATTA_IO_TEST_DATA macro.
const std::string kData = ADATTA_IO_TEST_DATA;
const std::string kBfu520 = kData + "/BFU520_05V0_010mA_NF_SP.s2p";

QString Field(const QWidget& window, const char* name) { return Control<QLineEdit>(window, name)->text(); }

// The window with the file dialogs answered by the test: each queue gives the next answer.
class FileWindow : public ::testing::Test {
protected:
    void SetUp() override {
        // Recent files of this process only: test runs may go in parallel.
        QStandardPaths::setTestModeEnabled(true);
        QCoreApplication::setOrganizationName(QStringLiteral("AdattaTests"));
        // The process id in the application name gives each process its own QSettings file.
        QCoreApplication::setApplicationName(QStringLiteral("ui-tests-%1").arg(::getpid()));
        // Clears anything left in that file by an earlier process with the same id.
        QSettings().clear();
        // Named after the process and the test, so tests and parallel runs never share files.
        // Removed first in case an earlier run left it behind.
        m_folder = fs::temp_directory_path() / ("adatta-ui-files-" + std::to_string(::getpid()) + "-" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);

        FileDialogs dialogs;
        // Records the filter, then hands out the next queued path. An empty queue gives an empty
        // path, which the window takes as a cancel.
        dialogs.openFile = [this](QWidget*, const QString&, const QString& filter) {
            m_filters.push_back(filter);
            return Next(m_openPaths);
        };
        dialogs.saveFile = [this](QWidget*, const QString&, const QString&, const QString&) {
            return Next(m_savePaths);
        };
        dialogs.askSave = [this](QWidget*, const QString& text) {
            m_questions.push_back(text.toStdString());
            // An empty answer queue answers Cancel.
            const SaveAnswer answer = m_answers.empty() ? SaveAnswer::Cancel : m_answers.front();
            if (!m_answers.empty()) {
                m_answers.pop_front();
            }
            return answer;
        };
        // Records the frequency offered for the nearest point. Leaving m_frequency unset answers
        // as if the user cancelled.
        dialogs.chooseFrequency = [this](QWidget*, const io::TouchstoneData&, const QString&,
                                         std::optional<double> current) -> std::optional<double> {
            m_currentAtImport = current;
            return m_frequency;
        };
        // Every message the window shows is collected in m_messages instead of being displayed.
        m_window = std::make_unique<InputWindow>(
            m_document, [this](QWidget*, const QString& text) { m_messages.push_back(text.toStdString()); }, dialogs);
        m_window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
    }
    void TearDown() override {
        // The window is destroyed before its folder and settings are removed.
        m_window.reset();
        fs::remove_all(m_folder);
        // Clears and syncs the settings, then deletes their file, so nothing persists into the
        // next test.
        QSettings settings;
        settings.clear();
        settings.sync();
        QFile::remove(settings.fileName());
    }

    static QString Next(std::deque<QString>& queue) {
        if (queue.empty()) {
            return {};
        }
        QString next = queue.front();
        queue.pop_front();
        return next;
    }
    QString Path(const char* name) const { return QString::fromStdString((m_folder / name).string()); }
    // Written in binary so the bytes land exactly as given, then returned as a path for the dialog
    // queues.
    QString Write(const char* name, const std::string& text) const {
        std::ofstream(m_folder / name, std::ios::binary) << text;
        return Path(name);
    }
    Form1& Input() { return m_window->Input(); }
    // Always in this fixed order, so two snapshots can be compared as vectors.
    std::vector<QString> AllFields() {
        std::vector<QString> texts;
        for (const char* name : {"Text1", "Text2", "Text3", "Text4", "Text5", "Text6", "Text7", "Text8", "Text9",
                                 "Text10", "Text11", "Text12", "Text14"}) {
            texts.push_back(Field(Input(), name));
        }
        return texts;
    }
    QAction* Action(const char* name) { return m_window->findChild<QAction*>(QString::fromLatin1(name)); }

    DesignDocument m_document;
    std::vector<std::string> m_messages;
    std::vector<std::string> m_questions;
    std::deque<QString> m_openPaths;
    std::deque<QString> m_savePaths;
    std::deque<SaveAnswer> m_answers;
    std::vector<QString> m_filters;
    std::optional<double> m_frequency;
    std::optional<double> m_currentAtImport;
    std::unique_ptr<InputWindow> m_window;
    fs::path m_folder;
};

// The choice is kept for the next start and said in both languages; the windows stay as they are until then.
TEST_F(FileWindow, LanguageMenuKeepsTheChoiceForTheNextStart) {
    ASSERT_NE(Action("actionItalian"), nullptr);
    EXPECT_TRUE(Action("actionItalian")->isChecked());
    EXPECT_FALSE(Action("actionEnglish")->isChecked());
    // Selecting English stores "en" and swaps the checks. The single message must contain both the
    // Italian and the English wording.
    Action("actionEnglish")->trigger();
    EXPECT_EQ(QSettings().value(QStringLiteral("language")).toString(), QStringLiteral("en"));
    EXPECT_TRUE(Action("actionEnglish")->isChecked());
    EXPECT_FALSE(Action("actionItalian")->isChecked());
    ASSERT_EQ(m_messages.size(), 1U);
    EXPECT_NE(m_messages[0].find("prossimo avvio"), std::string::npos);
    EXPECT_NE(m_messages[0].find("next start"), std::string::npos);
    EXPECT_EQ(m_window->windowTitle(), kTitle);
    Action("actionItalian")->trigger();
    EXPECT_EQ(QSettings().value(QStringLiteral("language")).toString(), QStringLiteral("it"));
}

TEST_F(FileWindow, TheMenuBarSitsAboveAnUnchangedClientArea) {
    DesignDocument document;
    // A standalone Form1, used as a reference for size and layout.
    const Form1 alone(document, [](QWidget*, const QString&) {});
    const int bar = m_window->menuBar()->height();
    EXPECT_GT(bar, 0);
    // The form sits just below the menu bar at its standalone size, so its controls keep their
    // places.
    EXPECT_EQ(Input().geometry(), QRect(QPoint(0, bar), alone.size()));
    EXPECT_EQ(m_window->size(), alone.size() + QSize(0, bar));
    EXPECT_EQ(Control<QWidget>(Input(), "Command1")->geometry(), Control<QWidget>(alone, "Command1")->geometry());
    EXPECT_EQ(m_window->windowTitle(), kTitle);

    const std::pair<const char*, const char*> entries[] = {
        {"actionNew", "Ctrl+N"},          {"actionOpen", "Ctrl+O"},   {"actionSave", "Ctrl+S"},
        {"actionSaveAs", "Ctrl+Shift+S"}, {"actionImport", "Ctrl+I"}, {"actionQuit", "Ctrl+Q"},
    };
    for (const auto& [name, keys] : entries) {
        ASSERT_NE(Action(name), nullptr) << name;
        EXPECT_EQ(Action(name)->shortcut().toString(), QString::fromLatin1(keys)) << name;
    }
    const QStringList menus = [this] {
        QStringList titles;
        for (QAction* menu : m_window->menuBar()->actions()) {
            titles << menu->text();
        }
        return titles;
    }();
    // Titles include their & mnemonics; only the language menu title is in both languages.
    EXPECT_EQ(menus, QStringList({"&File", "A&nalisi", "&Lingua / Language", "A&iuto"}));

    Action("actionAbout")->trigger();
    ASSERT_EQ(m_messages.size(), 1U);
    EXPECT_EQ(m_messages[0].rfind("Adatta 0.", 0), 0U);
}

TEST_F(FileWindow, TheAnalysisMenuOpensEachWindowOnceAndFollowsTheDesign) {
    const std::pair<const char*, const char*> entries[] = {
        {"actionStability", "F5"}, {"actionResponse", "F6"}, {"actionMicrostrip", "F7"}};
    for (const auto& [name, keys] : entries) {
        ASSERT_NE(Action(name), nullptr) << name;
        EXPECT_EQ(Action(name)->shortcut().toString(), QString::fromLatin1(keys)) << name;
    }
    const auto designActions = [this] {
        return std::vector<bool>{Action("actionResponse")->isEnabled(), Action("actionExportSpice")->isEnabled(),
                                 Action("actionExportPdf")->isEnabled()};
    };
    // Before any design the response action and both exports are disabled.
    EXPECT_EQ(designActions(), std::vector<bool>(3, false));

    // The stability window opens once and follows the fields as they are typed.
    Action("actionStability")->trigger();
    QPointer<StabilityWindow> stability = m_window->Analysis<StabilityWindow>("Stability");
    ASSERT_NE(stability, nullptr);
    EXPECT_TRUE(stability->isVisible());
    ASSERT_TRUE(stability->Report().has_value())
        << stability->findChild<QLabel*>(QStringLiteral("Status"))->text().toStdString();
    // Invalid text clears the report as soon as it is typed, without another trigger.
    Control<QLineEdit>(Input(), "Text1")->setText(QStringLiteral("x"));
    EXPECT_FALSE(stability->Report().has_value());
    Control<QLineEdit>(Input(), "Text1")->setText(QStringLiteral("0.06"));
    Action("actionStability")->trigger();
    // A second trigger reuses the open window instead of making a new one.
    EXPECT_EQ(m_window->Analysis("Stability"), stability.data());
    ASSERT_TRUE(stability->Report().has_value());

    // A match, then a design: the response window and the exports become available.
    QTest::mouseClick(Control<QPushButton>(Input(), "Command1"), Qt::LeftButton);
    ASSERT_NE(Input().ResultsWindow(), nullptr);
    // A match alone does not enable the design actions; a design is needed.
    EXPECT_EQ(designActions(), std::vector<bool>(3, false));
    QTest::mouseClick(Control<QPushButton>(*Input().ResultsWindow(), "Command1"), Qt::LeftButton);
    ASSERT_TRUE(m_document.HasDesignOfLastMatch());
    EXPECT_EQ(designActions(), std::vector<bool>(3, true));
    Action("actionResponse")->trigger();
    QPointer<ResponseWindow> response = m_window->Analysis<ResponseWindow>("Response");
    ASSERT_NE(response, nullptr);
    ASSERT_TRUE(response->Shown().has_value());
    EXPECT_FALSE(response->IsStale());

    // A new match leaves the curves out of date and the response closed to a new opening.
    QTest::mouseClick(Control<QPushButton>(Input(), "Command1"), Qt::LeftButton);
    // A new match marks the open response stale and disables the actions, and the next design
    // refreshes it.
    EXPECT_TRUE(response->IsStale());
    EXPECT_EQ(designActions(), std::vector<bool>(3, false));
    QTest::mouseClick(Control<QPushButton>(*Input().ResultsWindow(), "Command1"), Qt::LeftButton);
    EXPECT_FALSE(response->IsStale());

    Action("actionMicrostrip")->trigger();
    QPointer<MicrostripWindow> microstrip = m_window->Analysis<MicrostripWindow>("Microstrip");
    ASSERT_NE(microstrip, nullptr);
    EXPECT_TRUE(microstrip->Lines().has_value());
    Action("actionMicrostrip")->trigger();
    EXPECT_EQ(m_window->Analysis<MicrostripWindow>("Microstrip"), microstrip.data());

    // The board read there is the one the response's microstrip lines take, also after the window closes.
    EXPECT_EQ(m_document.BoardInUse(), microstrip::Board{});
    // Index 1 switches the response to lines on the board, so the sweep carries a board.
    response->findChild<QComboBox*>(QStringLiteral("LinesBox"))->setCurrentIndex(1);
    ASSERT_TRUE(response->Shown() && response->Shown()->board);
    EXPECT_EQ(response->Shown()->board->er, 4.4);
    Control<QLineEdit>(*microstrip, "BoardEr")->setText(QStringLiteral("3.55"));
    QTest::mouseClick(Control<QPushButton>(*microstrip, "BoardCompute"), Qt::LeftButton);
    ASSERT_TRUE(response->Shown() && response->Shown()->board);
    EXPECT_EQ(response->Shown()->board->er, 3.55);

    // Closed windows go for good; a new design takes the stability window with the fields it read.
    microstrip->close();
    // close() deletes the window later; flushing the deferred deletes lets the QPointer become
    // null now.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(microstrip.isNull());
    // The board stays in the document after its window is gone.
    EXPECT_EQ(m_document.BoardInUse()->er, 3.55);
    // New asks about unsaved changes, and Discard lets it go ahead.
    m_answers = {SaveAnswer::Discard};
    ASSERT_TRUE(m_window->New());
    EXPECT_TRUE(stability.isNull());
    // Destroying the input window also destroys the response window.
    m_window.reset();
    EXPECT_TRUE(response.isNull());
}

// The exports ask where through the file dialogs; the board the document keeps goes into the report.
TEST_F(FileWindow, ExportsWriteWhereTheDialogSaysAndACancelWritesNothing) {
    QTest::mouseClick(Control<QPushButton>(Input(), "Command1"), Qt::LeftButton);
    ASSERT_NE(Input().ResultsWindow(), nullptr);
    QTest::mouseClick(Control<QPushButton>(*Input().ResultsWindow(), "Command1"), Qt::LeftButton);
    ASSERT_TRUE(m_document.HasDesignOfLastMatch());
    m_messages.clear();

    // Consumed in order: the SPICE export takes the first path, the PDF export the second.
    m_savePaths = {Path("amp.cir"), Path("amp.pdf")};
    Action("actionExportSpice")->trigger();
    Action("actionExportPdf")->trigger();
    EXPECT_TRUE(m_messages.empty()) << m_messages.front();
    EXPECT_GT(fs::file_size(m_folder / "amp.cir"), 0U);
    EXPECT_GT(fs::file_size(m_folder / "amp.pdf"), 0U);

    // An empty queue gives an empty path: the export is cancelled without a message.
    m_savePaths = {};  // cancelled
    Action("actionExportSpice")->trigger();
    EXPECT_TRUE(m_messages.empty());
    // Writing into a folder that does not exist fails with one message, and the folder is not
    // created.
    m_savePaths = {Path("missing-folder/amp.cir")};
    Action("actionExportSpice")->trigger();
    ASSERT_EQ(m_messages.size(), 1U);
    EXPECT_FALSE(fs::exists(m_folder / "missing-folder"));
}

// Types as the user does, so that the windows hear an edit.
void TypeInto(QLineEdit* field, const QString& text) {
    // selectAll makes the typed text replace the old content. keyClicks raises the textEdited
    // signal, which setText does not.
    field->selectAll();
    QTest::keyClicks(field, text);
}

// One current design: an edit, an import or Nuovo leave every window's figures marked and no export on
// offer; the next design brings every open window up to date without being asked.
TEST_F(FileWindow, EveryWindowAndExportFollowsTheCurrentDesign) {
    // An ASSERT failing inside this lambda returns only from the lambda, not from the test.
    const auto design = [this] {
        QTest::mouseClick(Control<QPushButton>(Input(), "Command1"), Qt::LeftButton);
        ASSERT_NE(Input().ResultsWindow(), nullptr);
        QTest::mouseClick(Control<QPushButton>(*Input().ResultsWindow(), "Command1"), Qt::LeftButton);
        ASSERT_NE(m_document.Design(), nullptr) << (m_messages.empty() ? "" : m_messages.back());
    };
    design();
    Action("actionResponse")->trigger();
    Action("actionMicrostrip")->trigger();
    QPointer<ResponseWindow> response = m_window->Analysis<ResponseWindow>("Response");
    QPointer<MicrostripWindow> microstrip = m_window->Analysis<MicrostripWindow>("Microstrip");
    ASSERT_TRUE(response && microstrip);
    auto* csv = response->findChild<QPushButton*>(QStringLiteral("ExportCsvButton"));
    const QString runFirst = QStringLiteral("Prima completa il progetto delle reti di adattamento con i dati attuali.");
    struct State {
        bool responseStale;
        bool microstripStale;
        bool exports;
    };
    // exports is true only when both menu exports and the CSV button are all enabled.
    const auto state = [&] {
        return State{
            response->IsStale(), microstrip->IsStale(),
            Action("actionExportSpice")->isEnabled() && Action("actionExportPdf")->isEnabled() && csv->isEnabled()};
    };
    const auto expectFresh = [&](const char* when) {
        const State now = state();
        EXPECT_FALSE(now.responseStale) << when;
        EXPECT_FALSE(now.microstripStale) << when;
        EXPECT_TRUE(now.exports) << when;
    };
    const auto expectStale = [&](const char* when) {
        const State now = state();
        EXPECT_TRUE(now.responseStale) << when;
        EXPECT_TRUE(now.microstripStale) << when;
        // While stale, all three exports are disabled and two of them explain why in their
        // tooltip.
        EXPECT_FALSE(Action("actionExportSpice")->isEnabled() || Action("actionExportPdf")->isEnabled() ||
                     csv->isEnabled())
            << when;
        EXPECT_EQ(Action("actionExportPdf")->toolTip(), runFirst) << when;
        EXPECT_EQ(csv->toolTip(), runFirst) << when;
    };
    expectFresh("designed");
    EXPECT_TRUE(m_window->findChild<QMenu*>(QStringLiteral("menuFile"))->toolTipsVisible());

    Control<QLineEdit>(Input(), "Text14")->setText(QStringLiteral("600"));
    expectStale("a field edited");
    EXPECT_TRUE(response->findChild<QLabel*>(QStringLiteral("StatusLabel"))->text().contains("Curve non aggiornate"));
    // Exactly the inputs it was made from again: the design stands.
    Control<QLineEdit>(Input(), "Text14")->setText(QStringLiteral("500"));
    expectFresh("the field as it was");
    Control<QLineEdit>(*Input().ResultsWindow(), "Text15")->setText(QStringLiteral("0.66"));
    expectStale("a line text edited");
    Control<QLineEdit>(*Input().ResultsWindow(), "Text15")->setText(QStringLiteral("0.547"));
    expectFresh("the line text as it was");

    // An import: nothing of the design before it can be written.
    m_openPaths = {QString::fromStdString(kBfu520)};
    m_frequency = 900;
    // An import at 900 MHz replaces the transistor, which makes the design stale.
    ASSERT_TRUE(m_window->ImportTouchstone());
    expectStale("an import");
    m_savePaths = {Path("old.pdf"), Path("old.cir")};
    Action("actionExportPdf")->trigger();
    Action("actionExportSpice")->trigger();
    // Disabled actions do not fire, so the queued paths stay unused and no file appears.
    EXPECT_FALSE(fs::exists(m_folder / "old.pdf") || fs::exists(m_folder / "old.cir"));

    // The next design: every open window follows it, the lines on the board the window shows.
    TypeInto(Control<QLineEdit>(*microstrip, "BoardEr"), QStringLiteral("3.55"));
    Control<QRadioButton>(Input(), "Option1")->setChecked(true);
    Control<QLineEdit>(Input(), "Text11")->setText(QStringLiteral("0.3"));
    design();
    expectFresh("the next design");
    ASSERT_TRUE(response->Shown().has_value());
    EXPECT_EQ(response->Shown()->f0MHz, 900);
    EXPECT_FALSE(response->Shown()->transistorHeldConstant);  // the imported file's transistor
    ASSERT_TRUE(microstrip->Lines().has_value());
    // The third line's characteristic impedance is the design's Zoin.
    EXPECT_EQ(microstrip->Lines()->lines[2].strip.z0, m_document.Design()->Zoin);
    EXPECT_EQ(microstrip->Board()->er, 3.55);
    m_savePaths = {Path("new.cir")};
    Action("actionExportSpice")->trigger();
    EXPECT_TRUE(fs::exists(m_folder / "new.cir"));

    m_answers = {SaveAnswer::Discard};
    ASSERT_TRUE(m_window->New());
    expectStale("Nuovo");
    // After New the response action is disabled as well.
    EXPECT_FALSE(Action("actionResponse")->isEnabled());
}

// The board and the response window's band, scale and lines go into the design file and come back
// with it; a file from before they were kept opens with the initial ones.
TEST_F(FileWindow, TheBoardAndTheResponseSettingsAreSavedAndReopened) {
    QTest::mouseClick(Control<QPushButton>(Input(), "Command1"), Qt::LeftButton);
    ASSERT_NE(Input().ResultsWindow(), nullptr);
    QTest::mouseClick(Control<QPushButton>(*Input().ResultsWindow(), "Command1"), Qt::LeftButton);
    m_window->OpenAnalysis("Microstrip");
    m_window->OpenAnalysis("Response");
    QPointer<MicrostripWindow> microstrip = m_window->Analysis<MicrostripWindow>("Microstrip");
    QPointer<QWidget> response = m_window->Analysis("Response");
    ASSERT_TRUE(microstrip && response);
    m_savePaths = {Path("set.adatta")};
    // Saved once first, so the later Save writes to the same file without asking.
    ASSERT_TRUE(m_window->SaveAs());

    TypeInto(Control<QLineEdit>(*microstrip, "BoardEr"), QStringLiteral("3.55"));
    // A board edit marks the design as modified.
    EXPECT_TRUE(m_window->IsModified());
    TypeInto(Control<QLineEdit>(*microstrip, "BoardTand"), QStringLiteral("4e-3"));
    TypeInto(Control<QLineEdit>(*response, "StartField"), QStringLiteral("100"));
    TypeInto(Control<QLineEdit>(*response, "StopField"), QStringLiteral("2000"));
    TypeInto(Control<QLineEdit>(*response, "PointsField"), QStringLiteral("51"));
    // Down moves each combo box to its next item: the logarithmic scale and microstrip lines on
    // the board.
    QTest::keyClick(Control<QComboBox>(*response, "ScaleBox"), Qt::Key_Down);
    QTest::keyClick(Control<QComboBox>(*response, "LinesBox"), Qt::Key_Down);
    ASSERT_TRUE(m_window->Save());
    std::stringstream text;
    text << std::ifstream(m_folder / "set.adatta").rdbuf();
    const std::string saved = text.str();
    // Field values are stored as the text typed, and combo box choices as English keys.
    EXPECT_NE(saved.find(R"("er": "3.55")"), std::string::npos) << saved;
    EXPECT_NE(saved.find(R"("tand": "4e-3")"), std::string::npos);
    EXPECT_NE(saved.find(R"("lines": "microstrip")"), std::string::npos);
    EXPECT_NE(saved.find(R"("scale": "logarithmic")"), std::string::npos);

    const auto settings = [&] {
        return std::vector<QString>{Field(*microstrip, "BoardEr"),
                                    Field(*microstrip, "BoardTand"),
                                    Field(*response, "StartField"),
                                    Field(*response, "StopField"),
                                    Field(*response, "PointsField"),
                                    Control<QComboBox>(*response, "ScaleBox")->currentText(),
                                    Control<QComboBox>(*response, "LinesBox")->currentText()};
    };
    // The combo boxes show Italian captions, while the file stores keys such as "logarithmic".
    const std::vector<QString> restored{
        "3.55", "4e-3", "100", "2000", "51", "logaritmica", "microstriscia sulla scheda"};
    EXPECT_EQ(settings(), restored);
    ASSERT_TRUE(m_window->New());
    // New resets the open windows to their initial board and lines.
    EXPECT_EQ(Field(*microstrip, "BoardEr"), "4.4");
    EXPECT_EQ(Control<QComboBox>(*response, "LinesBox")->currentText(), "linee ideali");

    m_openPaths = {Path("set.adatta")};
    ASSERT_TRUE(m_window->Open());
    EXPECT_EQ(settings(), restored);
    // A file that has just been opened is not modified.
    EXPECT_FALSE(m_window->IsModified());
    // The inputs are those designed: the windows show the design again, with what the file set.
    const std::optional<response::Sweep>& shown = qobject_cast<ResponseWindow*>(response.data())->Shown();
    ASSERT_TRUE(shown.has_value());
    EXPECT_EQ(shown->points.size(), 51U);
    EXPECT_EQ(shown->points.front().fMHz, 100);
    ASSERT_TRUE(shown->board.has_value());
    EXPECT_EQ(shown->board->er, 3.55);
    EXPECT_EQ(shown->board->tand, 0.004);
    ASSERT_TRUE(m_document.BoardInUse().has_value());
    EXPECT_EQ(m_document.BoardInUse()->er, 3.55);

    // Without the two objects the band follows the design again, as it did before they were kept.
    std::string old = saved;
    // Cuts from the board key up to the final closing brace, which drops the board and every key
    // after it.
    const std::size_t board = old.find(",\n  \"board\"");
    ASSERT_NE(board, std::string::npos);
    old.erase(board, old.rfind("\n}") - board);
    m_openPaths = {Write("old.adatta", old)};
    ASSERT_TRUE(m_window->Open()) << (m_messages.empty() ? old : m_messages.back());
    // The initial settings: board 4.4 and 0.02, band 250–750 MHz with 401 points, linear scale,
    // ideal lines.
    EXPECT_EQ(settings(), (std::vector<QString>{"4.4", "0.02", "250", "750", "401", "lineare", "linee ideali"}));
}

TEST_F(FileWindow, ImportFillsTheSFieldsFrequencyAndRoFromTheChosenPoint) {
    m_openPaths = {QString::fromStdString(kBfu520)};
    m_frequency = 400;
    ASSERT_TRUE(m_window->ImportTouchstone());
    // The filter accepts both letter cases of the extension.
    EXPECT_TRUE(m_filters.front().contains(QStringLiteral("*.s2p *.S2P *.ts")));
    // The frequency field's 500 is offered so the dialog can start at the nearest point.
    EXPECT_EQ(m_currentAtImport, 500.0);  // the frequency field's value, for the nearest point
    // The S fields and Text14 come from the 400 MHz point; Text9–Text12 keep their values.
    EXPECT_EQ(AllFields(), std::vector<QString>({"0.54054", "-99.54", "15.544", "120.57", "0.038417", "52.7", "0.64309",
                                                 "-42.41", "50", "50", "5", "50", "400"}));
    EXPECT_TRUE(m_messages.empty());
    EXPECT_TRUE(m_window->IsModified());

    // Between points the user is told.
    m_openPaths = {QString::fromStdString(kBfu520)};
    // 410 MHz is not one of the file's points, so the values are interpolated and a message says
    // so.
    m_frequency = 410;
    ASSERT_TRUE(m_window->ImportTouchstone());
    EXPECT_EQ(Field(Input(), "Text14"), "410");
    ASSERT_EQ(m_messages.size(), 1U);
    EXPECT_NE(m_messages[0].find("interpolati"), std::string::npos);
    // Interpolated numbers are longer than their fields: each shows its leading digits.
    for (const char* name : {"Text1", "Text2", "Text3", "Text4", "Text5", "Text6", "Text7", "Text8"}) {
        const auto* field = Control<QLineEdit>(Input(), name);
        EXPECT_GT(field->text().size(), 10) << name;
        // The cursor is at the start, so each field shows the first digits of its long number.
        EXPECT_EQ(field->cursorPosition(), 0) << name;
    }
}

// The imported file's band and noise reach the stability window, and leave it with Nuovo.
TEST_F(FileWindow, TheStabilityWindowTellsTheImportedBandAndNoise) {
    m_openPaths = {QString::fromStdString(kBfu520)};
    m_frequency = 2000;
    ASSERT_TRUE(m_window->ImportTouchstone());
    m_window->OpenAnalysis("Stability");
    ASSERT_NE(m_window->Analysis("Stability"), nullptr);
    const auto* band = m_window->Analysis("Stability")->findChild<QLabel*>(QStringLiteral("BandNote"));
    const auto* noise = m_window->Analysis("Stability")->findChild<QLabel*>(QStringLiteral("NoiseNote"));
    ASSERT_TRUE(band != nullptr && noise != nullptr);
    EXPECT_FALSE(band->isHidden());
    EXPECT_FALSE(band->text().isEmpty());
    EXPECT_FALSE(noise->isHidden());

    // A value typed over the file's leaves a transistor the file no longer describes.
    Control<QLineEdit>(Input(), "Text1")->setText(QStringLiteral("0.5"));
    EXPECT_TRUE(band->isHidden());
    EXPECT_TRUE(noise->isHidden());
}

TEST_F(FileWindow, AMalformedOrCancelledImportChangesNothing) {
    const std::vector<QString> before = AllFields();
    m_openPaths = {Write("broken.s2p", "# MHz S RI\n100 0 0 0 0 0 0 0 0\n200 0 0 x 0 0 0 0 0\n")};
    m_frequency = 100;
    EXPECT_FALSE(m_window->ImportTouchstone());
    ASSERT_EQ(m_messages.size(), 1U);
    EXPECT_EQ(m_messages[0], "File Touchstone non valido, riga 3: \"x\" non è un numero.");

    // The .s4p name is enough for the port check; the file holds only the option line.
    m_openPaths = {Write("four.s4p", "# MHz S RI\n")};
    EXPECT_FALSE(m_window->ImportTouchstone());
    EXPECT_EQ(m_messages.back(), "Il file Touchstone descrive 4 porte: Adatta legge solo file a 2 porte (.s2p).");

    m_openPaths = {QString::fromStdString(kBfu520)};
    m_frequency.reset();  // the user pressed Annulla
    EXPECT_FALSE(m_window->ImportTouchstone());
    // Cancelling in the frequency dialog leaves the fields and the modified flag untouched.
    EXPECT_EQ(AllFields(), before);
    EXPECT_FALSE(m_window->IsModified());
}

TEST_F(FileWindow, ASavedDesignReopensToTheSameTextsWithItsNameInTheTitle) {
    // Any text is saved exactly as typed, even if it is not a number.
    Control<QLineEdit>(Input(), "Text1")->setText(QStringLiteral("0,5 unfinished"));
    Control<QRadioButton>(Input(), "Option1")->setChecked(true);
    Control<QLineEdit>(Input(), "Text11")->setText(QStringLiteral("2.2"));
    std::vector<QString> typed = AllFields();

    m_savePaths = {Path("amp")};  // the extension is added
    ASSERT_TRUE(m_window->SaveAs());
    EXPECT_TRUE(fs::exists(m_folder / "amp.adatta"));
    // "[*]" is where Qt puts its modified marker in the title.
    EXPECT_EQ(m_window->windowTitle(), QStringLiteral("amp.adatta[*] — ") + kTitle);
    EXPECT_FALSE(m_window->IsModified());
    Control<QLineEdit>(Input(), "Text2")->setText(QStringLiteral("-1"));
    EXPECT_TRUE(m_window->isWindowModified());  // Qt's marker in the title
    ASSERT_TRUE(m_window->Save());
    EXPECT_FALSE(m_window->isWindowModified());
    typed = AllFields();
    // Saving the same file twice leaves one entry in the recent files.
    EXPECT_EQ(InputWindow::RecentFiles(), QStringList{Path("amp.adatta")});

    ASSERT_TRUE(m_window->New());
    EXPECT_EQ(m_window->windowTitle(), kTitle);
    EXPECT_EQ(Field(Input(), "Text1"), "0.06");
    EXPECT_TRUE(Control<QRadioButton>(Input(), "Option4")->isChecked());
    // The design had just been saved, so New asks nothing.
    EXPECT_TRUE(m_questions.empty());

    m_openPaths = {Path("amp.adatta")};
    ASSERT_TRUE(m_window->Open());
    EXPECT_EQ(AllFields(), typed);
    EXPECT_TRUE(Control<QRadioButton>(Input(), "Option1")->isChecked());
    // Opening restores the option, and with it the visibility of the Rf field.
    EXPECT_TRUE(Control<QWidget>(Input(), "Text11")->isVisible());
    EXPECT_FALSE(m_window->IsModified());

    Control<QLineEdit>(Input(), "Text2")->setText(QStringLiteral("7"));
    EXPECT_TRUE(m_window->IsModified());
    ASSERT_TRUE(m_window->Save());  // same file, no dialog
    EXPECT_FALSE(m_window->IsModified());
    // The save queue was not touched, so no dialog was opened.
    EXPECT_TRUE(m_savePaths.empty());
}

TEST_F(FileWindow, EachFeedbackChoiceAndTheSeriesElementSurviveASave) {
    for (const char* option : {"Option1", "Option2", "Option3", "Option4"}) {
        ASSERT_TRUE(m_window->New());
        // Text17 and Text18 are set for every option, even while hidden, and must come back after
        // reopening.
        Control<QRadioButton>(Input(), option)->setChecked(true);
        Control<QLineEdit>(Input(), "Text17")->setText(QStringLiteral("0.33"));
        Control<QLineEdit>(Input(), "Text18")->setText(QStringLiteral("4.7"));
        m_savePaths = {Path("fb.adatta")};
        ASSERT_TRUE(m_window->SaveAs());
        ASSERT_TRUE(m_window->New());
        m_openPaths = {Path("fb.adatta")};
        ASSERT_TRUE(m_window->Open());
        EXPECT_TRUE(Control<QRadioButton>(Input(), option)->isChecked()) << option;
        EXPECT_EQ(Field(Input(), "Text17"), "0.33") << option;
        EXPECT_EQ(Field(Input(), "Text18"), "4.7") << option;
    }
}

TEST_F(FileWindow, UnsavedChangesAskBeforeTheyAreLost) {
    m_savePaths = {Path("a.adatta")};
    ASSERT_TRUE(m_window->SaveAs());
    Control<QLineEdit>(Input(), "Text3")->setText(QStringLiteral("9"));

    m_answers = {SaveAnswer::Cancel};
    EXPECT_FALSE(m_window->New());
    // The question names the open file.
    EXPECT_EQ(m_questions, std::vector<std::string>{"Salvare le modifiche a a.adatta?"});
    EXPECT_EQ(Field(Input(), "Text3"), "9");

    m_answers = {SaveAnswer::Cancel};
    // A cancelled question stops the close, and the window stays visible.
    EXPECT_FALSE(m_window->close());
    EXPECT_TRUE(m_window->isVisible());

    m_answers = {SaveAnswer::Save};
    // Save writes the change to the file and then lets the window close.
    EXPECT_TRUE(m_window->close());
    std::ifstream saved(m_folder / "a.adatta");
    std::stringstream text;
    text << saved.rdbuf();
    EXPECT_NE(text.str().find(R"("Text3": "9")"), std::string::npos);

    m_window->show();
    Control<QLineEdit>(Input(), "Text3")->setText(QStringLiteral("10"));
    m_answers = {SaveAnswer::Discard};
    EXPECT_TRUE(m_window->New());
    // Discard drops the change; New restores the default 6.02 in Text3.
    EXPECT_EQ(Field(Input(), "Text3"), "6.02");
}

TEST_F(FileWindow, ABrokenDesignFileChangesNothing) {
    const std::vector<QString> before = AllFields();
    // A truncated file, a JSON object of another kind, and an unsupported version: each gives one
    // message.
    for (const char* text : {R"({"format": "adatta-design", "version": 1, "input": {)", R"({"other": 1})",
                             R"({"format": "adatta-design", "version": 9})"}) {
        m_openPaths = {Write("bad.adatta", text)};
        EXPECT_FALSE(m_window->Open()) << text;
    }
    ASSERT_EQ(m_messages.size(), 3U);
    EXPECT_EQ(m_messages[1], "File di progetto non valido: non è un progetto di Adatta.");
    EXPECT_EQ(AllFields(), before);
    EXPECT_EQ(m_window->windowTitle(), kTitle);
    // Failed opens add nothing to the recent files.
    EXPECT_TRUE(InputWindow::RecentFiles().isEmpty());
}

TEST_F(FileWindow, AFailedSaveSaysSoAndKeepsTheChanges) {
    Control<QLineEdit>(Input(), "Text3")->setText(QStringLiteral("9"));
    // A non-empty folder at the target path makes the write fail.
    fs::create_directories(m_folder / "taken.adatta" / "x");
    m_savePaths = {Path("taken.adatta")};
    EXPECT_FALSE(m_window->SaveAs());
    ASSERT_EQ(m_messages.size(), 1U);
    EXPECT_EQ(m_messages[0].rfind("Impossibile salvare \"taken.adatta\"", 0), 0U);
    EXPECT_TRUE(m_window->IsModified());
    EXPECT_EQ(m_window->windowTitle(), kTitle);
}

TEST_F(FileWindow, TheResultsWindowTakesTheLineTextsOfTheOpenedDesign) {
    m_savePaths = {Path("lines.adatta")};
    ASSERT_TRUE(m_window->SaveAs());
    std::ifstream in(m_folder / "lines.adatta");
    std::stringstream text;
    text << in.rdbuf();
    std::string json = text.str();
    // 11 is the length of "Zos": "60"; the replacement has the same length.
    json.replace(json.find(R"("Zos": "60")"), 11, R"("Zos": "75")");
    m_openPaths = {Write("lines.adatta", json)};
    ASSERT_TRUE(m_window->Open());

    // Test values with Rf = 5 kohm make a match that is accepted, so the results window opens and
    // takes Zos from the file.
    QTest::mouseClick(Control<QPushButton>(Input(), "Command2"), Qt::LeftButton);  // test values
    Control<QRadioButton>(Input(), "Option1")->setChecked(true);
    Control<QLineEdit>(Input(), "Text11")->setText(QStringLiteral("5"));
    QTest::mouseClick(Control<QPushButton>(Input(), "Command1"), Qt::LeftButton);
    Form2* results = Input().ResultsWindow();
    ASSERT_NE(results, nullptr);
    EXPECT_EQ(Field(*results, "Text13"), "75");
    Control<QLineEdit>(*results, "Text15")->setText(QStringLiteral("0.8"));
    results->close();
    // Flushes the deferred delete, so the window is gone before Save reads the texts it last held.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    ASSERT_TRUE(m_window->Save());  // the texts the results window last held
    std::ifstream again(m_folder / "lines.adatta");
    std::stringstream saved;
    saved << again.rdbuf();
    // Text15's 0.8 is saved under the key "kvs".
    EXPECT_NE(saved.str().find(R"("kvs": "0.8")"), std::string::npos);
    EXPECT_NE(saved.str().find(R"("Zos": "75")"), std::string::npos);
}

TEST_F(FileWindow, DroppingAFileOpensIt) {
    Control<QLineEdit>(Input(), "Text5")->setText(QStringLiteral("0.1"));
    m_savePaths = {Path("drop.adatta")};
    ASSERT_TRUE(m_window->SaveAs());
    ASSERT_TRUE(m_window->New());

    // Sends the enter event and then the drop event directly, and reports whether the enter event
    // was accepted.
    const auto drop = [](QWidget* target, const QString& path) {
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(path)});
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        const bool accepted = enter.isAccepted();
        QDropEvent dropped(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &dropped);
        return accepted;
    };
    EXPECT_TRUE(drop(m_window.get(), Path("drop.adatta")));
    EXPECT_EQ(Field(Input(), "Text5"), "0.1");
    EXPECT_EQ(m_window->DesignPath(), Path("drop.adatta"));

    // Onto a field too: the file opens, its name is not typed in.
    m_frequency = 2000;
    // A Touchstone file dropped on a field is imported at the queued 2000 MHz, not pasted as text.
    EXPECT_TRUE(drop(Control<QLineEdit>(Input(), "Text1"), QString::fromStdString(kBfu520)));
    EXPECT_EQ(Field(Input(), "Text14"), "2000");
    EXPECT_FALSE(Field(Input(), "Text1").contains(QStringLiteral("/")));

    // A .txt file is refused already at the enter event.
    EXPECT_FALSE(drop(m_window.get(), Write("notes.txt", "x")));
}

TEST(ImportDialog, ListsThePointsWithGainAndStabilityAndTakesAnyFrequencyInRange) {
    const io::Result<io::TouchstoneData> data = io::ReadTouchstoneFile(kBfu520);
    ASSERT_TRUE(data.ok());
    // Starting from 430 MHz, the dialog selects the nearest point, 433 MHz.
    ImportDialog dialog(data.value(), QStringLiteral("BFU520.s2p"), 430.0);
    const auto* table = dialog.findChild<QTableWidget*>(QStringLiteral("points"));
    auto* frequency = dialog.findChild<QLineEdit*>(QStringLiteral("frequency"));
    const auto* noise = dialog.findChild<QLabel*>(QStringLiteral("noise"));
    auto* ok = dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
    ASSERT_EQ(table->rowCount(), 37);
    EXPECT_EQ(table->item(table->currentRow(), 0)->text(), "433");  // nearest to 430 MHz
    EXPECT_EQ(frequency->text(), "433");
    EXPECT_EQ(dialog.ChosenMHz(), 433.0);

    // Check values: K = 0.3994 at 400 MHz (only MSG then), K = 1.0378 and MAG = 15.387 dB at 2000 MHz.
    EXPECT_EQ(table->item(0, 2)->text(), "0.399");
    EXPECT_TRUE(table->item(0, 4)->text().endsWith(QStringLiteral("MSG")));
    // Column 1 holds 20·log10 of |S21|, here 15.544 at the first point, with two decimals.
    EXPECT_EQ(table->item(0, 1)->text(), QString::number(20 * std::log10(15.544), 'f', 2));
    EXPECT_EQ(table->item(36, 2)->text(), "1.038");
    EXPECT_EQ(table->item(36, 4)->text(), "15.39 MAG");
    EXPECT_TRUE(noise->text().startsWith(QStringLiteral("NFmin = ")));

    // 2500 MHz lies outside the file's band, so OK is disabled and there is no choice.
    frequency->setText(QStringLiteral("2500"));
    EXPECT_FALSE(ok->isEnabled());
    EXPECT_FALSE(dialog.ChosenMHz().has_value());
    // A frequency inside the band is accepted as typed, even between points.
    frequency->setText(QStringLiteral("410"));
    EXPECT_TRUE(ok->isEnabled());
    EXPECT_EQ(dialog.ChosenMHz(), 410.0);

    // Typing moves the selection to the nearest point and keeps the text as typed.
    dialog.show();
    frequency->clear();
    QTest::keyClicks(frequency, QStringLiteral("1960"));
    EXPECT_EQ(table->item(table->currentRow(), 0)->text(), "1950");
    EXPECT_EQ(frequency->text(), "1960");
    // The selected row has been scrolled into view.
    EXPECT_TRUE(table->viewport()->rect().intersects(table->visualItemRect(table->item(table->currentRow(), 0))));

    const io::Result<io::TouchstoneData> fet = io::ReadTouchstoneFile(kData + "/skrf_fet.s2p");
    // Without a current frequency the dialog still offers a choice: 30000 MHz for this file. It
    // has no noise data, so the noise label is hidden.
    ImportDialog withoutNoise(fet.value(), QStringLiteral("fet.s2p"), std::nullopt);
    withoutNoise.show();
    EXPECT_FALSE(withoutNoise.findChild<QLabel*>(QStringLiteral("noise"))->isVisible());
    EXPECT_EQ(withoutNoise.ChosenMHz(), 30000.0);
}

}  // namespace
}  // namespace adatta::ui
