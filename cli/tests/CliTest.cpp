#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "CliRun.h"

namespace {

using adatta::test::CliRun;
using adatta::test::RunCli;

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

}  // namespace
