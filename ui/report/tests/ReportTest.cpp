#include <QGuiApplication>
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "commands/BoardCommand.h"
#include "commands/Commands.h"
#include "commands/FileCommands.h"
#include "commands/MemoryViews.h"
#include "commands/NetworksCommand.h"
#include "commands/NoiseCommand.h"
#include "commands/NumberText.h"
#include "commands/ResponseCommand.h"
#include "commands/SweepCommand.h"
#include "engine/Constants.h"
#include "engine/tests/support/DesignedRecord.h"
#include "io/BillOfMaterials.h"
#include "io/Touchstone.h"
#include "ui/report/Report.h"
#include "ui/tests/English.h"

namespace adatta::report {
namespace {

std::string Shell(const std::string& command) {
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    std::array<char, 4096> buffer{};
    while (const std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) {
        out.append(buffer.data(), n);
    }
    pclose(pipe);
    return out;
}

// The input window's initial values, no feedback, stubs of 50 ohm; RE of 100 kohm in the second design
// asks for an input transformer no board can give.
DesignState Designed(double re) {
    DesignState s;
    const double mag[4] = {0.06, 0.06, 6.02, 0.57};
    const double deg[4] = {-146.3, 70.7, 84, -19.2};
    for (int k = 0; k < 4; ++k) {
        s.Smag[k] = mag[k];
        s.Sphase[k] = deg[k] * kPi / 180;
    }
    s.RE = re;
    s.RL = 50;
    s.Ro = 50;
    s.fMHz = 500;
    return test::Designed(s, 50, 0.547, 0.547);
}

// The match and the design run by the commands on what the input window holds.
void Design(DesignDocument& document, MemoryInputView& input) {
    MatchCommand(document, input);
    EXPECT_TRUE(document.HasAcceptedMatch());
    if (MemoryResultsView* results = input.ResultsWindow()) {
        EXPECT_TRUE(DesignCommand(document, *results));
    }
}

std::string Text(const std::string& path) { return Shell(std::string(ADATTA_PDFTOTEXT) + " -layout '" + path + "' -"); }

void ExpectAll(const std::string& text, const std::vector<std::string>& expected) {
    for (const std::string& e : expected) {
        EXPECT_NE(text.find(e), std::string::npos) << e << "\n" << text;
    }
}

// The test values' transistor designed for minimum noise with typed noise data: NFmin 1 dB, Γopt 0.45∠75°,
// Rn 12 ohm.
bool DesignedForMinimumNoise(DesignDocument& document) {
    MemoryInputView input;
    input.FillTestValues();
    document.SetNoise({"noise", "", "1", "0.45:75", "12"});
    NoiseRequest request;
    request.choice = NoiseChoice{rf::NoiseGoal::MinimumNoise, 0.0, {}};
    request.typed = ReadTypedNoise({"1", "0.45:75", "12"}, 50.0).parameters;
    return NoiseDesignCommand(document, input, request).designed;
}

class ReportFile : public testing::Test {
protected:
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    std::string Write(const ReportData& data) {
        std::filesystem::create_directories(m_dir);
        std::string path = (m_dir / "relazione.pdf").string();
        std::string message;
        EXPECT_TRUE(WritePdfReport(path, data, message)) << message;
        return path;
    }

