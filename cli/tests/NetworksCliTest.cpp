/*
 * Checks the matching networks that adatta-cli designs and the files it writes from them. The
 * lumped test recomputes by hand, at a 500 MHz f0, what each listed ladder presents. In it,
 * PartImpedance gives each part's lossy impedance, IsSeries its place and Presented walks the
 * cascade. Other tests read the bill of materials CSV back against the JSON, check option errors
 * and refused writes through RunWithErrors, keep the bias feed in a design file, and feed the
 * built netlist to ngspice through NgspiceZinAtF0.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "CliRun.h"

namespace {

using adatta::test::CliRun;
using adatta::test::RunCli;
using adatta::test::RunCommand;
using Cx = std::complex<double>;

// The hand cascade below evaluates every part at this f0, so the CLI's networks are expected to be
// designed for 500 MHz.
constexpr double kF0Hz = 500e6;
constexpr double kPi = 3.14159265358979;
constexpr double kW = 2 * kPi * kF0Hz;

// A part's impedance at f0 from its listed value, with the loss X/Q of a part of quality q.
Cx PartImpedance(const nlohmann::json& part, double qL, double qC) {
    const double value = part.at("value").get<double>();
    const std::string unit = part.at("unit");
    if (unit == "nH") {
        const double x = kW * value * 1e-9;
        return {std::isinf(qL) ? 0.0 : x / qL, x};
    }
    const double x = 1 / (kW * value * 1e-12);
    return {std::isinf(qC) ? 0.0 : x / qC, -x};
}

// A kind beginning with "series" is in series, and every other kind is treated as a shunt to
// ground.
bool IsSeries(const nlohmann::json& part) { return part.at("kind").get<std::string>().rfind("series", 0) == 0; }

// What a lumped ladder presents to the transistor at f0, walked by impedances from its termination.
// `withDc`: the DC block in series at the termination, the bias feed and its bypass in one branch to
// ground beside the transistor.
Cx Presented(const nlohmann::json& net, double termination, double qL, double qC, bool withDc) {
    const nlohmann::json& dc = net.at("dcParts");
    Cx z = termination;
    if (withDc) {
        EXPECT_EQ(dc.at(0).at("role"), "dcBlock");
        z += PartImpedance(dc.at(0), qL, qC);
    }
    for (const nlohmann::json& part : net.at("elements")) {
        const Cx zp = PartImpedance(part, qL, qC);
        z = IsSeries(part) ? z + zp : 1.0 / (1.0 / z + 1.0 / zp);
    }
    if (withDc) {
        EXPECT_EQ(dc.at(1).at("role"), "biasFeed");
        EXPECT_EQ(dc.at(2).at("role"), "bypass");
        z = 1.0 / (1.0 / z + 1.0 / (PartImpedance(dc.at(1), qL, qC) + PartImpedance(dc.at(2), qL, qC)));
    }
    return 1.0 / z;
}

// Reads a JSON [real, imaginary] pair as a complex number.
Cx Pair(const nlohmann::json& pair) { return {pair.at(0).get<double>(), pair.at(1).get<double>()}; }

// Lumped networks at both ports: exact values present the match's target; bought ones with their Q
// present what a hand cascade of the listed parts gives, without and with the DC parts.
TEST(AdattaCliNetworks, LumpedNetworksPresentTheTargetAndTheirHandCascade) {
    struct Case {
        const char* name;
        std::vector<std::string> options;
        double qL;
        double qC;
    };
    // An infinite Q stands for lossless parts, as PartImpedance reads it.
    const double ideal = INFINITY;
    const Case cases[] = {
        {"exact, ideal", {}, ideal, ideal},
        {"E24 with Q", {"--parts", "E24", "--ql", "40", "--qc", "200"}, 40, 200},
        {"E12 with Q", {"--parts", "E12", "--ql", "25", "--qc", "80"}, 25, 80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args{"--rf", "5", "--match-in", "l-lowpass", "--match-out", "pi", "--json"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const CliRun run = RunCli(args);
        ASSERT_EQ(run.status, 0) << run.out;
        const nlohmann::json document = nlohmann::json::parse(run.out);
        const nlohmann::json& networks = document.at("networks");
        // Both ports are terminated in 50 ohm. matchKey names the admittance in the match block
        // that the network must present the conjugate of.
        for (const auto& [port, matchKey, termination] : {std::tuple{"input", "Yin", 50.0}, {"output", "Yo", 50.0}}) {
            SCOPED_TRACE(port);
            const nlohmann::json& net = networks.at(port);
            EXPECT_EQ(net.at("realisable"), true);
            const Cx target = std::conj(Pair(document.at("match").at(matchKey)));
            const Cx presented = Pair(net.at("presented"));
            const Cx built = Pair(net.at("presentedBuilt"));
            // Only exact values can reach the target itself; bought values are rounded to their
            // series.
            if (c.options.empty()) {
                EXPECT_LT(std::abs(presented - target), 1e-9 * std::abs(target));
            }
            // The listed values carry 15 figures.
            const Cx bought = Presented(net, termination, c.qL, c.qC, false);
            EXPECT_LT(std::abs(presented - bought), 1e-12 * std::abs(bought));
            // "presented" must equal the ladder alone with its parts' Q, and "presentedBuilt" must
            // equal the same ladder with the DC block and the bias branch added.
            const Cx withDc = Presented(net, termination, c.qL, c.qC, true);
            EXPECT_LT(std::abs(built - withDc), 1e-12 * std::abs(withDc));
        }
        // A conjugate match's GT is the record's gain; what is built costs some of it.
        EXPECT_NEAR(networks.at("GTdB").get<double>(), 10 * std::log10(document.at("record").at("PoPi").get<double>()),
                    1e-9);
        EXPECT_LT(networks.at("GTbuiltdB").get<double>(), networks.at("GTdB").get<double>());
        const nlohmann::json& feedback = networks.at("feedbackParts");
        // --rf 5 gives two feedback parts: the 5000 ohm resistor first, then the feedback block.
        ASSERT_EQ(feedback.size(), 2U);
        EXPECT_EQ(feedback.at(0).at("value"), 5000.0);
        EXPECT_EQ(feedback.at(1).at("role"), "feedbackBlock");
    }
}

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The bill of materials holds every part the JSON lists, once, in the series asked for.
TEST(AdattaCliNetworks, BillOfMaterialsReadsBackAsTheListedParts) {
    // Removing the file first keeps a stale bill of materials from an earlier run from passing the
    // check.
    const std::filesystem::path bom = std::filesystem::temp_directory_path() / "adatta-cli-bom.csv";
    std::filesystem::remove(bom);
    const CliRun run = RunCli({"--rf", "5", "--match-in", "tee", "--q", "4", "--match-out", "l-highpass", "--parts",
                               "E48", "--bom", bom.string(), "--json"});
    ASSERT_EQ(run.status, 0) << run.out;
    const nlohmann::json networks = nlohmann::json::parse(run.out).at("networks");
    std::vector<std::string> listed;
    // Each part becomes "value,unit", with the value written as JSON writes it. The list takes
    // both ports' elements and DC parts and then the feedback parts.
    for (const char* port : {"input", "output"}) {
        for (const char* list : {"elements", "dcParts"}) {
            for (const nlohmann::json& part : networks.at(port).at(list)) {
                listed.push_back(nlohmann::json(part.at("value")).dump() + "," + part.at("unit").get<std::string>());
            }
        }
    }
    for (const nlohmann::json& part : networks.at("feedbackParts")) {
        listed.push_back(nlohmann::json(part.at("value")).dump() + "," + part.at("unit").get<std::string>());
    }
    std::istringstream lines(ReadAll(bom));
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ(line, "reference,value,unit,series,tolerance,purpose");
    std::vector<std::string> rows;
    while (std::getline(lines, line)) {
        std::vector<std::string> fields;
        std::stringstream split(line);
        // Fields are split on every comma, so the check needs at least the six header columns on
        // each row.
        for (std::string field; std::getline(split, field, ',');) {
            fields.push_back(field);
        }
        ASSERT_GE(fields.size(), 6U) << line;
        // As JSON writes the same double.
        rows.push_back(nlohmann::json(std::stod(fields[1])).dump() + "," + fields[2]);
        // Match rows must name the asked series E48 with 2% tolerance, except rows whose series
        // column reads 0.1 pF or 0.1 nH.
        if (fields[5] == "match" && fields[3] != "0.1 pF" && fields[3] != "0.1 nH") {
            EXPECT_EQ(fields[3], "E48") << line;
            EXPECT_EQ(fields[4], "2%") << line;
        }
    }
    // Sorting both lists makes the comparison ignore order while still requiring each part exactly
    // as many times as the JSON lists it.
    std::sort(listed.begin(), listed.end());
    std::sort(rows.begin(), rows.end());
    EXPECT_EQ(rows, listed);
    std::filesystem::remove(bom);
}

// Runs adatta-cli and keeps what it writes to stderr too.
CliRun RunWithErrors(const std::string& arguments) {
    // The path is single-quoted for the shell, and 2>&1 merges stderr into the captured output,
    // where usage errors appear.
    return RunCommand("'" ADATTA_CLI_PATH "' " + arguments + " 2>&1");
}

// Each case checks the exit status, a text found anywhere in the merged output, and whether the
// bill of materials exists afterwards. Bad option values give status 2; refusals after the options
// are read give status 1.
TEST(AdattaCliNetworks, OptionsAndTheirErrors) {
    const std::string bom = (std::filesystem::temp_directory_path() / "adatta-cli-bom-refused.csv").string();
    struct Case {
        const char* name;
        std::string arguments;
        int status;
        std::string said;  // in the output
        bool bomWritten;
    };
    const Case cases[] = {
        {"unknown topology", "--match-in helix", 2,
         "unknown topology 'helix'; one of: stub-quarter, open-stub-quarter, single-stub-short, single-stub-open, "
         "l-lowpass, l-highpass, pi, tee",
         false},
        {"loaded Q not a number", "--q 5x", 2, "--q: '5x' is not a number greater than zero", false},
        {"loaded Q zero", "--q 0", 2, "is not a number greater than zero", false},
        {"part Q negative", "--ql=-40", 2, "--ql: '-40' is not a number greater than zero", false},
        {"capacitor Q", "--qc 0", 2, "--qc: '0' is not a number greater than zero", false},
        {"series not sold", "--parts E6", 2, "--parts: E6 not in {exact,E12,E24,E48,E96}", false},
        {"refused design", "--rf 5 --s11-mod 0.0x6 --bom " + bom, 1,
         "Il file " + bom + " (distinta dei componenti) non è stato scritto: manca un progetto completo e verificato.",
         false},
        {"loaded Q below the least", "--rf 5 --match-out pi --q 0.5 --bom " + bom, 1,
         "Rete d'uscita (pi): La rete a pi greco richiede un Q caricato di almeno", false},
        {"network that cannot be built", "--rf 5 --match-out pi --q 0.5 --bom " + bom, 1,
         "Il file " + bom +
             " (distinta dei componenti) non è stato scritto: le reti di adattamento scelte non si "
             "possono realizzare.",
         false},
        {"text shows the networks", "--rf 5 --match-in single-stub-short --parts E12 --bom " + bom, 0,
         "rete d'ingresso: single-stub-short\n  shortStub ", true},
        {"a file that cannot be written", "--rf 5 --bom /nonexistent-folder/b.csv", 1, "Impossibile salvare \"b.csv\"",
         false},
        {"amplifier neither designed nor built", "--sweep-as bought", 2, "--sweep-as: bought not in {designed,built}",
         false},
        {"bias feed of no kind", "--bias-feed resistor", 2, "--bias-feed: resistor not in {choke,line}", false},
        {"netlist of networks that cannot be built",
         "--rf 5 --match-out pi --q 0.5 --netlist-as built --netlist " + bom, 1,
         "Il file " + bom +
             " (netlist SPICE) non è stato scritto: le reti di adattamento scelte non si possono realizzare.",
         false},
        {"response of networks that cannot be designed", "--rf 5 --match-out pi --q 0.5 --sweep 400:600:3", 1,
         "La risposta in frequenza non è stata calcolata: le reti di adattamento scelte non si possono realizzare.",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removing the file before each case makes bomWritten reflect only that case's run.
        std::filesystem::remove(bom);
        const CliRun run = RunWithErrors(c.arguments);
        EXPECT_EQ(run.status, c.status) << run.out;
        EXPECT_NE(run.out.find(c.said), std::string::npos) << run.out;
        EXPECT_EQ(std::filesystem::exists(bom), c.bomWritten);
    }
    std::filesystem::remove(bom);
    // The default text says nothing of the networks.
    EXPECT_EQ(RunWithErrors("--rf 5").out.find("rete d'ingresso"), std::string::npos);
}

// The bias feed where nothing is grounded: a choke by default, a 100 ohm quarter-wave line when asked, and the
// choice kept in the design file, so that reopening it builds the same line.
TEST(AdattaCliNetworks, TheBiasFeedIsAChokeOrALineAndTheFileKeepsIt) {
    const std::string file = (std::filesystem::temp_directory_path() / "adatta-cli-bias-feed.adatta").string();
    // Returns the output network's DC part with role biasFeed, or a null JSON when there is none.
    // The at() calls on a null result would then throw and fail the test.
    const auto feed = [](const CliRun& run) {
        EXPECT_EQ(run.status, 0) << run.out;
        const nlohmann::json dc = nlohmann::json::parse(run.out).at("networks").at("output").at("dcParts");
        for (const nlohmann::json& part : dc) {
            if (part.at("role") == "biasFeed") {
                return part;
            }
        }
        return nlohmann::json();
    };
    const nlohmann::json choke = feed(RunCli({"--rf", "5", "--match-out", "l-lowpass", "--json"}));
    EXPECT_EQ(choke.at("unit"), "nH");
    const nlohmann::json line =
        feed(RunCli({"--rf", "5", "--match-out", "l-lowpass", "--bias-feed", "line", "--save", file, "--json"}));
    EXPECT_EQ(line.at("unit"), "mm");
    EXPECT_EQ(line.at("Z0"), 100.0);
    EXPECT_EQ(line.at("electricalDeg"), 90.0);
    EXPECT_EQ(feed(RunCli({"--open", file, "--json"})), line);
    std::filesystem::remove(file);
}

// ngspice's input impedance at f0 of a netlist the command line wrote, from its control block's print.
Cx NgspiceZinAtF0(const std::string& netlist) {
    FILE* pipe = popen(("'" ADATTA_NGSPICE "' -b '" + netlist + "' 2>/dev/null").c_str(), "r");
    std::string output;
    std::array<char, 4096> buffer{};
    while (const std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) {
        output.append(buffer.data(), n);
    }
    pclose(pipe);
    const auto value = [&](const std::string& name) {
        const std::size_t at = output.find(name + " = ");
        // Adding 3 skips " = ". A missing name gives NaN, which fails the later comparison.
        return at == std::string::npos ? NAN : std::stod(output.substr(at + name.size() + 3));
    };
    return {value("zin_re[50]"), value("zin_im[50]")};
}

// The response and the netlist walk the chosen networks: as designed, their exact values (GT at f0 that of
// the design, the response off f0 their own); as built, the bought parts with the DC parts on the board,
// whose netlist ngspice sees at f0 as the built response's S11.
TEST(AdattaCliNetworks, TheResponseAndTheNetlistWalkTheChosenAmplifier) {
    // The trailing space lets further options be appended directly.
    const std::string chosen = "--rf 5 --match-in l-lowpass --match-out pi --q 4 --parts E24 --ql 40 --qc 200 ";
    const std::string netlist = (std::filesystem::temp_directory_path() / "adatta-cli-built.cir").string();
    // The sweep 400:600:3 gives points at 400, 500 and 600 MHz, so index 1 is f0 and index 0 is
    // 100 MHz below it.
    const auto json = [](const std::string& arguments) {
        const CliRun run = RunWithErrors(arguments + " --sweep 400:600:3 --json");
        EXPECT_EQ(run.status, 0) << run.out;
        return nlohmann::json::parse(run.out);
    };
    const nlohmann::json stubs = json("--rf 5");
    const nlohmann::json designed = json(chosen);
    const nlohmann::json built = json(chosen + "--sweep-as built --netlist-as built --netlist " + netlist);
    const auto point = [](const nlohmann::json& run, int i) { return run.at("sweep").at("points").at(i); };

    // At f0 the designed sweep must give the networks' GTdB, and the built sweep must give
    // GTbuiltdB. The two must differ by more than 0.01 dB, which shows that the built sweep uses
    // the bought parts.
    EXPECT_NEAR(point(designed, 1).at("GTdB").get<double>(), designed.at("networks").at("GTdB").get<double>(), 1e-9);
    EXPECT_NEAR(point(built, 1).at("GTdB").get<double>(), built.at("networks").at("GTbuiltdB").get<double>(), 1e-9);
    EXPECT_GT(std::abs(point(designed, 1).at("GTdB").get<double>() - point(built, 1).at("GTdB").get<double>()), 0.01);
    // Index 0 is 400 MHz, off f0, where the lumped networks must answer differently from the
    // default stub networks of the plain --rf 5 run.
    EXPECT_GT(std::abs(Pair(point(designed, 0).at("S11")) - Pair(point(stubs, 0).at("S11"))), 0.01)
        << "the lumped networks answer otherwise than the stubs off f0";

    const Cx s11 = Pair(point(built, 1).at("S11"));
    // The built S11 at f0 becomes an input impedance by Z = 50(1+S11)/(1-S11), which ngspice's
    // value must match to a relative error of 1e-6.
    const Cx want = 50.0 * (1.0 + s11) / (1.0 - s11);
    const Cx z = NgspiceZinAtF0(netlist);
    EXPECT_LT(std::abs(z - want) / std::abs(want), 1e-6) << z << " vs " << want;
    std::filesystem::remove(netlist);
}

}  // namespace
