// adatta-cli with files: --s2p, --open, --save.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "CliRun.h"

namespace {

using adatta::test::CliRun;
using adatta::test::RunCli;

namespace fs = std::filesystem;

// kData is the folder of Touchstone test files, passed in by the build through
// ADATTA_IO_TEST_DATA. kBfu520 is a file in it whose points, noise and range the tests check by
// value.
const std::string kData = ADATTA_IO_TEST_DATA;
const std::string kBfu520 = kData + "/BFU520_05V0_010mA_NF_SP.s2p";

// Binary mode keeps the bytes as written, so two saved designs can be compared byte for byte.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A design file naming a Touchstone file read at 0 MHz, which no import makes.
std::string ZeroFrequencyDesign() {
    // Every input text is "1" and feedback is "none", so the design is filled out around the
    // touchstone block whose fMHz of 0 the test expects refused.
    nlohmann::json design = nlohmann::json::parse(R"({"format": "adatta-design", "version": 1,
        "lines": {"Zos": "60", "kvs": "0.547", "kva": "0.547"}, "touchstone": {"file": "x.s2p", "fMHz": 0}})");
    design["input"]["feedback"] = "none";
    for (const char* field : {"Text1", "Text2", "Text3", "Text4", "Text5", "Text6", "Text7", "Text8", "Text9", "Text10",
                              "Text11", "Text12", "Text14"}) {
        design["input"][field] = "1";
    }
    return design.dump();
}

// Each test gets a scratch folder named by process id and test name, so tests and runs side by
// side never write over each other's files.
class CliFiles : public ::testing::Test {
protected:
    void SetUp() override {
        m_folder = fs::temp_directory_path() / ("adatta-cli-files-" + std::to_string(::getpid()) + "-" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clearing first removes anything an earlier run with the same process id and test name
        // left behind.
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
    }
    void TearDown() override { fs::remove_all(m_folder); }
    // The unnamed ofstream is flushed and closed at the end of its statement, before the path is
    // returned for the command line to read.
    std::string Write(const std::string& name, const std::string& text) {
        std::ofstream(m_folder / name, std::ios::binary) << text;
        return (m_folder / name).string();
    }
    fs::path m_folder;
};

// Without --f the run is a usage error with status 2, even with --test-values.
TEST_F(CliFiles, S2pNeedsAnExplicitFrequency) {
    EXPECT_EQ(RunCli({"--s2p", kBfu520}).status, 2);
    EXPECT_EQ(RunCli({"--s2p", kBfu520, "--test-values"}).status, 2);
}

TEST_F(CliFiles, S2pFillsTheFieldsAndReportsTheFileAndItsNoise) {
    // 400 MHz is the file's first point, so nothing is interpolated.
    const CliRun run = RunCli({"--s2p", kBfu520, "--f", "400", "--json"});
    const nlohmann::json out = nlohmann::json::parse(run.out);
    EXPECT_EQ(out["touchstone"], nlohmann::json::parse(R"({"file": ")" + kBfu520 +
                                                       R"(", "fMHz": 400.0, "interpolated": false, "points": 37, )"
                                                       R"("noisePoints": 37, "version": 1})"));
    EXPECT_EQ(out["noise"]["NFmindB"], 0.9487);
    // The expectation scales the file's normalised noise resistance by 50 ohm, and builds gammaOpt
    // from a magnitude and an angle in degrees.
    EXPECT_NEAR(out["noise"]["RnOhm"].get<double>(), 0.1159 * 50, 1e-12);
    const double angle = 134.27 * 3.14159265358979 / 180.0;
    EXPECT_NEAR(out["noise"]["gammaOpt"][0].get<double>(), 0.01215 * std::cos(angle), 1e-15);
    EXPECT_NEAR(out["noise"]["gammaOpt"][1].get<double>(), 0.01215 * std::sin(angle), 1e-15);
    // The record keeps S11, S12, S21, S22: |S21| is the file's 15.544.
    EXPECT_EQ(out["record"]["Smag"][2], 15.544);
    EXPECT_EQ(out["record"]["Smag"][1], 0.038417);
    EXPECT_EQ(out["record"]["fMHz"], 400.0);

    // 410 MHz lies between two points, so the block reports interpolation and the first message
    // explains it in Italian, the default language.
    const CliRun between = RunCli({"--s2p", kBfu520, "--f", "410", "--json"});
    const nlohmann::json interpolated = nlohmann::json::parse(between.out);
    EXPECT_EQ(interpolated["touchstone"]["interpolated"], true);
    EXPECT_EQ(interpolated["messages"][0],
              "I parametri S a 410 MHz sono interpolati linearmente tra i due punti più vicini del file.");
}

