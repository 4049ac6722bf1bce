#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "CliRun.h"
#include "io/Touchstone.h"

namespace {

using adatta::test::CliRun;
using adatta::test::RunCli;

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

// Rf = 500 ohm in series with Cf = 1 pF has Yf(f) = 1/(500 - j/(2 pi f 1 pF)) at each point. K of the
// device with it, by hand (the lossless networks leave K as it is): above 1 at 300 MHz, below at 700 MHz.
TEST(AdattaCliSweep, SeriesCapacitorFeedbackFollowsFrequency) {
    const CliRun run = RunCli({"--rf", "0.5", "--cf", "1", "--sweep", "300:700:5", "--json"});
    ASSERT_EQ(run.status, 0);
    const nlohmann::json points = nlohmann::json::parse(run.out).at("sweep").at("points");
    const double k[] = {1.0690202223794283, 1.0505060475994228, 1.0304065123564647, 1.011622510577116,
                        0.9950348311775846};
    ASSERT_EQ(points.size(), std::size(k));
    for (std::size_t i = 0; i < std::size(k); ++i) {
        EXPECT_NEAR(points[i].at("K").get<double>(), k[i], 1e-9) << points[i].at("fMHz");
    }
}

// A narrow sweep inside the -3 dB band crosses none of its edges: null, not the sweep's ends.
TEST(AdattaCliSweep, BandNotCrossedInsideTheSweepIsNull) {
    const CliRun run = RunCli({"--sweep", "490:510:21", "--json"});
    ASSERT_EQ(run.status, 0);
    const nlohmann::json sweep = nlohmann::json::parse(run.out).at("sweep");
    EXPECT_TRUE(sweep.at("bandwidthMHz").at("gain3dB").is_null());
    EXPECT_TRUE(sweep.at("gainRippledB").is_null());
    // The flatness is over the points swept, whatever the band: here from 490 to 510 MHz.
    double lowest = HUGE_VAL;
    double highest = -HUGE_VAL;
    for (const nlohmann::json& p : sweep.at("points")) {
        lowest = std::min(lowest, p.at("GTdB").get<double>());
        highest = std::max(highest, p.at("GTdB").get<double>());
    }
    EXPECT_EQ(sweep.at("gainFlatnessOver"), "sweep");
    EXPECT_EQ(sweep.at("gainFlatnessdB").get<double>(), highest - lowest);
    EXPECT_GT(highest - lowest, 0.0);
}

TEST(AdattaCliSweep, TextPrintsTheFiguresAndAShortTable) {
    const CliRun run = RunCli({"--sweep", "250:750:1001"});
    ASSERT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("S del transistor costanti\nGT(f0) = 1.82E+01 dB\nbanda a -1 dB: "), std::string::npos);
    EXPECT_NE(run.out.find(" dB\npiattezza di GT su tutta la banda calcolata (2.50E+02 - 7.50E+02 MHz) = "),
              std::string::npos);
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
    EXPECT_EQ(line, "f_MHz,GT_dB,S11_dB,S22_dB,K,mu,GammaIn_mag,GammaOut_mag");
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
        EXPECT_EQ(fields, 8) << line;
    }
    ASSERT_EQ(f.size(), 401U);
    EXPECT_EQ(f.front(), 250);
    EXPECT_EQ(f[200], 500);
    EXPECT_EQ(f.back(), 750);

    EXPECT_EQ(RunCli({"--export-csv", "/nonexistent/dir/x.csv"}).status, 1);
}

