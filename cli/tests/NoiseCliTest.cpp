#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <complex>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "CliRun.h"

namespace {

using adatta::test::RunCli;
using Json = nlohmann::json;

const std::vector<std::string> kTypedTestValues{"--test-values", "--nfmin", "1", "--gopt", "0.45:75", "--rn", "12"};

std::vector<std::string> With(std::vector<std::string> base, const std::vector<std::string>& more) {
    base.insert(base.end(), more.begin(), more.end());
    return base;
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(AdattaCliNoise, MinimumNoiseTakesTheConjugateMatchsPlace) {
    // The test values' transistor is refused by the conjugate match; with Γopt at 0.45∠75° it makes a
    // stable low-noise amplifier.
    const auto run = RunCli(With(kTypedTestValues, {"--goal", "noise", "--json"}));
    EXPECT_EQ(run.status, 0);
    const Json d = Json::parse(run.out);
    EXPECT_TRUE(d.at("accepted").get<bool>());
    EXPECT_TRUE(d.at("messages").empty()) << d.at("messages");
    EXPECT_FALSE(d.contains("match"));
    const Json& n = d.at("noiseDesign");
    EXPECT_EQ(n.at("goal"), "noise");
    EXPECT_TRUE(n.at("stable").get<bool>());
    EXPECT_NEAR(n.at("GAdB").get<double>(), 14.69, 5e-3);
    // ΓL = Γout(Γs)*, so |ΓL| is the check value's |Γout|.
    EXPECT_NEAR(std::hypot(n.at("gammaL")[0].get<double>(), n.at("gammaL")[1].get<double>()), 0.643, 5e-4);
    EXPECT_NEAR(std::hypot(n.at("gammaS")[0].get<double>(), n.at("gammaS")[1].get<double>()), 0.45, 1e-12);
    // On lossless lines the amplifier's noise figure is the device's at Γs, here NFmin.
    EXPECT_NEAR(n.at("NFdB").get<double>(), 1.0, 1e-9);
    EXPECT_NEAR(n.at("NFampdB").get<double>(), 1.0, 1e-9);
    EXPECT_EQ(n.at("NFampBasis"), "ideal");
    EXPECT_NEAR(n.at("outputVSWR").get<double>(), 1.0, 1e-9);
    const double steps[] = {0.1, 0.25, 0.5, 1.0, 2.0};
    ASSERT_EQ(n.at("circles").at("nf").size(), std::size(steps));
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        EXPECT_NEAR(n.at("circles").at("nf")[i].at("NFdB").get<double>(), 1.0 + steps[i], 1e-12);
    }
    // The design goes on like any other: its lines are in the record the exports read.
    EXPECT_GT(d.at("record").at("Zoin").get<double>(), 0.0);
}

TEST(AdattaCliNoise, TheNoiseFigureOverTheBandCountsTheLinesLoss) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "adatta-noise-cli";
    std::filesystem::create_directories(dir);
    const std::string csv = (dir / "nf.csv").string();
    double ideal = 0.0;
    for (const char* lines : {"ideal", "microstrip"}) {
        SCOPED_TRACE(lines);
        const auto run = RunCli(With(kTypedTestValues, {"--goal", "noise", "--sweep", "900:1100:5", "--sweep-lines",
                                                        lines, "--export-csv", csv, "--json"}));
        ASSERT_EQ(run.status, 0);
        const Json d = Json::parse(run.out);
        const Json& n = d.at("noiseDesign");
        EXPECT_EQ(n.at("NFampBasis"), lines);
        const Json& points = d.at("sweep").at("points");
        ASSERT_EQ(points.size(), 5U);
        // f0 is the middle point.
        EXPECT_EQ(points[2].at("NFdB"), n.at("NFampdB"));
        for (const Json& p : points) {
            EXPECT_GE(p.at("NFdB").get<double>(), n.at("NFampdB").get<double>() - 1e-12);
        }
        EXPECT_TRUE(d.at("sweep").at("noiseHeldConstant").get<bool>());
        const std::string text = ReadFile(csv);
        EXPECT_NE(text.find("# Parametri di rumore del transistor costanti\n"), std::string::npos);
        EXPECT_NE(text.find("f_MHz,GT_dB,S11_dB,S22_dB,K,mu,NF_dB,GammaIn_mag,GammaOut_mag\n"), std::string::npos);
        if (std::string(lines) == "ideal") {
            ideal = n.at("NFampdB").get<double>();
        } else {
            // The input lines' loss comes before the transistor: the noise figure rises.
            EXPECT_GT(n.at("NFampdB").get<double>(), ideal + 0.1);
        }
    }
    std::filesystem::remove_all(dir);
}