// Each case must exit with status 1 and print exactly one "messaggio: " line.
TEST_F(CliFiles, AFileOrFrequencyThatCannotBeUsedIsAMessageAndExitOne) {
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        std::string message;
    };
    const std::string broken = Write("broken.s2p", "# MHz S RI\n100 0 0 0 0 0 0 0 0\n200 0 0 0\n");
    // Version 7 is newer than the version 1 the reader accepts.
    const std::string design = Write("x.adatta", R"({"format": "adatta-design", "version": 7})");
    const Case cases[] = {
        {"broken file",
         {"--s2p", broken, "--f", "100"},
         "messaggio: File Touchstone non valido, riga 3: attesi 9 numeri per la frequenza 200 MHz, trovati 4.\n"},
        {"out of range",
         {"--s2p", kBfu520, "--f", "2500"},
         "messaggio: La frequenza 2500 MHz è fuori dall'intervallo del file (da 400 MHz a 2000 MHz).\n"},
        {"missing file",
         {"--s2p", (m_folder / "none.s2p").string(), "--f", "100"},
         "messaggio: Impossibile aprire il file \"none.s2p\".\n"},
        {"newer design",
         {"--open", design},
         "messaggio: Il file di progetto è di una versione più recente (7) di questa di Adatta, che legge fino alla "
         "versione 1.\n"},
        {"design read at 0 MHz",
         {"--open", Write("zero.adatta", ZeroFrequencyDesign())},
         "messaggio: File di progetto non valido: \"fMHz\" in \"touchstone\" deve essere una frequenza positiva.\n"},
    };
    for (const Case& c : cases) {
        const CliRun run = RunCli(c.arguments);
        EXPECT_EQ(run.status, 1) << c.name;
        EXPECT_EQ(run.out, c.message) << c.name;
    }
}

// The files' own refusals follow --lang en as the program's do, with the line and the values in place.
TEST_F(CliFiles, FileRefusalsReadInEnglish) {
    const std::string broken = Write("broken.s2p", "# MHz S RI\n100 0 0 0 0 0 0 0 0\n200 0 0 0\n");
    const std::string design = Write("x.adatta", R"({"format": "adatta-design", "version": 7})");
    for (const auto& [arguments, message] : std::vector<std::pair<std::vector<std::string>, std::string>>{
             {{"--s2p", broken, "--f", "100"},
              "message: Invalid Touchstone file, line 3: expected 9 numbers for the frequency 200 MHz, found 4.\n"},
             {{"--s2p", kBfu520, "--f", "2500"},
              "message: The frequency 2500 MHz is outside the file's range (from 400 MHz to 2000 MHz).\n"},
             {{"--open", design},
              "message: The design file is from a newer version (7) than this Adatta, which reads up to version 1.\n"},
         }) {
        // --lang en goes in front of each case's options.
        std::vector<std::string> english{"--lang", "en"};
        english.insert(english.end(), arguments.begin(), arguments.end());
        const CliRun run = RunCli(english);
        EXPECT_EQ(run.status, 1) << message;
        EXPECT_EQ(run.out, message);
    }
}

