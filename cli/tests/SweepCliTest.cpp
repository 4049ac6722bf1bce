#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/wait.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct CliRun {
    int status = -1;
    std::string out;
};

// Runs adatta-cli through the shell, each argument quoted as it is, and collects stdout.
CliRun RunCli(const std::vector<std::string>& arguments) {
    std::string command = "'" ADATTA_CLI_PATH "'";
    for (const std::string& argument : arguments) {
        command += " '";
        for (const char c : argument) {
            command += c == '\'' ? std::string("'\\''") : std::string(1, c);
        }
        command += "'";
    }
    command += " 2>/dev/null";

    CliRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return run;
    }
    std::array<char, 4096> buffer{};
    while (const std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) {
        run.out.append(buffer.data(), n);
    }
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TEST(AdattaCliSweep, JsonHoldsTheSweepAndAgreesWithTheMatchAtF0) {
    const CliRun run = RunCli({"--rl", "75", "--sweep", "250:750:101", "--json"});
    ASSERT_EQ(run.status, 0);
    const nlohmann::json document = nlohmann::json::parse(run.out);
    const nlohmann::json& sweep = document.at("sweep");
    EXPECT_EQ(sweep.at("referenceOhm"), nlohmann::json::parse("[50, 75]"));
    EXPECT_EQ(sweep.at("transistorHeldConstant"), true);
    const nlohmann::json& points = sweep.at("points");
    ASSERT_EQ(points.size(), 101U);
    EXPECT_EQ(points.front().at("fMHz"), 250.0);
    EXPECT_EQ(points.back().at("fMHz"), 750.0);

    // Point 50 is f0 = 500 MHz: the whole amplifier is matched and passes Po/Pi of the match.
    const nlohmann::json& atF0 = points.at(50);
    for (const char* key :
         {"fMHz", "S11", "S21", "S12", "S22", "GTdB", "inputReturnLossdB", "outputReturnLossdB", "K", "mu"}) {
        EXPECT_TRUE(atF0.contains(key)) << key;
    }
    const double popi = document.at("record").at("PoPi");
    EXPECT_NEAR(atF0.at("GTdB").get<double>(), 10 * std::log10(popi), 1e-8);
    EXPECT_GT(atF0.at("inputReturnLossdB").get<double>(), 100);
    EXPECT_GT(atF0.at("outputReturnLossdB").get<double>(), 100);

    const nlohmann::json& bands = sweep.at("bandwidthMHz");
    for (const char* key : {"gain1dB", "gain3dB", "inputRL10dB", "outputRL10dB"}) {
        const nlohmann::json& band = bands.at(key);
        ASSERT_TRUE(band.is_array()) << key;
        EXPECT_LT(band.at(0).get<double>(), 500) << key;
        EXPECT_GT(band.at(1).get<double>(), 500) << key;
    }
    EXPECT_LT(bands.at("gain3dB").at(0).get<double>(), bands.at("gain1dB").at(0).get<double>());
    EXPECT_TRUE(sweep.at("gainRippledB").is_number());
}

// A narrow sweep inside the -3 dB band crosses none of its edges: null, not the sweep's ends.
TEST(AdattaCliSweep, BandNotCrossedInsideTheSweepIsNull) {
    const CliRun run = RunCli({"--sweep", "490:510:21", "--json"});
    ASSERT_EQ(run.status, 0);
    const nlohmann::json sweep = nlohmann::json::parse(run.out).at("sweep");
    EXPECT_TRUE(sweep.at("bandwidthMHz").at("gain3dB").is_null());
    EXPECT_TRUE(sweep.at("gainRippledB").is_null());
}

TEST(AdattaCliSweep, TextPrintsTheFiguresAndAShortTable) {
    const CliRun run = RunCli({"--sweep", "250:750:1001"});
    ASSERT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("S del transistor costanti\nGT(f0) = 1.82E+01 dB\nbanda a -1 dB: "), std::string::npos);
    const std::string table = run.out.substr(run.out.find("f [MHz]"));
    EXPECT_EQ(std::count(table.begin(), table.end(), '\n'), 12);
    EXPECT_NE(table.find("\n5.00E+02  1.82E+01 "), std::string::npos);
}

TEST(AdattaCliSweep, WrongSweepIsAUsageError) {
    for (const char* sweep : {"0:10:5", "10:5:5", "1:10:1", "1:10", "a:10:5", "1:10:5.5", "1:10:-3", "file",
                              "1:10:99999999999999999999999"}) {
        EXPECT_EQ(RunCli({"--sweep", sweep}).status, 2) << sweep;
    }
}

TEST(AdattaCliSweep, WithoutACompletedDesignAMessageAndExitOne) {
    const CliRun run = RunCli({"--s11-mod", "x", "--sweep", "100:200:3", "--json"});
    EXPECT_EQ(run.status, 1);
    const nlohmann::json document = nlohmann::json::parse(run.out);
    EXPECT_FALSE(document.contains("sweep"));
    EXPECT_EQ(document.at("messages").back(),
              "La risposta in frequenza richiede un progetto completo: esegui prima il progetto e la verifica.");
}

// Without --sweep the export takes f0/2 to 3*f0/2 in 401 points.
TEST(AdattaCliSweep, CsvExportReadsBack) {
    const std::string path = testing::TempDir() + "adatta_sweep.csv";
    const CliRun run = RunCli({"--export-csv", path});
    ASSERT_EQ(run.status, 0);
    std::ifstream file(path);
    std::string line;
    std::getline(file, line);
    EXPECT_EQ(line, "# S del transistor costanti");
    std::getline(file, line);
    EXPECT_EQ(line, "f_MHz,GT_dB,S11_dB,S22_dB,K,mu");
    std::vector<double> f;
    while (std::getline(file, line)) {
        std::istringstream row(line);
        row.imbue(std::locale::classic());
        double value = 0;
        char comma = 0;
        row >> value;
        f.push_back(value);
        int fields = 1;
        while (row >> comma >> value) {
            ++fields;
        }
        EXPECT_EQ(fields, 6) << line;
    }
    ASSERT_EQ(f.size(), 401U);
    EXPECT_EQ(f.front(), 250);
    EXPECT_EQ(f[200], 500);
    EXPECT_EQ(f.back(), 750);

    EXPECT_EQ(RunCli({"--export-csv", "/nonexistent/dir/x.csv"}).status, 1);
}

}  // namespace