// As built, the noise figure is the device's at the source the built input network presents: with ideal
// parts and no line both networks are lossless, so the reflection formula at its presentedBuilt gives it;
// parts with loss raise it; swept as built, the amplifier's figure at f0 is the built one.
TEST(AdattaCliNoise, TheBuiltAmplifiersNoiseFigureIsThatOfTheSourceItsPartsPresent) {
    const auto noiseDesign = [](const std::vector<std::string>& more) {
        const auto run =
            RunCli(With(kTypedTestValues,
                        With({"--goal", "noise", "--match-in", "l-lowpass", "--match-out", "pi", "--json"}, more)));
        EXPECT_EQ(run.status, 0) << run.out;
        return Json::parse(run.out);
    };
    const Json ideal = noiseDesign({});
    const Json& y = ideal.at("networks").at("input").at("presentedBuilt");
    const std::complex<double> ys(y[0].get<double>(), y[1].get<double>());
    const std::complex<double> gs = (1.0 - 50.0 * ys) / (1.0 + 50.0 * ys);
    const std::complex<double> opt = std::polar(0.45, 75.0 * 3.14159265358979 / 180.0);
    const double f = std::pow(10.0, 0.1) +
                     4.0 * (12.0 / 50.0) * std::norm(gs - opt) / ((1.0 - std::norm(gs)) * std::norm(1.0 + opt));
    EXPECT_GT(std::abs(gs - opt), 1e-3) << "the DC parts move the source off Γopt";
    EXPECT_NEAR(ideal.at("noiseDesign").at("NFbuiltdB").get<double>(), 10.0 * std::log10(f), 1e-9);

    const Json lossy = noiseDesign({"--ql", "30", "--qc", "100"});
    EXPECT_GT(lossy.at("noiseDesign").at("NFbuiltdB").get<double>(),
              ideal.at("noiseDesign").at("NFbuiltdB").get<double>() + 0.05);
    const Json swept = noiseDesign({"--ql", "30", "--qc", "100", "--sweep-as", "built", "--sweep", "900:1100:3"});
    const Json& n = swept.at("noiseDesign");
    EXPECT_EQ(n.at("NFampBasis"), "built");
    EXPECT_EQ(n.at("NFampdB"), n.at("NFbuiltdB"));
    EXPECT_NEAR(swept.at("sweep").at("points")[1].at("NFdB").get<double>(), n.at("NFbuiltdB").get<double>(), 1e-9);
}

TEST(AdattaCliNoise, CirclesAgreeWithThePublishedCase) {
    // Γopt = 0, rn = 0.1159 (Rn = 5.795 ohm at 50 ohm), Fmin = 0.5 dB: the 1 dB circle, NFmin + 0.5 dB, has
    // centre 0 and radius 0.47748. The default inputs, without feedback, keep the typed parameters.
    const auto run = RunCli({"--nfmin", "0.5", "--gopt", "0:0", "--rn", "5.795", "--json"});
    const Json n = Json::parse(run.out).at("noiseDesign");
    EXPECT_EQ(n.at("goal"), "gain");
    const Json& circle = n.at("circles").at("nf")[2];
    EXPECT_NEAR(circle.at("NFdB").get<double>(), 1.0, 1e-12);
    EXPECT_NEAR(std::hypot(circle.at("center")[0].get<double>(), circle.at("center")[1].get<double>()), 0.0, 1e-12);
    EXPECT_NEAR(circle.at("radius").get<double>(), 0.47748, 5e-5);
}