// The default design's lines as microstrip on FR-4 lose about 1.04 dB of GT at f0 (the hand estimate
// beside the engine's tests: the transformers' loss under their standing waves and the stubs' conductance).
TEST(AdattaCliSweep, MicrostripLinesOnTheBoardOfTheOptions) {
    const std::string csv = testing::TempDir() + "adatta_sweep_microstrip.csv";
    const CliRun run = RunCli({"--sweep-lines", "microstrip", "--sweep", "250:750:101", "--export-csv", csv, "--json"});
    ASSERT_EQ(run.status, 0);
    const nlohmann::json document = nlohmann::json::parse(run.out);
    const nlohmann::json& sweep = document.at("sweep");
    EXPECT_EQ(sweep.at("lines"), "microstrip");
    EXPECT_EQ(sweep.at("board"), nlohmann::json::parse(R"({"er": 4.4, "hMm": 1.6, "tUm": 35, "tand": 0.02,
                                                           "sigmaSm": 5.8e7})"));
    const nlohmann::json& atF0 = sweep.at("points").at(50);
    ASSERT_EQ(atF0.at("fMHz"), 500.0);
    const double ideal = 10 * std::log10(document.at("record").at("PoPi").get<double>());
    EXPECT_NEAR(ideal - atF0.at("GTdB").get<double>(), 1.04, 0.05);
    std::ifstream file(csv);
    std::string line;
    std::getline(file, line);
    std::getline(file, line);
    EXPECT_EQ(line, "# Microstriscia su er 4.4, h 1.6 mm, t 35 um, tand 0.02");

    // The board options move the lines; without the option the lines are the ideal ones.
    const nlohmann::json thin = nlohmann::json::parse(
        RunCli({"--sweep-lines", "microstrip", "--er", "2.2", "--h-mm", "0.787", "--tand", "0", "--json"}).out);
    EXPECT_EQ(thin.at("sweep").at("board").at("er"), 2.2);
    EXPECT_EQ(thin.at("sweep").at("points").size(), 401U);
    const nlohmann::json plain = nlohmann::json::parse(RunCli({"--sweep", "250:750:3", "--json"}).out);
    EXPECT_EQ(plain.at("sweep").at("lines"), "ideal");
    EXPECT_FALSE(plain.at("sweep").contains("board"));
    EXPECT_NEAR(plain.at("sweep").at("points").at(1).at("GTdB").get<double>(), ideal, 1e-8);
}

// A line the board cannot make (no strip on er 128 is thin enough for 60 ohm) leaves no sweep, only why.
TEST(AdattaCliSweep, MicrostripLineTheBoardCannotMake) {
    const CliRun run = RunCli({"--sweep-lines", "microstrip", "--er", "128", "--json"});
    EXPECT_EQ(run.status, 1);
    const nlohmann::json document = nlohmann::json::parse(run.out);
    EXPECT_FALSE(document.contains("sweep"));
    EXPECT_EQ(document.at("messages").back(),
              "Risposta in microstriscia non disponibile: la linea \"Stub d'ingresso\" "
              "(Z0 = 6.00E+01 ohm) non si può realizzare su questa scheda.");
    const CliRun refused = RunCli({"--sweep-lines", "microstrip", "--er", "0.5", "--json"});
    EXPECT_EQ(refused.status, 1);
    const nlohmann::json messages = nlohmann::json::parse(refused.out).at("messages");
    EXPECT_EQ(std::count(messages.begin(), messages.end(),
                         "La costante dielettrica er deve essere almeno 1 e non più di 128"),
              1);
    for (const char* lines : {"lossless", "", "Microstrip"}) {
        EXPECT_EQ(RunCli({"--sweep-lines", lines}).status, 2) << lines;
    }
}

const std::string kBfu520 = std::string(ADATTA_IO_TEST_DATA) + "/BFU520_05V0_010mA_NF_SP.s2p";