TEST_F(CliFiles, ASavedDesignReopensToTheSameTextsAndOptionsOverrideIt) {
    const std::string first = (m_folder / "first.adatta").string();
    const std::string second = (m_folder / "second.adatta").string();
    // Unfinished texts are saved as typed; the match refuses them, the file is written all the same.
    EXPECT_EQ(RunCli({"--s11-mod", " 0,5", "--rf", "2.2", "--kvs", "0.7", "--save", first}).status, 1);
    ASSERT_TRUE(fs::exists(first));
    // The reopened texts are refused again with status 1. The second save must equal the first
    // byte for byte, so --open loses or reformats nothing.
    EXPECT_EQ(RunCli({"--open", first, "--save", second}).status, 1);
    EXPECT_EQ(ReadAll(first), ReadAll(second));
    const nlohmann::json saved = nlohmann::json::parse(ReadAll(first));
    // --s11-mod is kept in Text1 with its space and comma, --rf in Text11, and giving Rf selects
    // "Rf" feedback.
    EXPECT_EQ(saved["input"]["Text1"], " 0,5");
    EXPECT_EQ(saved["input"]["Text11"], "2.2");
    EXPECT_EQ(saved["input"]["feedback"], "Rf");
    EXPECT_EQ(saved["lines"]["kvs"], "0.7");  // as given, though the results window never opened

    // A whole run from the file: its line texts reach the results window unless an option replaces them.
    const std::string whole = (m_folder / "whole.adatta").string();
    ASSERT_EQ(RunCli({"--test-values", "--rf", "5", "--zos", "75", "--save", whole}).status, 0);
    // With no other options, Zos 75 comes from the file's line texts.
    const nlohmann::json reopened = nlohmann::json::parse(RunCli({"--open", whole, "--json"}).out);
    EXPECT_EQ(reopened["record"]["Zos"], 75.0);
    EXPECT_EQ(reopened["record"]["Yf"][0], 1.0 / 5000.0);  // Rf = 5 kohm with its option
    // An option given with --open replaces the file's text for that field alone.
    const nlohmann::json overridden = nlohmann::json::parse(RunCli({"--open", whole, "--zos", "50", "--json"}).out);
    EXPECT_EQ(overridden["record"]["Zos"], 50.0);
}

// The networks' choices go with the design; options given replace them one by one, and a file from
// before them opens with the defaults.
TEST_F(CliFiles, TheNetworksChoicesAreSavedAndReopened) {
    const std::string file = (m_folder / "networks.adatta").string();
    ASSERT_EQ(
        RunCli({"--rf", "5", "--match-in", "pi", "--q", "3.5", "--parts", "E24", "--qc", "150", "--save", file}).status,
        0);
    nlohmann::json saved = nlohmann::json::parse(ReadAll(file));
    // Only the input network was chosen, so the output keeps its default. The numbers are saved as
    // doubles and the series as a string.
    EXPECT_EQ(saved["networks"], nlohmann::json::parse(R"({"input": "pi", "output": "stub-quarter", "loadedQ": 3.5,
                                                           "parts": "E24", "qC": 150.0})"));
    const auto networks = [](const CliRun& run) { return nlohmann::json::parse(run.out).at("networks"); };
    const nlohmann::json reopened = networks(RunCli({"--open", file, "--json"}));
    EXPECT_EQ(reopened["input"]["topology"], "pi");
    // Equality with a direct run shows every network choice came back from the file.
    EXPECT_EQ(
        reopened,
        networks(RunCli({"--rf", "5", "--match-in", "pi", "--q", "3.5", "--parts", "E24", "--qc", "150", "--json"})));
    // --match-in tee replaces only the input topology; Q, series and capacitor Q still come from
    // the file.
    const nlohmann::json overridden = networks(RunCli({"--open", file, "--match-in", "tee", "--json"}));
    EXPECT_EQ(overridden["input"]["topology"], "tee");
    EXPECT_EQ(
        overridden,
        networks(RunCli({"--rf", "5", "--match-in", "tee", "--q", "3.5", "--parts", "E24", "--qc", "150", "--json"})));

    // Without a networks block, the opened design must equal a plain --rf 5 run, so every network
    // choice takes its default.
    saved.erase("networks");
    std::ofstream(file, std::ios::binary) << saved.dump(2);
    EXPECT_EQ(networks(RunCli({"--open", file, "--json"})), networks(RunCli({"--rf", "5", "--json"})));
}