TEST(AdattaCliNoise, MaximumGainKeepsItsRunAndGivesItsNoiseFigure) {
    const std::string file = std::string(ADATTA_IO_TEST_DATA) + "/BFU520_05V0_010mA_NF_SP.s2p";
    const auto run = RunCli({"--s2p", file, "--f", "433", "--rf", "0.82", "--json"});
    EXPECT_EQ(run.status, 0);
    const Json d = Json::parse(run.out);
    ASSERT_TRUE(d.contains("match"));
    const Json& n = d.at("noiseDesign");
    EXPECT_EQ(n.at("goal"), "gain");
    EXPECT_EQ(n.at("message"), "");
    // At ΓMS and ΓML the available and transducer gains are the conjugate match's power gain.
    const double gain = 10.0 * std::log10(d.at("match").at("PoPi").get<double>());
    EXPECT_NEAR(n.at("GAdB").get<double>(), gain, 1e-9);
    EXPECT_NEAR(n.at("GTdB").get<double>(), gain, 1e-9);
    EXPECT_NEAR(n.at("inputVSWR").get<double>(), 1.0, 1e-6);
    EXPECT_NEAR(n.at("NFampdB").get<double>(), n.at("NFdB").get<double>(), 1e-6);
}

TEST(AdattaCliNoise, WithoutNoiseDataTheNoiseGoalSaysWhatIsNeeded) {
    const auto run = RunCli({"--goal", "nf:2", "--json"});
    EXPECT_EQ(run.status, 1);
    const Json d = Json::parse(run.out);
    EXPECT_FALSE(d.at("accepted").get<bool>());
    EXPECT_FALSE(d.contains("match"));
    const std::string needed =
        "Servono i dati di rumore del transistor (NFmin, Γopt e Rn): dal blocco di rumore del file Touchstone "
        "oppure scritti.";
    EXPECT_EQ(d.at("noiseDesign").at("message"), needed);
    EXPECT_EQ(d.at("messages"), Json::array({needed}));
    // Nothing was designed, so no export is written.
    EXPECT_EQ(RunCli({"--goal", "noise", "--netlist", "/nonexistent/x.cir"}).status, 1);
}

TEST(AdattaCliNoise, AnOscillatingSideIsNamed) {
    // |Γout| = 0.957 and |Γin| = 0.898 for this source.
    const auto run = RunCli(With(kTypedTestValues, {"--gamma-s", "0.9:190", "--json"}));
    EXPECT_EQ(run.status, 1);
    const Json d = Json::parse(run.out);
    EXPECT_FALSE(d.at("accepted").get<bool>());
    const Json& n = d.at("noiseDesign");
    EXPECT_EQ(n.at("goal"), "gammaS");
    EXPECT_FALSE(n.at("stable").get<bool>());
    const std::string message = n.at("message");
    EXPECT_NE(message.find("uscita"), std::string::npos) << message;
    EXPECT_EQ(d.at("messages"), Json::array({message}));
}

