#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "commands/BoardCommand.h"
#include "commands/EverydayText.h"
#include "commands/NetworksCommand.h"
#include "engine/NetworkDesign.h"
#include "engine/Verification.h"
#include "engine/tests/TestSupport.h"
#include "ui/Controls.h"
#include "ui/ExportFiles.h"
#include "ui/MicrostripWindow.h"

namespace adatta::ui {
namespace {

// The initial values designed with 50 ohm stubs; `re` sets the generator, 100 kohm asking for an
// input transformer that no board gives.
DesignDocument DesignedDocument(double re = 50) {
    DesignDocument document;
    DesignState& s = document.Record();
    s = test::Matched();
    s.RE = re;
    s.Zos = 50;
    DesignMatchingNetworks(s);
    VerifyDesign(s);
    document.MatchStarted();
    document.AcceptMatch();
    document.DesignCompleted(s);
    return document;
}

class MicrostripWindowTest : public ::testing::Test {
protected:
    void Open() {
        m_window = std::make_unique<MicrostripWindow>(AnalysisContext{
            m_document, [this](QWidget*, const QString& text) { m_messages.push_back(text.toStdString()); }});
        m_window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
    }
    [[nodiscard]] QString Cell(int row, int column) const {
        const QTableWidgetItem* item = Control<QTableWidget>(*m_window, "LinesTable")->item(row, column);
        return item == nullptr ? QString() : item->text();
    }
    void SetField(const char* name, const QString& text) { Control<QLineEdit>(*m_window, name)->setText(text); }
    void Press() { QTest::mouseClick(Control<QPushButton>(*m_window, "BoardCompute"), Qt::LeftButton); }
    [[nodiscard]] QString Warnings() const { return Control<QLabel>(*m_window, "Warnings")->text(); }

