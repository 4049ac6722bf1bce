/*
 * Runs the program to check the board and lines it reports under microstrip in JSON, the matching
 * networks it chooses, and the files it writes: SPICE netlist, PDF report, CSV and S2P. Files go
 * to the system temporary folder and are removed after reading. The report tests are compiled only
 * when ADATTA_CLI_HAS_REPORT is defined. The last of them turns the PDF into text with the
 * pdftotext tool at ADATTA_PDFTOTEXT. Exit statuses mean what they mean in the other CLI tests: 0
 * done, 1 refused or failed, 2 wrong usage.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "CliRun.h"

namespace {

using adatta::test::CliRun;
using adatta::test::RunCli;

TEST(AdattaCliMicrostrip, JsonHoldsTheBoardAndTheFourLines) {
    // Stubs of 50 ohm: the FR-4 check value, 3.017 mm with 35 um copper.
    const CliRun run = RunCli({"--zos", "50", "--json"});
    ASSERT_EQ(run.status, 0);
    const nlohmann::json document = nlohmann::json::parse(run.out);
    const nlohmann::json& ms = document.at("microstrip");
    // Comparing with a parsed object ignores key order. The default board is FR-4 at 1.6 mm with
    // 35 um copper, and sigma is copper's conductivity in S/m.
    EXPECT_EQ(ms.at("board"),
              nlohmann::json::parse(R"({"er": 4.4, "hMm": 1.6, "tUm": 35.0, "tand": 0.02, "sigmaSm": 5.8e7})"));
    const nlohmann::json& lines = ms.at("lines");
    // With default networks there are four lines in a fixed order: both stubs, then both
    // transformers.
    ASSERT_EQ(lines.size(), 4U);
    const char* names[] = {"stubIn", "stubOut", "transformerIn", "transformerOut"};
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(names[i]);
        const nlohmann::json& line = lines.at(i);
        EXPECT_EQ(line.at("name"), names[i]);
        for (const char* key : {"Z0", "Wmm", "epsEff", "kv", "electricalDeg", "lengthMm", "lossdB"}) {
            EXPECT_TRUE(line.at(key).is_number()) << key;
        }
        EXPECT_TRUE(line.at("warnings").empty());
    }
    EXPECT_NEAR(lines.at(0).at("Wmm").get<double>(), 3.017, 0.001);
    // The input transformer is made at the Zoin of the design, equal exactly, not just closely.
    EXPECT_EQ(lines.at(2).at("Z0"), document.at("record").at("Zoin"));
    // The output transformer is a quarter wave, 90 electrical degrees.
    EXPECT_EQ(lines.at(3).at("electricalDeg"), 90.0);
}

// The chosen networks are the ones on the board: the input's open stub and series line as lines, their
// electrical lengths the designed ones; the output's L network as parts with their exact values. A network
// that cannot be designed leaves no line and says why.
TEST(AdattaCliMicrostrip, TheChosenNetworksAreOnTheBoard) {
    // The test values with Rf of 5 kohm are chosen because they have a conjugate match.
    const CliRun run =
        RunCli({"--test-values", "--rf", "5", "--match-in", "single-stub-open", "--match-out", "l-lowpass", "--json"});
    ASSERT_EQ(run.status, 0) << run.out;
    const nlohmann::json document = nlohmann::json::parse(run.out);
    const nlohmann::json& ms = document.at("microstrip");
    const nlohmann::json& lines = ms.at("lines");
    // An open stub and a series line on the input give exactly two lines. The output L network
    // adds no line and shows up under parts.
    ASSERT_EQ(lines.size(), 2U);
    EXPECT_EQ(lines.at(0).at("name"), "openStubIn");
    EXPECT_EQ(lines.at(1).at("name"), "lineIn");
    const nlohmann::json& input = document.at("networks").at("input").at("elements");
    ASSERT_EQ(input.size(), 2U);
    for (std::size_t i = 0; i < 2; ++i) {
        // Each line on the board carries the same electrical length and Z0 as the network element
        // it comes from, compared exactly.
        EXPECT_EQ(lines.at(i).at("electricalDeg"), input.at(i).at("electricalDeg"));
        EXPECT_EQ(lines.at(i).at("Z0"), input.at(i).at("Z0"));
    }
    const nlohmann::json& output = document.at("networks").at("output").at("elements");
    const nlohmann::json& parts = ms.at("parts");
    ASSERT_EQ(parts.size(), output.size());
    for (std::size_t i = 0; i < parts.size(); ++i) {
        EXPECT_EQ(parts.at(i).at("port"), "output");
        EXPECT_EQ(parts.at(i).at("kind"), output.at(i).at("kind"));
        EXPECT_EQ(parts.at(i).at("exact"), output.at(i).at("exact"));
        EXPECT_EQ(parts.at(i).at("unit"), output.at(i).at("unit"));
    }
    // The message key appears only when the networks could not be designed.
    EXPECT_FALSE(ms.contains("message"));

    // A pi network with Q of 0.01 cannot be designed, so there are no lines, exit 1, and the
    // reason in the message.
    const CliRun refused = RunCli({"--test-values", "--rf", "5", "--match-out", "pi", "--q", "0.01", "--json"});
    EXPECT_EQ(refused.status, 1);
    const nlohmann::json none = nlohmann::json::parse(refused.out).at("microstrip");
    EXPECT_TRUE(none.at("lines").empty());
    EXPECT_EQ(none.at("message").get<std::string>().rfind(
                  "Le reti scelte non si possono progettare. Rete d'uscita (pi): La rete a pi greco richiede", 0),
              0U)
        << none.at("message");
}

TEST(AdattaCliMicrostrip, ALineThatCannotBeMadeHasOnlyItsWarning) {
    // RE of 100 kohm asks for an input transformer above 1 kohm.
    const CliRun run = RunCli({"--re", "100000", "--er", "2.2", "--h-mm", "0.8", "--t-um", "0", "--json"});
    ASSERT_EQ(run.status, 0);
    const nlohmann::json document = nlohmann::json::parse(run.out);
    const nlohmann::json& ms = document.at("microstrip");
    EXPECT_EQ(ms.at("board").at("er"), 2.2);
    EXPECT_EQ(ms.at("board").at("tUm"), 0.0);
    // Index 2 is the input transformer, whose Z0 above 1 kohm no width on this board can give.
    const nlohmann::json& line = ms.at("lines").at(2);
    EXPECT_GT(line.at("Z0").get<double>(), 1000);
    for (const char* key : {"Wmm", "epsEff", "kv", "electricalDeg", "lengthMm", "lossdB"}) {
        EXPECT_TRUE(line.at(key).is_null()) << key;
    }
    // The line keeps only its Z0 and one warning; the stub at index 0 is still computed, so one
    // line that cannot be made stops no other.
    ASSERT_EQ(line.at("warnings").size(), 1U);
    EXPECT_NE(line.at("warnings").at(0).get<std::string>().find("non realizzabile"), std::string::npos);
    EXPECT_TRUE(ms.at("lines").at(0).at("Wmm").is_number());
}

TEST(AdattaCliMicrostrip, ARefusedBoardFieldIsAMessage) {
    // A tangent that is no number refuses the board: no microstrip object, exit 1, and the input
    // error as the last message.
    const CliRun run = RunCli({"--tand", "x", "--json"});
    EXPECT_EQ(run.status, 1);
    const nlohmann::json document = nlohmann::json::parse(run.out);
    EXPECT_FALSE(document.contains("microstrip"));
    EXPECT_EQ(document.at("messages").back(),
              "Errore di inserimento dati per la tangente di perdita. Puoi scrivere soltanto numeri razionali con "
              "il punto come separatore decimale, anche in forma esponenziale. Ad es: 1.23 , 1E-5 , 5E3");
}

TEST(AdattaCliMicrostrip, NetlistIsWrittenOrItsFailureSaid) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "adatta_cli_netlist.cir";
    // Any file left by an earlier run is removed first, so the reading below sees only this run's
    // output.
    std::filesystem::remove(file);
    ASSERT_EQ(RunCli({"--rf", "5", "--netlist", file.string()}).status, 0);
    std::stringstream text;
    text << std::ifstream(file).rdbuf();
    // Rf sits between nodes b and c, written in ohms: 5 kohm as 5000.
    EXPECT_NE(text.str().find("\nRf b c 5000\n"), std::string::npos) << text.str();
    // The AC sweep runs from 250 to 750 MHz in 101 linear points.
    EXPECT_NE(text.str().find("\n.ac lin 101 250000000 750000000\n"), std::string::npos);
    std::filesystem::remove(file);

    // A path in a folder that does not exist cannot be written, which gives exit 1 and a message.
    const CliRun refused = RunCli({"--netlist", "/nonexistent-folder/x.cir"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.out.find("messaggio: Non riesco a scrivere la netlist in /nonexistent-folder/x.cir\n"),
              std::string::npos);
}

// A design that the match, the design or its verification refuses leaves no file behind, and each
// file asked for is named with the reason.
TEST(AdattaCliExports, NothingIsWrittenWithoutACompletedDesign) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / "adatta_cli_refused_exports";
    // The folder is emptied and created again, so an empty folder after each case proves that case
    // wrote nothing.
    fs::remove_all(folder);
    fs::create_directories(folder);
    struct Case {
        const char* name;
        std::vector<std::string> options;
    };
    // The cases are a field that is no number, a match that is refused, a design refused for a
    // zero stub impedance, and an empty frequency.
    const Case cases[] = {
        {"match refused", {"--s11-mod", "x"}},
        {"match without convergence", {"--test-values"}},
        {"design refused", {"--zos", "0"}},
        {"frequency never given", {"--f="}},
    };
    // Every case asks for all four files, so each one must be refused and named.
    const std::pair<const char*, const char*> files[] = {
        {"--netlist", "a.cir"}, {"--report", "a.pdf"}, {"--export-csv", "a.csv"}, {"--export-s2p", "a.s2p"}};
    for (const Case& c : cases) {
        std::vector<std::string> options = c.options;
        for (const auto& [option, name] : files) {
            options.insert(options.end(), {option, (folder / name).string()});
        }
        options.emplace_back("--json");
        const CliRun run = RunCli(options);
        EXPECT_EQ(run.status, 1) << c.name;
        const nlohmann::json document = nlohmann::json::parse(run.out);
        const nlohmann::json& messages = document.at("messages");
        const std::pair<const char*, const char*> said[] = {{"a.cir", "netlist SPICE"},
                                                            {"a.pdf", "relazione PDF"},
                                                            {"a.csv", "CSV della risposta"},
                                                            {"a.s2p", "S2P dell'amplificatore"}};
        for (const auto& [name, what] : said) {
            // Each refused file gets its own message, with its full path and kind.
            const std::string expected = "Il file " + (folder / name).string() + " (" + what +
                                         ") non è stato scritto: manca un progetto completo e verificato.";
            EXPECT_NE(std::find(messages.begin(), messages.end(), expected), messages.end()) << c.name << ": " << name;
        }
        EXPECT_FALSE(document.contains("microstrip")) << c.name;
        EXPECT_TRUE(fs::is_empty(folder)) << c.name;
    }
    fs::remove_all(folder);
}

// A folder named where a file goes, to read or to write, is wrong usage and said so.
TEST(AdattaCliFiles, AFolderIsNoFile) {
    // The temporary folder itself is given where a file is expected.
    const std::string folder = std::filesystem::temp_directory_path().string();
    for (const char* option : {"--s2p", "--open", "--save", "--netlist", "--report", "--export-csv", "--export-s2p"}) {
        std::vector<std::string> arguments{option, folder};
        if (std::string_view(option) == "--s2p") {
            // --s2p also needs a frequency, so that the only fault left is the folder.
            arguments.insert(arguments.end(), {"--f", "500"});
        }
        EXPECT_EQ(RunCli(arguments).status, 2) << option;
        // The second run passes true to RunCli, which captures standard error alone, where the
        // usage error is written.
        EXPECT_NE(RunCli(arguments, true).out.find(folder + " is a folder, not a file"), std::string::npos) << option;
    }
}

TEST(AdattaCliMicrostrip, HelpNamesTheNewOptions) {
    const CliRun help = RunCli({"--help"});
    for (const char* option : {"--er", "--h-mm", "--t-um", "--tand", "--netlist", "--report"}) {
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
    }
}

}  // namespace

#ifdef ADATTA_CLI_HAS_REPORT
namespace {

TEST(AdattaCliMicrostrip, ReportIsAPdfOrItsFailureSaid) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "adatta_cli_report.pdf";
    // A leftover report is removed first, so the header read below comes from this run.
    std::filesystem::remove(file);
    ASSERT_EQ(adatta::test::RunCli({"--report", file.string()}).status, 0);
    std::string head(5, '\0');
    std::ifstream(file, std::ios::binary).read(head.data(), 5);
    // Every PDF begins with the five bytes "%PDF-".
    EXPECT_EQ(head, "%PDF-");
    // Nothing of Qt's on standard error, with or without a runtime folder.
    ::unsetenv("XDG_RUNTIME_DIR");
    EXPECT_EQ(adatta::test::RunCli({"--report", file.string()}, true).out, "");
    std::filesystem::remove(file);

    // A path in a folder that does not exist gives exit 1 and its message.
    const adatta::test::CliRun refused = adatta::test::RunCli({"--report", "/nonexistent-folder/r.pdf"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.out.find("messaggio: Non riesco a scrivere la relazione in /nonexistent-folder/r.pdf\n"),
              std::string::npos);
}

// With a transistor file and feedback, the report carries what the windows' report carries: the file,
// the stability bare and with Rf, and the response over the file's band.
TEST(AdattaCliMicrostrip, ReportNamesTheFileAndHoldsStabilityAndResponse) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "adatta_cli_report_s2p.pdf";
    // The transistor file comes from ADATTA_IO_TEST_DATA. The same options run once for the report
    // and once for JSON, to read the K to look for in the report.
    const std::string s2p = std::string(ADATTA_IO_TEST_DATA) + "/BFU520_05V0_010mA_NF_SP.s2p";
    const std::vector<std::string> options{"--s2p", s2p, "--f", "433", "--rf", "1"};
    std::vector<std::string> withReport = options;
    withReport.insert(withReport.end(), {"--report", file.string()});
    ASSERT_EQ(RunCli(withReport).status, 0);
    std::vector<std::string> withJson = options;
    withJson.emplace_back("--json");
    const nlohmann::json stability = nlohmann::json::parse(RunCli(withJson).out).at("stability");

    std::string text;
    // -layout keeps the page layout, and the final - sends the text to standard output, read
    // through the pipe.
    FILE* pipe = popen(("'" ADATTA_PDFTOTEXT "' -layout '" + file.string() + "' -").c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::array<char, 4096> buffer{};
    while (const std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) {
        text.append(buffer.data(), n);
    }
    pclose(pipe);
    std::filesystem::remove(file);
    char k[16];
    // K is formatted with four decimals, as the report is expected to print it.
    std::snprintf(k, sizeof k, "%.4f", stability.at("K").get<double>());
    for (const std::string& expected :
         {std::string("BFU520_05V0_010mA_NF_SP.s2p"), std::string("Frequenza letta"), std::string("433 MHz"),
          std::string("con Rf = 1 kohm"), std::string(k), std::string("Con retroazione: Stabile incondizionatamente"),
          std::string("Rf consigliata"), std::string("Risposta in frequenza"), std::string("Da 400 a 2000 MHz"),
          std::string("S del transistor dal file")}) {
        // Each expected piece must appear somewhere in the extracted text; on failure the whole
        // text is printed.
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    }
}

}  // namespace
#endif