TEST_F(CliFiles, TheTouchstoneSourceIsSavedRelativeToTheDesign) {
    // The design is saved one folder below the Touchstone file, so its relative path is
    // ../bfu.s2p.
    fs::copy_file(kBfu520, m_folder / "bfu.s2p");
    const std::string design = (m_folder / "sub" / "d.adatta").string();
    fs::create_directories(m_folder / "sub");
    RunCli({"--s2p", (m_folder / "bfu.s2p").string(), "--f", "433", "--save", design});
    const nlohmann::json saved = nlohmann::json::parse(ReadAll(design));
    EXPECT_EQ(saved["touchstone"], nlohmann::json::parse(R"({"file": "../bfu.s2p", "fMHz": 433.0})"));
    // Text3 holds the text the file filled in at 433 MHz, so imported values are saved as texts
    // beside the source path.
    EXPECT_EQ(saved["input"]["Text3"], "14.773");
}

// An empty text after "=" is the option's value, as an empty field is in the window.
TEST_F(CliFiles, AnEmptyValueIsAnEmptyText) {
    const std::string file = (m_folder / "empty.adatta").string();
    // The empty Zos is refused with status 1, yet the file is saved with the empty text beside the
    // others.
    const CliRun run = RunCli({"--zos=", "--kvs=0.7", "--rf", "5", "--save", file, "--json"});
    EXPECT_EQ(run.status, 1);
    const nlohmann::json saved = nlohmann::json::parse(ReadAll(file));
    EXPECT_EQ(saved["lines"]["Zos"], "");
    EXPECT_EQ(saved["lines"]["kvs"], "0.7");
    EXPECT_EQ(saved["input"]["Text11"], "5");
    EXPECT_EQ(nlohmann::json::parse(run.out)["messages"].back(),
              "Errore di inserimento dati per Zos. Puoi scrivere soltanto numeri razionali con il punto come "
              "separatore decimale, anche in forma esponenziale. Ad es: 1.23 , 1E-5 , 5E3");

    // rfind at position 0 tests only that the forgotten-frequency message opens the output.
    const CliRun noFrequency = RunCli({"--f=", "--rf", "5"});
    EXPECT_EQ(noFrequency.status, 1);
    EXPECT_EQ(noFrequency.out.rfind("messaggio: Hai dimenticato di scrivere il valore della frequenza f in MHz\n", 0),
              0U);
    // What follows the option is still an argument of its own; a value after "--" is not an option.
    EXPECT_EQ(RunCli({"--zos=", "75"}).status, 2);
    EXPECT_EQ(RunCli({"--", "--zos="}).status, 2);
}

// --open takes the transistor file the design names, relative to the design file: the sweep over the
// file's own frequencies is the one the --s2p run gives.
TEST_F(CliFiles, TheOpenedDesignsTransistorFileServesTheResponse) {
    // The Touchstone file sits in data/ and the design one folder up, so --open must resolve the
    // saved path against the design's folder.
    fs::create_directories(m_folder / "data");
    fs::copy_file(kBfu520, m_folder / "data" / "bfu.s2p");
    const std::string s2p = (m_folder / "data" / "bfu.s2p").string();
    const std::string design = (m_folder / "d.adatta").string();
    // The same typed options go into the saved design and the direct run, so both describe one
    // amplifier.
    const std::vector<std::string> typed{"--f", "900", "--rf", "0.3"};
    std::vector<std::string> save{"--s2p", s2p, "--save", design};
    save.insert(save.end(), typed.begin(), typed.end());
    ASSERT_EQ(RunCli(save).status, 0);

    std::vector<std::string> direct{"--s2p", s2p, "--sweep", "file", "--json"};
    direct.insert(direct.end(), typed.begin(), typed.end());
    const nlohmann::json expected = nlohmann::json::parse(RunCli(direct).out);
    const CliRun opened = RunCli({"--open", design, "--sweep", "file", "--json"});
    ASSERT_EQ(opened.status, 0) << opened.out;
    const nlohmann::json got = nlohmann::json::parse(opened.out);
    EXPECT_EQ(got["sweep"], expected["sweep"]);
    // 37 is the file's point count, so the sweep used every point.
    EXPECT_EQ(got["sweep"]["points"].size(), 37U);
    EXPECT_EQ(got["bandStability"], expected["bandStability"]);
    EXPECT_EQ(got["noise"], expected["noise"]);
    EXPECT_EQ(got["record"], expected["record"]);

    // Typed over the file's values, even as the same number, the transistor is no longer the file's, as in
    // the window.
    const std::string s11 = nlohmann::json::parse(ReadAll(design))["input"]["Text1"];
    // With no exponent and a decimal point, appending "0" gives a new text of equal value, as 0.5
    // becomes 0.50.
    ASSERT_EQ(s11.find_first_of("eE"), std::string::npos);
    ASSERT_NE(s11.find('.'), std::string::npos);
    // A typed transistor has no file frequencies, so --sweep file is a usage error with status 2.
    EXPECT_EQ(RunCli({"--open", design, "--s11-mod", s11 + "0", "--sweep", "file"}).status, 2);
    const CliRun edited =
        RunCli({"--open", design, "--s11-mod", s11 + "0", "--export-csv", (m_folder / "x.csv").string(), "--json"});
    ASSERT_EQ(edited.status, 0) << edited.out;
    const nlohmann::json held = nlohmann::json::parse(edited.out);
    // The response runs with the S-parameters held at the typed values and leaves out the band
    // stability that the file run reported.
    EXPECT_EQ(held["sweep"]["transistorHeldConstant"], true);
    EXPECT_FALSE(held.contains("bandStability"));

    // A file that is no longer there is said; the design goes on with the texts it saved.
    fs::remove(s2p);
    const CliRun missing = RunCli({"--open", design, "--json"});
    EXPECT_EQ(missing.status, 0);
    EXPECT_EQ(nlohmann::json::parse(missing.out)["messages"][0], "Impossibile aprire il file \"bfu.s2p\".");
}