// The export read back by the reader holds the JSON sweep's points and references, to the last digit.
void ExpectExportMatchesSweep(const std::string& path, const nlohmann::json& sweep, int version) {
    const adatta::io::Result<adatta::io::TouchstoneData> data = adatta::io::ReadTouchstoneFile(path);
    ASSERT_TRUE(data.ok());
    EXPECT_EQ(data->version, version);
    EXPECT_EQ(data->reference[0], sweep.at("referenceOhm").at(0).get<double>());
    EXPECT_EQ(data->reference[1], sweep.at("referenceOhm").at(1).get<double>());
    const nlohmann::json& points = sweep.at("points");
    ASSERT_EQ(data->points.size(), points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        const adatta::io::NetworkPoint& read = data->points[i];
        const nlohmann::json& p = points[i];
        EXPECT_NEAR(read.fHz, p.at("fMHz").get<double>() * 1e6, 1e-3) << i;
        const std::pair<const char*, std::complex<double>> entries[] = {
            {"S11", read.s.s11}, {"S21", read.s.s21}, {"S12", read.s.s12}, {"S22", read.s.s22}};
        for (const auto& [key, value] : entries) {
            EXPECT_DOUBLE_EQ(value.real(), p.at(key).at(0).get<double>()) << key << " at " << i;
            EXPECT_DOUBLE_EQ(value.imag(), p.at(key).at(1).get<double>()) << key << " at " << i;
        }
    }
}

// --sweep file takes the file's 37 frequencies; at f0 the file's S is the typed one, so GT is Po/Pi.
TEST(AdattaCliSweep, FileFrequenciesUseTheFilesTransistorAndExportReadsBack) {
    const std::string path = testing::TempDir() + "adatta_sweep_file.s2p";
    const CliRun run = RunCli({"--s2p", kBfu520, "--f", "2000", "--sweep", "file", "--export-s2p", path, "--json"});
    ASSERT_EQ(run.status, 0);
    const nlohmann::json document = nlohmann::json::parse(run.out);
    const nlohmann::json& sweep = document.at("sweep");
    EXPECT_EQ(sweep.at("transistorHeldConstant"), false);
    const nlohmann::json& points = sweep.at("points");
    ASSERT_EQ(points.size(), 37U);
    EXPECT_EQ(points.front().at("fMHz"), 400.0);
    bool sawF0 = false;
    for (const nlohmann::json& p : points) {
        if (p.at("fMHz") == 2000.0) {
            sawF0 = true;
            EXPECT_NEAR(p.at("GTdB").get<double>(), 10 * std::log10(document.at("record").at("PoPi").get<double>()),
                        1e-8);
        }
    }
    EXPECT_TRUE(sawF0);
    ExpectExportMatchesSweep(path, sweep, 1);
}

// With RE != RL the export is 2.0 with both references; without --sweep the band is the file's range.
TEST(AdattaCliSweep, UnequalReferencesExportVersionTwoOverTheFilesRange) {
    const std::string path = testing::TempDir() + "adatta_sweep_75.s2p";
    const CliRun run = RunCli({"--s2p", kBfu520, "--f", "2000", "--rl", "75", "--export-s2p", path, "--json"});
    ASSERT_EQ(run.status, 0);
    const nlohmann::json sweep = nlohmann::json::parse(run.out).at("sweep");
    const nlohmann::json& points = sweep.at("points");
    ASSERT_EQ(points.size(), 401U);
    EXPECT_EQ(points.front().at("fMHz"), 400.0);
    EXPECT_EQ(points.back().at("fMHz"), 2000.0);
    ExpectExportMatchesSweep(path, sweep, 2);
}

