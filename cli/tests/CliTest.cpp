#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/wait.h>

#include <array>
#include <cmath>
#include <complex>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/Stability.h"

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

TEST(AdattaCli, InitialValuesPrintTheMessageThenEveryValueBoxInReadingOrder) {
    const CliRun run = RunCli({});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out.substr(0, run.out.find("Re(Zitot)")),
              "messaggio: Yf non esiste! E' un circuito aperto!\n"
              "Ls in = 8.12E+01\n"
              "Ls out = 7.10E+01\n"
              "|Vo/Vi| = 8.16E+00\n"
              "Zoin = 2.70E+01\n"
              "Zoout = 1.37E+02\n"
              "Po / Pi = 6.65E+01\n"
              "lambda / 4 = 8.20E+01\n"
              "Rf = infinito\n");
    EXPECT_NE(run.out.find("Re(Zitot) = 5.00E+01\nIm(Zitot) = "), std::string::npos);
    EXPECT_NE(run.out.find("Re(Zotot) = 5.00E+01\nIm(Zotot) = "), std::string::npos);
}

TEST(AdattaCli, RefusedMatchPrintsOnlyItsMessageAndExitsWithOne) {
    const CliRun run = RunCli({"--test-values"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out.rfind("messaggio: Con questi valori non esiste adattamento coniugato", 0), 0U);
    EXPECT_EQ(run.out.find('\n'), run.out.size() - 1);  // one line: no value box
}

TEST(AdattaCli, FieldTextsAreTakenAsTyped) {
    const CliRun empty = RunCli({"--s11-mod", ""});
    EXPECT_EQ(empty.status, 1);
    EXPECT_EQ(empty.out, "messaggio: Hai dimenticato di scrivere il modulo di S11\n");

    const CliRun negative = RunCli({"--rf", "5", "--s22-phase", "-19.2", "--zos=60"});
    EXPECT_EQ(negative.status, 0);
    EXPECT_NE(negative.out.find("Rf = 5.00E+00\n"), std::string::npos);
}

TEST(AdattaCli, JsonHoldsTheMatchTheLabelsAndTheWholeRecord) {
    const CliRun run = RunCli({"--test-values", "--rf", "5", "--json"});
    ASSERT_EQ(run.status, 0);
    const nlohmann::json document = nlohmann::json::parse(run.out);

    EXPECT_TRUE(document.at("messages").empty());
    EXPECT_TRUE(document.at("accepted").get<bool>());
    EXPECT_EQ(document.at("labels").at("Label28"), "5.00E+00");
    EXPECT_EQ(document.at("labels").size(), 12U);
    EXPECT_GT(document.at("match").at("PoPi").get<double>(), 0.0);
    const nlohmann::json& record = document.at("record");
    EXPECT_EQ(record.at("Yf"), nlohmann::json::array({0.0002, 0.0}));
    EXPECT_EQ(record.at("Smag").size(), 4U);
    EXPECT_EQ(record.at("matchRound"), 100001);
    EXPECT_NEAR(record.at("Zitot").at(0).get<double>(), 50.0, 1e-9);
    // The verification has since replaced Yin; the match object keeps the match's own.
    EXPECT_EQ(document.at("match").at("PoPi"), record.at("PoPi"));
    EXPECT_TRUE(record.contains("fieldError"));
}

TEST(AdattaCli, JsonReportsAStoppedDesignWithExitOne) {
    const CliRun run = RunCli({"--kvs", "0", "--json"});
    ASSERT_EQ(run.status, 1);
    const nlohmann::json document = nlohmann::json::parse(run.out);
    EXPECT_TRUE(document.at("accepted").get<bool>());
    ASSERT_EQ(document.at("messages").size(), 2U);
    EXPECT_NE(document.at("messages").at(1).get<std::string>().find("divisione per zero"), std::string::npos);
    EXPECT_EQ(document.at("labels").at("Label1"), "");
}

TEST(AdattaCli, JsonSurvivesTextThatIsNotUtf8) {
    const CliRun run = RunCli({"--s11-mod", "\xff", "--json"});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(nlohmann::json::accept(run.out));
}

TEST(AdattaCli, WrongUsageExitsWithTwoAndHelpWithZero) {
    EXPECT_EQ(RunCli({"--no-such-option"}).status, 2);
    EXPECT_EQ(RunCli({"--s11-mod"}).status, 2);

    const CliRun help = RunCli({"--help"});
    EXPECT_EQ(help.status, 0);
    for (const char* option : {"--s11-mod", "--ro", "--f", "--rf", "--zos", "--kva", "--test-values", "--json"}) {
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
    }
}

TEST(AdattaCli, SeriesElementNeedsRfAndExcludesTheOther) {
    for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
             {"--lf", "10"}, {"--cf", "1000"}, {"--rf", "5", "--lf", "10", "--cf", "1000"}}) {
        EXPECT_EQ(RunCli(arguments).status, 2) << arguments[0] << " " << arguments.size();
    }
}

