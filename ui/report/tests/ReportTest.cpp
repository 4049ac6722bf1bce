#include <QGuiApplication>
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "commands/BoardCommand.h"
#include "commands/NumberText.h"
#include "engine/Constants.h"
#include "engine/NetworkDesign.h"
#include "engine/TwoPort.h"
#include "engine/Verification.h"
#include "ui/report/Report.h"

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
    ConvertSToY(s);
    SolveConjugateMatch(s);
    ComputeMatchImpedances(s);
    ComputePowerGain(s);
    s.Zos = 50;
    s.kvs = 0.547;
    s.kva = 0.547;
    DesignMatchingNetworks(s);
    VerifyDesign(s);
    return s;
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
    ReportData data;
    data.record = Designed(50);
    data.board = microstrip::Board{};
    data.lines = RealizeOnBoard(data.record, *data.board).lines;
    const std::string path = Write(data);
    const std::string text = Shell(std::string(ADATTA_PDFTOTEXT) + " -layout '" + path + "' -");
    const DesignState& s = data.record;
    for (const std::string& expected :
         {std::string("Dati d'ingresso"), std::string("-146.3°"), std::string("500 MHz"),
          std::string("nessuna reazione"), std::string("Adattamento coniugato simultaneo"),
          // Zi, Po/Pi and its dB, K and mu from the S-parameters by hand (1.085, 1.053).
          FormatNumber(s.Zi.re), FormatNumber(s.PoPi), std::string("1.82E+01 dB"), std::string("1.09E+00"),
          std::string("1.05E+00"), std::string("Reti di adattamento"), FormatNumber(s.LsIn) + " mm",
          FormatNumber(s.Zoout) + " ohm", std::string("Verifica"), std::string("Zitot"), std::string("5.00E+01"),
          std::string("Schema d'ingresso"), std::string("Schema delle reti di adattamento"),
          std::string("Realizzazione in microstriscia"), std::string("εr = 4.4"), std::string("Stub d'ingresso"),
          std::string("3.02E+00"),  // the 50 ohm stub on FR-4
          std::string("Disegno della scheda")}) {
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    }

    // Each page renders, A4 at 72 dpi being 595 x 842 pixels.
    const std::string pages = Shell(std::string(ADATTA_PDFTOPPM) + " -r 72 -png '" + path + "' '" +
                                    (m_dir / "pagina").string() + "' && ls '" + m_dir.string() + "'");
    EXPECT_NE(pages.find("pagina-1.png"), std::string::npos) << pages;
    EXPECT_NE(pages.find("pagina-3.png"), std::string::npos) << pages;
    const std::string size = Shell("identify -format '%w %h' '" + (m_dir / "pagina-1.png").string() + "'");
    EXPECT_EQ(size, "595 842");
}

TEST_F(ReportFile, NamesALineThatCannotBeMade) {
    ReportData data;
    data.record = Designed(100000);
    data.board = microstrip::Board{};
    data.lines = RealizeOnBoard(data.record, *data.board).lines;
    ASSERT_FALSE((*data.lines)[2].realisable);
    const std::string text = Shell(std::string(ADATTA_PDFTOTEXT) + " '" + Write(data) + "' -");
    EXPECT_NE(text.find("Trasformatore d'ingresso: Impedenza non realizzabile"), std::string::npos) << text;
    EXPECT_NE(text.find("Non disegnato (non realizzabile): Trasformatore d'ingresso"), std::string::npos) << text;
}

TEST_F(ReportFile, WithoutABoardThereIsNoMicrostripPage) {
    ReportData data;
    data.record = Designed(50);
    const std::string text = Shell(std::string(ADATTA_PDFTOTEXT) + " '" + Write(data) + "' -");
    EXPECT_NE(text.find("Verifica"), std::string::npos);
    EXPECT_EQ(text.find("Realizzazione in microstriscia"), std::string::npos);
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