// The low-noise design of the test values' transistor is stable at f0 (|Γin| = 0.483, |Γout| = 0.643) but
// its output reaches 1 low in the band; the default design's transistor is stable and nothing is marked.
TEST(AdattaCliNoise, TheSweepMarksWhereASideCouldOscillate) {
    const std::string csv = testing::TempDir() + "adatta_noise_marks.csv";
    const auto run =
        RunCli(With(kTypedTestValues, {"--goal", "noise", "--sweep", "100:3000:30", "--export-csv", csv, "--json"}));
    ASSERT_EQ(run.status, 0);
    const Json document = Json::parse(run.out);
    const Json& sweep = document.at("sweep");
    EXPECT_EQ(sweep.at("oscillationRisk"), Json::parse(R"([{"side": "output", "fromMHz": 100, "toMHz": 100}])"));
    const Json& points = sweep.at("points");
    EXPECT_GT(points[0].at("gammaOutMag").get<double>(), 1.0);
    EXPECT_LT(points[1].at("gammaOutMag").get<double>(), 1.0);
    ASSERT_EQ(points[9].at("fMHz"), 1000.0);
    EXPECT_NEAR(points[9].at("gammaInMag").get<double>(), 0.483, 5e-4);
    EXPECT_NEAR(points[9].at("gammaOutMag").get<double>(), 0.643, 5e-4);
    std::istringstream rows(ReadFile(csv));
    std::string row;
    while (std::getline(rows, row) && row.rfind("100,", 0) != 0) {
    }
    EXPECT_EQ(row.substr(row.rfind(',') + 1), points[0].at("gammaOutMag").dump()) << row;
    const auto text = RunCli(With(kTypedTestValues, {"--goal", "noise", "--sweep", "100:3000:30"}));
    EXPECT_NE(text.out.find("|Γout| ≥ 1 (uscita può oscillare): 1.00E+02 - 1.00E+02 MHz\n"), std::string::npos);

    const Json quiet = Json::parse(RunCli({"--sweep", "1:5000:501", "--json"}).out);
    EXPECT_EQ(quiet.at("sweep").at("oscillationRisk"), Json::array());
    EXPECT_EQ(RunCli({"--sweep", "1:5000:501"}).out.find("oscillare"), std::string::npos);
}

TEST(AdattaCliNoise, DesignFilesKeepTheGoalTheChosenSourceAndTheTypedNoise) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "adatta-noise-cli-files";
    std::filesystem::create_directories(dir);
    const std::string chosen = (dir / "chosen.adatta").string();
    const std::string target = (dir / "target.adatta").string();
    ASSERT_EQ(RunCli(With(kTypedTestValues, {"--gamma-s", "0.3:60", "--save", chosen})).status, 0);
    ASSERT_EQ(RunCli(With(kTypedTestValues, {"--goal", "nf:1.5", "--save", target})).status, 0);

    const Json reopened = Json::parse(RunCli({"--open", chosen, "--json"}).out);
    EXPECT_EQ(reopened.at("noiseDesign").at("goal"), "gammaS");
    EXPECT_NEAR(reopened.at("noiseDesign").at("gammaS")[0].get<double>(), 0.15, 1e-12);
    EXPECT_EQ(reopened.at("noiseDesign").at("noiseParameters").at("RnOhm"), 12.0);
    EXPECT_NEAR(Json::parse(RunCli({"--open", target, "--json"}).out).at("noiseDesign").at("NFdB").get<double>(), 1.5,
                1e-9);
    // An option given stands over what the file kept.
    const Json overridden = Json::parse(RunCli({"--open", chosen, "--goal", "noise", "--json"}).out);
    EXPECT_EQ(overridden.at("noiseDesign").at("goal"), "noise");

    // A maximum-gain design without typed noise keeps no noise key at all: its file reads as before.
    const std::string plain = (dir / "plain.adatta").string();
    ASSERT_EQ(RunCli({"--save", plain}).status, 0);
    EXPECT_EQ(ReadFile(plain).find("noise"), std::string::npos);
    std::filesystem::remove_all(dir);
}

TEST(AdattaCliNoise, NonsenseIsWrongUsage) {
    const std::vector<std::vector<std::string>> wrong{
        {"--goal", "fast"},
        {"--goal", "nf:x"},
        {"--gamma-s", "1.2:0"},
        {"--gamma-s", "0.3"},
        {"--gamma-s", "0.3:10", "--goal", "noise"},
        {"--nfmin", "1"},
        {"--nfmin", "1", "--gopt", "0.3:10"},
        {"--nfmin", "-1", "--gopt", "0.3:10", "--rn", "5"},
        {"--nfmin", "1", "--gopt", "0.3:10", "--rn", "-5"},
    };
    for (const std::vector<std::string>& arguments : wrong) {
        EXPECT_EQ(RunCli(arguments).status, 2) << arguments[0] << " " << arguments[1];
    }
}

}  // namespace