    // One folder a test, as CTest runs them side by side.
    std::filesystem::path m_dir =
        std::filesystem::temp_directory_path() /
        (std::string("adatta_report_") + testing::UnitTest::GetInstance()->current_test_info()->name());
};

TEST_F(ReportFile, HoldsEveryPartWithItsValues) {
    DesignDocument document;
    document.Record() = Designed(50);
    document.MatchStarted();
    document.DesignCompleted(document.Record());
    ReportData data = CollectReport(document);
    data.board = microstrip::Board{};
    data.lines = RealizeOnBoard(document, *data.board).lines;
    const std::string path = Write(data);
    const std::string text = Text(path);
    const DesignState& s = data.record;
    ExpectAll(text, {
                        "Dati d'ingresso",
                        "-146.3°",
                        "500 MHz",
                        "nessuna reazione",
                        "Adattamento coniugato simultaneo",
                        // Zi, Po/Pi and its dB, K and mu from the S-parameters by hand (1.085, 1.053).
                        FormatNumber(s.Zi.re),
                        FormatNumber(s.PoPi),
                        "1.82E+01 dB",
                        "1.09E+00",
                        "1.05E+00",
                        "Reti di adattamento",
                        FormatNumber(s.LsIn) + " mm",
                        FormatNumber(s.Zoout) + " ohm",
                        "Verifica",
                        "Zitot",
                        "5.00E+01",
                        "Schema d'ingresso",
                        "Schema delle reti di adattamento",
                        "Realizzazione in microstriscia",
                        "εr = 4.4",
                        "Stub d'ingresso",
                        "3.02E+00",  // the 50 ohm stub on FR-4
                        "Disegno della scheda",
                    });
    // The stability figures with the shared check values of the initial transistor.
    ExpectAll(text, {
                        "Stabilità e guadagno a f0",
                        "f = 500 MHz, Ro = 50 ohm, senza retroazione",
                        "1.0855",
                        "1.053",
                        "18.23",
                        "Senza retroazione: Stabile incondizionatamente: l'adattamento coniugato simultaneo esiste",
                        "Nessuna retroazione necessaria: il transistore è già stabile incondizionatamente (μ = 1.053)",
                    });
    EXPECT_EQ(text.find("Con retroazione"), std::string::npos);
    // The response over f0/2 to 3 f0/2; at f0 the amplifier gives the match's gain, MAG.
    ASSERT_TRUE(data.response);
    const response::Figures& f = data.response->figures;
    ASSERT_TRUE(f.gain1Db && f.gain3Db);
    ExpectAll(text, {
                        "Risposta in frequenza",
                        "Da 250 a 750 MHz, 401 punti",
                        "S del transistor costanti",
                        "GT a f0",
                        "18.2",
                        "Banda a -1 dB",
                        QString::number(f.gain1Db->loMHz, 'g', 6).toStdString(),
                        QString::number(f.gain3Db->hiMHz, 'g', 6).toStdString(),
                        "f0 = 500 MHz",
                        "Piattezza di GT su tutta la banda calcolata",
                        QString::number(*f.gainFlatnessDb, 'g', 6).toStdString() + " dB",
                        "GT [dB]",
                        "|S11| [dB]",
                        "|S22| [dB]",
                        "f [MHz]",
                    });
    EXPECT_NEAR(*f.gainAtF0Db, 18.23, 5e-3);

    // Each page renders, A4 at 72 dpi being 595 x 842 pixels.
    const std::string pages = Shell(std::string(ADATTA_PDFTOPPM) + " -r 72 -png '" + path + "' '" +
                                    (m_dir / "pagina").string() + "' && ls '" + m_dir.string() + "'");
    EXPECT_NE(pages.find("pagina-1.png"), std::string::npos) << pages;
    EXPECT_NE(pages.find("pagina-4.png"), std::string::npos) << pages;
    const std::string size = Shell("identify -format '%w %h' '" + (m_dir / "pagina-1.png").string() + "'");
    EXPECT_EQ(size, "595 842");
}

// The test values need feedback: with Rf = 5 kohm they become stable, and the suggestion names 1.1 kohm.
TEST_F(ReportFile, StabilityBareAndWithFeedback) {
    MemoryInputView input;
    input.FillTestValues();
    input.SelectOption("Option1");
    input.SetFieldText("Text11", "5");
    DesignDocument document;
    Design(document, input);
    const std::string text = Text(Write(CollectReport(document)));
    ExpectAll(text, {
                        "Rf = 5 kohm",
                        "con Rf = 5 kohm",
                        "0.9500",  // K, mu and MSG of the bare device, as the command line's check values
                        "0.9769",
                        "18.13",
                        "Senza retroazione: Potenzialmente instabile: K = 0.9500",
                        "Con retroazione: Stabile incondizionatamente",
                        "Rf consigliata: 1.1 kohm (μ = 1.050, μ′ = 1.119, MAG = 15.83 dB)",
                        "K (con la reazione)",
                    });
}

// The test values' transistor designed for minimum noise with typed data: the noise section gives the goal,
// Γopt as typed (no feedback), and on the lossless ideal lines the amplifier's NF at f0 is NFmin, 1 dB. With
// no noise data there is no noise section.
TEST_F(ReportFile, NoiseSectionWithNoiseData) {
    DesignDocument document;
    ASSERT_TRUE(DesignedForMinimumNoise(document));
    const ReportData data = CollectReport(document);
    ASSERT_TRUE(data.noise);
    const std::string text = Text(Write(data));
    ExpectAll(text, {
                        "Rumore",
                        "Obiettivo",
                        "minimo rumore",
                        "NFmin (con la reazione)",
                        "0.45 ∠ 75°",
                        "Rn (con la reazione)",
                        "12 ohm",
                        "NF del transistor a Γs",
                        "NF dell'amplificatore a f0 (linee ideali)",
                        "Cerchi di NF costante",
                        "1.1, 1.25, 1.5, 2, 3 dB",
                    });
    ASSERT_TRUE(data.noise->nfAmpDb);
    EXPECT_NEAR(*data.noise->nfAmpDb, 1.0, 1e-9);
    // Without a board the amplifier as built is not known; the band, f0/2 to 3 f0/2, has no side reaching 1.
    EXPECT_FALSE(data.noise->nfBuiltDb);
    EXPECT_EQ(text.find("(parti acquistate)"), std::string::npos);
    EXPECT_EQ(text.find("Può oscillare"), std::string::npos);

    // On the board, its bought parts' loss and the DC parts moving Γs off Γopt add to NFmin. Down to 100 MHz
    // the output could oscillate (|Γout| = 1.0136 there).
    document.UseBoard(ReadBoard(BoardTexts{}).board);
    ReportData built = CollectReport(document);
    ASSERT_TRUE(built.noise->nfBuiltDb);
    EXPECT_GT(*built.noise->nfBuiltDb, 1.0 + 0.01);
    const std::optional<rf::Amplifier> amp = AmplifierToSweep(document, {}).amplifier;
    ASSERT_TRUE(amp);
    built.response = response::RunSweep(*amp, response::Frequencies({100, 3000, 30, response::SweepScale::Linear}));
    const std::string builtText = Text(Write(built));
    ExpectAll(builtText, {"NF dell'amplificatore a f0 (linee ideali)", "(parti acquistate)",
                          "Può oscillare (|Γin| o |Γout| ≥ 1): uscita da 100 a 100 MHz."});

    MemoryInputView plain;
    DesignDocument without;
    Design(without, plain);
    const ReportData bare = CollectReport(without);
    EXPECT_FALSE(bare.noise);
    EXPECT_EQ(Text(Write(bare)).find("NF dell'amplificatore"), std::string::npos);
}

// S12 = 0: K is infinite in both tables, and MAG is GTU,max = 6.02²/((1 − 0.06²)(1 − 0.57²)), 17.31 dB,
// the gain of the match.
TEST_F(ReportFile, AUnilateralDeviceHasItsMaximumGain) {
    MemoryInputView input;
    input.SetFieldText("Text5", "0");
    DesignDocument document;
    Design(document, input);
    const std::string text = Text(Write(CollectReport(document)));
    ExpectAll(text, {"17.31", "(1.73E+01 dB)"});
    // K in the match's table and in the stability figures.
    std::size_t infinities = 0;
    for (std::size_t at = text.find("∞"); at != std::string::npos; at = text.find("∞", at + 1)) {
        ++infinities;
    }
    EXPECT_EQ(infinities, 2U) << text;
}

// An imported transistor: the file is named with the frequency read, and the response spans the file.
TEST_F(ReportFile, NamesTheTouchstoneFileAndSweepsItsBand) {
    const std::filesystem::path file = std::filesystem::path(ADATTA_IO_TEST_DATA) / "BFU520_05V0_010mA_NF_SP.s2p";
    io::Result<io::TouchstoneData> data = io::ReadTouchstoneFile(file);
    ASSERT_TRUE(data.ok());
    const io::Result<TouchstoneImport> imported = ImportTouchstonePoint(data.value(), 2000);
    ASSERT_TRUE(imported.ok());
    MemoryInputView input;
    for (const auto& [field, value] : imported->fields) {
        input.SetFieldText(field, value);
    }
    DesignDocument document;
    document.SetTransistor(io::TouchstoneSource{file.string(), 2000}, data.value());
    Design(document, input);
    const ReportData report = CollectReport(document);
    ASSERT_TRUE(report.transistorFile);
    EXPECT_EQ(report.transistorFile->name, "BFU520_05V0_010mA_NF_SP.s2p");
    ASSERT_TRUE(report.response);
    EXPECT_FALSE(report.response->transistorHeldConstant);
    const std::string text = Text(Write(report));
    ExpectAll(text, {
                        "File Touchstone",
                        "BFU520_05V0_010mA_NF_SP.s2p",
                        "Frequenza letta",
                        "2000 MHz",
                        // K and MAG at 2 GHz, read by hand from the file (the shared check values).
                        "1.0378",
                        "15.39",
                        "Da 400 a 2000 MHz",
                        "S del transistor dal file",
                    });
    EXPECT_EQ(text.find(file.parent_path().string()), std::string::npos) << "the folder is no part of the name";
}

TEST_F(ReportFile, NamesALineThatCannotBeMade) {
    DesignDocument document;
    document.MatchStarted();
    document.DesignCompleted(Designed(100000));
    ReportData data;
    data.record = *document.Design();
    data.board = microstrip::Board{};
    data.lines = RealizeOnBoard(document, *data.board).lines;
    ASSERT_FALSE(data.lines->lines[2].strip.realisable);
    const std::string text = Shell(std::string(ADATTA_PDFTOTEXT) + " '" + Write(data) + "' -");
    EXPECT_NE(text.find("Trasformatore d'ingresso: Impedenza non realizzabile"), std::string::npos) << text;
    EXPECT_NE(text.find("Non disegnato (non realizzabile): Trasformatore d'ingresso"), std::string::npos) << text;
}

// The board page realises the networks chosen: the input's single open stub and its line in the table, the
// output's L network drawn as footprints labelled with the values the networks' table writes.
TEST_F(ReportFile, TheBoardPageHasTheChosenNetworks) {
    MemoryInputView input;
    input.FillTestValues();
    input.SelectOption("Option1");
    input.SetFieldText("Text11", "5");
    DesignDocument document;
    Design(document, input);
    NetworkChoices choices;
    choices.inputTopology = "single-stub-open";
    choices.outputTopology = "l-lowpass";
    document.SetNetworks(choices);
    ReportData data = CollectReport(document);
    data.board = microstrip::Board{};
    const BoardRealization realised = RealizeOnBoard(document, *data.board);
    ASSERT_TRUE(realised.lines) << realised.message;
    data.lines = realised.lines;
    std::vector<std::string> expected{"Stub aperto d'ingresso", "Linea d'ingresso", "componenti non in scala"};
    for (const rf::Element& e : realised.lines->output.elements) {
        for (const rf::Part& part : rf::PartsOf(e)) {
            expected.push_back(PartValueText(part));
        }
    }
    ASSERT_EQ(expected.size(), 5U);
    const std::string text = Text(Write(data));
    ExpectAll(text, expected);
    EXPECT_EQ(text.find("Trasformatore"), std::string::npos) << text;
}

TEST_F(ReportFile, WithoutABoardThereIsNoMicrostripPage) {
    ReportData data;
    data.record = Designed(50);
    const std::string text = Text(Write(data));
    EXPECT_NE(text.find("Verifica"), std::string::npos);
    EXPECT_EQ(text.find("Realizzazione in microstriscia"), std::string::npos);
}

// Networks other than the default, bought in E12: the report lists each port's elements and every row of
// the bill of materials the CSV holds, with its reference, value, series and purpose.
TEST_F(ReportFile, HoldsTheNetworksAndTheBillOfMaterials) {
    MemoryInputView input;
    input.FillTestValues();
    input.SelectOption("Option1");
    input.SetFieldText("Text11", "5");
    DesignDocument document;
    Design(document, input);
    NetworkChoices choices;
    choices.inputTopology = "l-lowpass";
    choices.outputTopology = "pi";
    choices.loadedQ = 10;  // above the 7.68 its resistances need
    choices.series = rf::PartSeries::E12;
    document.SetNetworks(choices);
    const std::optional<NetworksDesign> networks = DesignNetworks(document, choices, std::nullopt);
    ASSERT_TRUE(networks);
    ASSERT_TRUE(networks->Buildable()) << networks->messages.front();
    const std::vector<rf::BomRow>& bom = networks->built.bom;
    ASSERT_GE(bom.size(), 6U);

    const std::string text = Text(Write(CollectReport(document)));
    ExpectAll(text, {"Reti con parti in commercio", "Rete d'ingresso: l-lowpass (L passa-basso)",
                     "Rete d'uscita: pi (Pi)", "Distinta dei componenti", "GT di progetto"});
    const std::string csv = io::WriteBillOfMaterials(bom);
    std::size_t rows = 0;
    for (const rf::BomRow& row : bom) {
        // The row's line of the PDF: its reference first, then the value as the CSV gives it.
        const std::string head = "\n" + row.reference + " ";
        const std::size_t at = ("\n" + text).find(head);
        ASSERT_NE(at, std::string::npos) << row.reference << "\n" << text;
        const std::string line = text.substr(at, text.find('\n', at) - at);
        const std::string value = ExactNumber(row.value);
        EXPECT_NE(csv.find(row.reference + "," + value + "," + std::string(row.unit)), std::string::npos);
        if (row.value < 1000) {  // beyond, the report writes the next prefix: 1500 pF is 1.5 nF
            EXPECT_NE(line.find(value + " " + std::string(row.unit)), std::string::npos) << line;
        }
        const char* series = row.step ? "passo" : (row.series == rf::PartSeries::Exact ? "esatti" : "E12");
        EXPECT_NE(line.find(series), std::string::npos) << line;
        ++rows;
    }
    EXPECT_EQ(rows, bom.size());
}

// In English every heading, caption and table of the report reads in English and no Italian word is left:
// a low-noise design of the test values on FR-4, its networks with bought parts, its lines, and a band
// reaching down to 100 MHz, where the output could oscillate.
TEST_F(ReportFile, ReadsInEnglish) {
    const test::English english;
    ASSERT_TRUE(english.Loaded());
    DesignDocument document;
    ASSERT_TRUE(DesignedForMinimumNoise(document));
    document.UseBoard(ReadBoard(BoardTexts{}).board);
    ReportData data = CollectReport(document);
    data.board = microstrip::Board{};
    data.lines = RealizeOnBoard(document, *data.board).lines;
    ASSERT_TRUE(data.lines);
    const std::optional<rf::Amplifier> amp = AmplifierToSweep(document, {}).amplifier;
    ASSERT_TRUE(amp);
    data.response = response::RunSweep(*amp, response::Frequencies({100, 3000, 30, response::SweepScale::Linear}));
    const std::string text = Text(Write(data));
    ExpectAll(text, {
                        "Adatta - design report",
                        "Input data",
                        "magnitude 0.14",
                        "no feedback",
                        "Simultaneous conjugate match",
                        "Matching networks",
                        "Verification",
                        "Stability and gain at f0",
                        "Input diagram",
                        "Frequency response",
                        "From 100 to 3000 MHz, 30 points",
                        "May oscillate (|Γin| or |Γout| ≥ 1): output from 100 to 100 MHz.",
                        "Networks with stock parts",
                        "Bill of materials",
                        "Noise",
                        "Amplifier NF at f0 (bought parts)",
                        "Microstrip realisation",
                        "Board: εr = 4.4",
                        "Input stub",
                        "Board drawing",
                    });
    const QStringList italian = test::ItalianWords(QString::fromStdString(text));
    EXPECT_TRUE(italian.isEmpty()) << italian.join(QStringLiteral(", ")).toStdString() << "\n" << text;
}

TEST(Report, AFolderThatDoesNotExistIsAMessage) {
    ReportData data;
    data.record = Designed(50);
    std::string message;
    EXPECT_FALSE(WritePdfReport("/nonexistent-folder/r.pdf", data, message));
    EXPECT_EQ(message, "Non riesco a scrivere la relazione in /nonexistent-folder/r.pdf");
}

}  // namespace
}  // namespace adatta::report

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