// There is no transistor data beyond the file: a typed band is cut to its range, or refused outside it.
TEST(AdattaCliSweep, TypedBandIsLimitedToTheFilesRange) {
    const CliRun cut = RunCli({"--s2p", kBfu520, "--f", "2000", "--sweep", "100:1000:10", "--json"});
    ASSERT_EQ(cut.status, 0);
    const nlohmann::json points = nlohmann::json::parse(cut.out).at("sweep").at("points");
    ASSERT_EQ(points.size(), 10U);
    EXPECT_EQ(points.front().at("fMHz"), 400.0);
    EXPECT_EQ(points.back().at("fMHz"), 1000.0);
    EXPECT_EQ(nlohmann::json::parse(cut.out).at("messages").back(),
              "La banda richiesta va oltre l'intervallo di frequenze del file del transistor: la risposta è calcolata "
              "da 400 a 1000 MHz.");
    const CliRun both = RunCli({"--s2p", kBfu520, "--f", "2000", "--sweep", "100:3000:59"});
    EXPECT_EQ(both.status, 0);
    EXPECT_NE(both.out.find("messaggio: La banda richiesta va oltre l'intervallo di frequenze del file del "
                            "transistor: la risposta è calcolata da 400 a 2000 MHz.\n"),
              std::string::npos)
        << both.out;
    const CliRun inside = RunCli({"--s2p", kBfu520, "--f", "2000", "--sweep", "400:2000:5"});
    EXPECT_EQ(inside.out.find("La banda richiesta"), std::string::npos);

    const CliRun outside = RunCli({"--s2p", kBfu520, "--f", "2000", "--sweep", "100:300:5", "--json"});
    EXPECT_EQ(outside.status, 1);
    const nlohmann::json document = nlohmann::json::parse(outside.out);
    EXPECT_FALSE(document.contains("sweep"));
    EXPECT_EQ(document.at("messages").back(),
              "La banda richiesta non cade nell'intervallo di frequenze del file del transistor.");
}

// Hand values from the file's MA columns: μ = (1-|S11|^2)/(|S22 - Δ S11*| + |S12 S21|), with Rf = 1 kohm
// added in Y at 50 ohm; NF = NFmin + 4 Rn/Z0 |Γs-Γopt|^2 / ((1-|Γs|^2)|1+Γopt|^2) at Γs = Γms.
TEST(AdattaCliSweep, BandStabilityAndNoiseAtGammaMs) {
    const nlohmann::json bare = nlohmann::json::parse(RunCli({"--s2p", kBfu520, "--f", "2000", "--json"}).out);
    const nlohmann::json& band = bare.at("bandStability");
    EXPECT_NEAR(band.at("minMu").get<double>(), 0.536938354833683, 1e-12);
    EXPECT_EQ(band.at("atMHz"), 400.0);
    EXPECT_EQ(band.at("unstableRangesMHz"), nlohmann::json::parse("[[400, 1700]]"));
    EXPECT_NEAR(bare.at("noise").at("NFdBAtGammaMS").get<double>(), 3.12572705853339, 1e-11);

    const nlohmann::json fed =
        nlohmann::json::parse(RunCli({"--s2p", kBfu520, "--f", "2000", "--rf", "1", "--json"}).out);
    EXPECT_NEAR(fed.at("bandStability").at("minMu").get<double>(), 1.00394536383471, 1e-12);
    EXPECT_EQ(fed.at("bandStability").at("atMHz"), 850.0);
    EXPECT_TRUE(fed.at("bandStability").at("unstableRangesMHz").empty());
    // The noise parameters are the bare device's: with feedback there is no figure at Γms.
    EXPECT_FALSE(fed.at("noise").contains("NFdBAtGammaMS"));

    // The whole element at each of the file's frequencies: Rf = 1 kohm with Cf = 1 pF,
    // Yf(f) = 1/(1000 - j/(2 pi f 1 pF)), by the same hand formula over the file's 37 points. Held at its
    // Yf at f0 it would leave 433 to 900 MHz unstable, with μ down to 0.9922 at 650 MHz.
    const nlohmann::json withCf =
        nlohmann::json::parse(RunCli({"--s2p", kBfu520, "--f", "2000", "--rf", "1", "--cf", "1", "--json"}).out);
    EXPECT_NEAR(withCf.at("bandStability").at("minMu").get<double>(), 0.8634605829451684, 1e-12);
    EXPECT_EQ(withCf.at("bandStability").at("atMHz"), 400.0);
    EXPECT_EQ(withCf.at("bandStability").at("unstableRangesMHz"), nlohmann::json::parse("[[400, 1050]]"));
}

}  // namespace