// The test values at 1000 MHz with Rf = 5 kohm and a series element: the match against the closed form
// of the transistor with that Yf added in Y; the gain of a simultaneous conjugate match is the MAG.
TEST(AdattaCli, SeriesElementChains) {
    using Cx = std::complex<double>;
    constexpr double kDegree = 3.14159265358979 / 180;
    const adatta::stability::SParams s{std::polar(0.14, -142.2 * kDegree), std::polar(0.07, 76.3 * kDegree),
                                       std::polar(4.55, 78.0 * kDegree), std::polar(0.66, -31.0 * kDegree)};
    constexpr double kOmega = 2 * 3.14159265358979 * 1e9;
    const struct {
        const char* option;
        const char* value;
        const char* name;
        Cx yf;  // by hand
        const char* element;
    } rows[] = {
        {"--cf", "1000", "Rf-Cf", 1.0 / Cx(5000, -1 / (kOmega * 1e-9)),
         "reazione: Rf = 5.00E+00 kohm in serie con Cf = 1.00E+03 pF\n"},
        {"--lf", "0.01", "Rf-Lf", 1.0 / Cx(5000, kOmega * 1e-8),
         "reazione: Rf = 5.00E+00 kohm in serie con Lf = 1.00E-02 uH\n"},
    };
    for (const auto& r : rows) {
        const CliRun run = RunCli({"--test-values", "--rf", "5", r.option, r.value, "--json"});
        ASSERT_EQ(run.status, 0) << r.option;
        const nlohmann::json document = nlohmann::json::parse(run.out);
        const nlohmann::json& record = document.at("record");
        EXPECT_EQ(record.at("feedback"), r.name);
        EXPECT_EQ(document.at("labels").at("Label28"), "5.00E+00");
        const Cx yf{record.at("Yf").at(0).get<double>(), record.at("Yf").at(1).get<double>()};
        EXPECT_NEAR(std::abs(yf - r.yf), 0.0, std::abs(r.yf) * 1e-12) << r.option;

        const auto figures = adatta::stability::Analyze(
            *adatta::stability::ToS(adatta::stability::WithFeedback(*adatta::stability::ToY(s, 50), r.yf), 50));
        ASSERT_TRUE(figures.gammaMS && figures.MAG) << r.option;
        const Cx zi = std::conj(50.0 * (1.0 + *figures.gammaMS) / (1.0 - *figures.gammaMS));
        const Cx shownZi{document.at("match").at("Zi").at(0).get<double>(),
                         document.at("match").at("Zi").at(1).get<double>()};
        EXPECT_NEAR(std::abs(shownZi - zi), 0.0, std::abs(zi) * 1e-6) << r.option;
        EXPECT_NEAR(document.at("match").at("PoPi").get<double>(), *figures.MAG, *figures.MAG * 1e-6) << r.option;

        const CliRun text = RunCli({"--test-values", "--rf", "5", r.option, r.value});
        EXPECT_NE(text.out.find(r.element), std::string::npos) << text.out;
    }

    // The inductor of the suggestion is too much at this frequency.
    const CliRun refused = RunCli({"--test-values", "--rf", "5", "--lf", "10"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.out.rfind("messaggio: Con questi valori non esiste adattamento coniugato", 0), 0U);
}

}  // namespace
