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
#include <vector>

#include "CliRun.h"

namespace {

using adatta::test::CliRun;
using adatta::test::RunCli;

namespace fs = std::filesystem;

const std::string kData = ADATTA_IO_TEST_DATA;
const std::string kBfu520 = kData + "/BFU520_05V0_010mA_NF_SP.s2p";

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class CliFiles : public ::testing::Test {
protected:
    void SetUp() override {
        m_folder = fs::temp_directory_path() / ("adatta-cli-files-" + std::to_string(::getpid()) + "-" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
    }
    void TearDown() override { fs::remove_all(m_folder); }
    std::string Write(const std::string& name, const std::string& text) {
        std::ofstream(m_folder / name, std::ios::binary) << text;
        return (m_folder / name).string();
    }
    fs::path m_folder;
};

TEST_F(CliFiles, S2pNeedsAnExplicitFrequency) {
    EXPECT_EQ(RunCli({"--s2p", kBfu520}).status, 2);
    EXPECT_EQ(RunCli({"--s2p", kBfu520, "--test-values"}).status, 2);
}

TEST_F(CliFiles, S2pFillsTheFieldsAndReportsTheFileAndItsNoise) {
    const CliRun run = RunCli({"--s2p", kBfu520, "--f", "400", "--json"});
    const nlohmann::json out = nlohmann::json::parse(run.out);
    EXPECT_EQ(out["touchstone"], nlohmann::json::parse(R"({"file": ")" + kBfu520 +
                                                       R"(", "fMHz": 400.0, "interpolated": false, "points": 37, )"
                                                       R"("noisePoints": 37, "version": 1})"));
    EXPECT_EQ(out["noise"]["NFmindB"], 0.9487);
    EXPECT_NEAR(out["noise"]["RnOhm"].get<double>(), 0.1159 * 50, 1e-12);
    const double angle = 134.27 * 3.14159265358979 / 180.0;
    EXPECT_NEAR(out["noise"]["gammaOpt"][0].get<double>(), 0.01215 * std::cos(angle), 1e-15);
    EXPECT_NEAR(out["noise"]["gammaOpt"][1].get<double>(), 0.01215 * std::sin(angle), 1e-15);
    // The record keeps S11, S12, S21, S22: |S21| is the file's 15.544.
    EXPECT_EQ(out["record"]["Smag"][2], 15.544);
    EXPECT_EQ(out["record"]["Smag"][1], 0.038417);
    EXPECT_EQ(out["record"]["fMHz"], 400.0);

    const CliRun between = RunCli({"--s2p", kBfu520, "--f", "410", "--json"});
    const nlohmann::json interpolated = nlohmann::json::parse(between.out);
    EXPECT_EQ(interpolated["touchstone"]["interpolated"], true);
    EXPECT_EQ(interpolated["messages"][0],
              "I parametri S a 410 MHz sono interpolati linearmente tra i due punti più vicini del file.");
}

TEST_F(CliFiles, AFileOrFrequencyThatCannotBeUsedIsAMessageAndExitOne) {
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        std::string message;
    };
    const std::string broken = Write("broken.s2p", "# MHz S RI\n100 0 0 0 0 0 0 0 0\n200 0 0 0\n");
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
    };
    for (const Case& c : cases) {
        const CliRun run = RunCli(c.arguments);
        EXPECT_EQ(run.status, 1) << c.name;
        EXPECT_EQ(run.out, c.message) << c.name;
    }
}

TEST_F(CliFiles, ASavedDesignReopensToTheSameTextsAndOptionsOverrideIt) {
    const std::string first = (m_folder / "first.adatta").string();
    const std::string second = (m_folder / "second.adatta").string();
    // Unfinished texts are saved as typed; the match refuses them, the file is written all the same.
    EXPECT_EQ(RunCli({"--s11-mod", " 0,5", "--rf", "2.2", "--kvs", "0.7", "--save", first}).status, 1);
    ASSERT_TRUE(fs::exists(first));
    EXPECT_EQ(RunCli({"--open", first, "--save", second}).status, 1);
    EXPECT_EQ(ReadAll(first), ReadAll(second));
    const nlohmann::json saved = nlohmann::json::parse(ReadAll(first));
    EXPECT_EQ(saved["input"]["Text1"], " 0,5");
    EXPECT_EQ(saved["input"]["Text11"], "2.2");
    EXPECT_EQ(saved["input"]["feedback"], "Rf");
    EXPECT_EQ(saved["lines"]["kvs"], "0.547");  // the results window never opened

    // A whole run from the file: its line texts reach the results window unless an option replaces them.
    const std::string whole = (m_folder / "whole.adatta").string();
    ASSERT_EQ(RunCli({"--test-values", "--rf", "5", "--zos", "75", "--save", whole}).status, 0);
    const nlohmann::json reopened = nlohmann::json::parse(RunCli({"--open", whole, "--json"}).out);
    EXPECT_EQ(reopened["record"]["Zos"], 75.0);
    EXPECT_EQ(reopened["record"]["Yf"][0], 1.0 / 5000.0);  // Rf = 5 kohm with its option
    const nlohmann::json overridden = nlohmann::json::parse(RunCli({"--open", whole, "--zos", "50", "--json"}).out);
    EXPECT_EQ(overridden["record"]["Zos"], 50.0);
}

TEST_F(CliFiles, TheTouchstoneSourceIsSavedRelativeToTheDesign) {
    fs::copy_file(kBfu520, m_folder / "bfu.s2p");
    const std::string design = (m_folder / "sub" / "d.adatta").string();
    fs::create_directories(m_folder / "sub");
    RunCli({"--s2p", (m_folder / "bfu.s2p").string(), "--f", "433", "--save", design});
    const nlohmann::json saved = nlohmann::json::parse(ReadAll(design));
    EXPECT_EQ(saved["touchstone"], nlohmann::json::parse(R"({"file": "../bfu.s2p", "fMHz": 433.0})"));
    EXPECT_EQ(saved["input"]["Text3"], "14.773");
}

}  // namespace