// The board and the response window's band, scale and lines are saved, and --open restores them under
// the options given with it.
TEST_F(CliFiles, TheBoardAndTheResponseSettingsAreKept) {
    const std::string design = (m_folder / "board.adatta").string();
    ASSERT_EQ(RunCli({"--er", "3.66", "--h-mm", "0.508", "--t-um", "17", "--tand", "0.004", "--sweep", "300:700:41",
                      "--sweep-lines", "microstrip", "--save", design})
                  .status,
              0);
    const nlohmann::json saved = nlohmann::json::parse(ReadAll(design));
    EXPECT_EQ(saved["version"], 1);
    // Board and band are saved as typed strings; 300:700:41 is split into start, stop and points
    // with a linear scale.
    EXPECT_EQ(saved["board"], nlohmann::json::parse(R"({"er": "3.66", "hMm": "0.508", "tUm": "17", "tand": "0.004"})"));
    EXPECT_EQ(saved["response"], nlohmann::json::parse(R"({"lines": "microstrip", "band": {"start": "300",
        "stop": "700", "points": "41", "scale": "linear"}})"));

    const nlohmann::json expected =
        nlohmann::json::parse(RunCli({"--er", "3.66", "--h-mm", "0.508", "--t-um", "17", "--tand", "0.004", "--sweep",
                                      "300:700:41", "--sweep-lines", "microstrip", "--json"})
                                  .out);
    const std::string csv = (m_folder / "x.csv").string();
    // The opened design takes board and band from the file alone, and must equal the direct run's
    // microstrip and sweep blocks.
    const nlohmann::json opened = nlohmann::json::parse(RunCli({"--open", design, "--export-csv", csv, "--json"}).out);
    EXPECT_EQ(opened["microstrip"], expected["microstrip"]);
    EXPECT_EQ(opened["sweep"], expected["sweep"]);

    // --er and --sweep-lines replace their saved values, while the thickness and the 41 band
    // points still come from the file.
    const nlohmann::json over = nlohmann::json::parse(
        RunCli({"--open", design, "--er", "4.4", "--sweep-lines", "ideal", "--export-csv", csv, "--json"}).out);
    EXPECT_EQ(over["microstrip"]["board"]["er"], 4.4);
    EXPECT_EQ(over["microstrip"]["board"]["hMm"], 0.508);
    EXPECT_EQ(over["sweep"]["lines"], "ideal");
    EXPECT_EQ(over["sweep"]["points"].size(), 41U);
}

}  // namespace