    DesignDocument m_document;
    std::vector<std::string> m_messages;
    std::unique_ptr<MicrostripWindow> m_window;
};

TEST_F(MicrostripWindowTest, OpensWithTheLinesOnFr4) {
    m_document = DesignedDocument();
    Open();
    EXPECT_TRUE(m_messages.empty());
    EXPECT_EQ(m_window->windowTitle(), "Realizzazione in microstriscia");
    EXPECT_EQ(Control<QLineEdit>(*m_window, "BoardEr")->text(), "4.4");
    EXPECT_EQ(Control<QLineEdit>(*m_window, "BoardT")->text(), "35");
    EXPECT_EQ(Cell(0, 0), "Stub d'ingresso");
    EXPECT_EQ(Cell(0, 1), "50");
    EXPECT_EQ(Cell(0, 2), "3.017");  // the FR-4 50 ohm check value, 3.017 mm
    EXPECT_EQ(Cell(2, 6), "90");     // a transformer is a quarter wave
    EXPECT_EQ(Warnings(), "Nessun avviso.");
    EXPECT_TRUE(Control<QLabel>(*m_window, "Warnings")->styleSheet().isEmpty()) << "no warning is no alarm";
    ASSERT_TRUE(m_window->Board().has_value());
    EXPECT_EQ(*m_window->Board(), microstrip::Board{});
}

// The networks chosen in their own window are the ones realised: at the input a single open stub and its
// line, strips as the board realisation makes them; at the output an L network of parts, no strip. A
// network that cannot be designed says so in place of the table; the default brings the four lines back.
TEST_F(MicrostripWindowTest, TheChosenNetworksAreRealised) {
    m_document = DesignedDocument();
    Open();
    NetworkChoices chosen;
    chosen.inputTopology = "single-stub-open";
    chosen.outputTopology = "l-lowpass";
    m_document.SetNetworks(chosen);
    ASSERT_TRUE(m_window->Lines().has_value());
    const std::optional<NetworksDesign> networks = DesignNetworks(m_document, chosen, std::nullopt);
    const std::optional<rf::Amplifier> amp = AmplifierOf(m_document, networks, AmplifierAs::Designed);
    ASSERT_TRUE(amp);
    const rf::AmplifierOnBoard expected = rf::RealiseAmplifier(*amp, microstrip::Board{});
    auto* table = Control<QTableWidget>(*m_window, "LinesTable");
    ASSERT_EQ(table->rowCount(), 2);
    EXPECT_EQ(Cell(0, 0), "Stub aperto d'ingresso");
    EXPECT_EQ(Cell(1, 0), "Linea d'ingresso");
    for (int row = 0; row < 2; ++row) {
        const rf::StripOfLine& strip = expected.lines[std::size_t(row)].strip;
        EXPECT_EQ(Cell(row, 2), QString::fromStdString(Significant(strip.wMm)));
        EXPECT_EQ(Cell(row, 6), QString::fromStdString(Significant(strip.electricalDeg)));
        EXPECT_EQ(Cell(row, 7), QString::fromStdString(Significant(strip.lengthMm)));
    }
    EXPECT_EQ(m_window->Lines()->output.elements.size(), networks->output.network.elements.size());
    EXPECT_EQ(Warnings(), "Nessun avviso.");

    chosen.inputTopology = "pi";
    chosen.loadedQ = 0.01;
    m_document.SetNetworks(chosen);
    EXPECT_FALSE(m_window->Lines().has_value());
    EXPECT_TRUE(table->isHidden());
    EXPECT_TRUE(Control<QLabel>(*m_window, "BoardNote")
                    ->text()
                    .startsWith("Le reti scelte non si possono progettare. Rete d'ingresso (pi): "));
    EXPECT_TRUE(m_messages.empty()) << "said in the window, not in a box";

    m_document.SetNetworks({});
    EXPECT_FALSE(table->isHidden());
    EXPECT_EQ(table->rowCount(), 4);
    EXPECT_EQ(Cell(0, 0), "Stub d'ingresso");
    EXPECT_TRUE(Control<QLabel>(*m_window, "BoardNote")->isHidden());
}

TEST_F(MicrostripWindowTest, ABoardFieldIsValidatedWithItsMessage) {
    m_document = DesignedDocument();
    Open();
    SetField("BoardEr", "");
    Press();
    ASSERT_EQ(m_messages.size(), 1U);
    EXPECT_EQ(m_messages[0], "Hai dimenticato di scrivere la costante dielettrica er");
    EXPECT_EQ(Cell(0, 2), "3.017");  // the last lines stay

    // Pozar's board, thin copper: 3.91 mm by his closed form for 50 ohm, which the full analysis gives
    // 50.02 ohm; the exact width is a little wider.
    SetField("BoardEr", "2.2");
    SetField("BoardH", "1.27");
    SetField("BoardT", "0");
    QTest::keyClick(Control<QLineEdit>(*m_window, "BoardT"), Qt::Key_Return);
    EXPECT_EQ(m_messages.size(), 1U);
    EXPECT_EQ(Cell(0, 2), "3.915");
    EXPECT_EQ(m_window->Board()->er, 2.2);
}

TEST_F(MicrostripWindowTest, ALineThatCannotBeMadeShowsOnlyItsWarning) {
    m_document = DesignedDocument(100000);
    Open();
    EXPECT_EQ(Cell(2, 0), "Trasformatore d'ingresso");
    EXPECT_EQ(Cell(2, 2), "-");
    EXPECT_EQ(Cell(2, 7), "-");
    EXPECT_NE(Cell(3, 2), "-");
    EXPECT_TRUE(Warnings().startsWith("Trasformatore d'ingresso: Impedenza non realizzabile"))
        << Warnings().toStdString();
}

TEST_F(MicrostripWindowTest, WithoutADesignThereIsOnlyAMessage) {
    Open();
    ASSERT_EQ(m_messages.size(), 1U);
    EXPECT_EQ(m_messages[0].rfind("Prima completa il progetto", 0), 0U);
    EXPECT_FALSE(m_window->Lines().has_value());
    EXPECT_EQ(Cell(0, 2), "");
}

// The window follows the document: a new design is realised at once on the board its fields show,
// changed inputs grey the lines under a line that says so, an opened design brings its board.
TEST_F(MicrostripWindowTest, FollowsTheDocumentsDesign) {
    m_document = DesignedDocument();
    Open();
    SetField("BoardEr", "2.2");
    Press();
    auto* note = Control<QLabel>(*m_window, "StaleNote");
    EXPECT_FALSE(note->isVisible());
    const QString width = Cell(2, 2);

    m_document.SetLines({"61", "0.547", "0.547"});
    m_window->Follow();
    EXPECT_TRUE(m_window->IsStale());
    EXPECT_TRUE(note->isVisible());
    EXPECT_EQ(note->text(), "Linee non aggiornate: i dati sono cambiati, ripeti il progetto.");
    EXPECT_EQ(Cell(2, 2), width);  // still in sight
    EXPECT_EQ(Control<QTableWidget>(*m_window, "LinesTable")->palette().color(QPalette::Text), QColor(0x808080));

    const DesignState other = DesignedDocument(75).Record();
    m_document.MatchStarted();
    m_document.DesignCompleted(other);
    m_window->Follow();
    EXPECT_FALSE(m_window->IsStale());
    EXPECT_FALSE(note->isVisible());
    ASSERT_TRUE(m_window->Lines().has_value());
    EXPECT_EQ(m_window->Lines()->lines[2].strip.z0, other.Zoin);
    EXPECT_EQ(m_window->Board()->er, 2.2);
    EXPECT_NE(Cell(2, 2), width);

    m_document.Replace(m_document.Inputs(), BoardTexts{.er = "3.66", .hMm = "0.508"}, {});
    m_window->Follow();
    EXPECT_EQ(Control<QLineEdit>(*m_window, "BoardEr")->text(), "3.66");
    EXPECT_EQ(Control<QLineEdit>(*m_window, "BoardT")->text(), "35");
    EXPECT_EQ(m_window->Board()->hMm, 0.508);

    // A field that does not read as the design changes: no box pops up, the top line says why.
    SetField("BoardEr", "");
    m_document.MatchStarted();
    m_document.DesignCompleted(DesignedDocument().Record());
    m_window->Follow();
    EXPECT_TRUE(m_window->IsStale());
    EXPECT_EQ(note->text(), "Linee non aggiornate. Hai dimenticato di scrivere la costante dielettrica er");
    EXPECT_TRUE(m_messages.empty()) << m_messages.front();
}

TEST(ExportFiles, WriteBothFilesOrSayWhy) {
    const DesignDocument document = DesignedDocument();
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "adatta_ui_exports";
    std::filesystem::create_directories(dir);
    EXPECT_EQ(WriteNetlistFile((dir / "a.cir").string(), document), "");
    EXPECT_EQ(WriteReportFile((dir / "a.pdf").string(), document, std::nullopt), "");
    EXPECT_GT(std::filesystem::file_size(dir / "a.cir"), 500U);
    EXPECT_GT(std::filesystem::file_size(dir / "a.pdf"), 1000U);
    std::filesystem::remove_all(dir);
    EXPECT_EQ(WriteNetlistFile("/nonexistent-folder/a.cir", document),
              "Non riesco a scrivere la netlist in /nonexistent-folder/a.cir");
    EXPECT_EQ(WriteReportFile("/nonexistent-folder/a.pdf", document, std::nullopt),
              "Non riesco a scrivere la relazione in /nonexistent-folder/a.pdf");
}

// The menu's exports write the document's design only: once the inputs have changed they ask nothing.
TEST(ExportFiles, WithoutACurrentDesignNothingIsAsked) {
    DesignDocument document = DesignedDocument();
    document.SetLines({"61", "0.547", "0.547"});
    std::vector<std::string> messages;
    FileDialogs dialogs;
    bool asked = false;
    dialogs.saveFile = [&asked](QWidget*, const QString&, const QString&, const QString&) {
        asked = true;
        return QString();
    };
    const MessageService say = [&messages](QWidget*, const QString& text) { messages.push_back(text.toStdString()); };
    ExportSpiceNetlist(nullptr, document, dialogs, say);
    ExportPdfReport(nullptr, document, dialogs, say);
    EXPECT_FALSE(asked);
    EXPECT_EQ(messages, std::vector<std::string>(2, "Prima completa il progetto delle reti di adattamento."));
}

}  // namespace
}  // namespace adatta::ui
