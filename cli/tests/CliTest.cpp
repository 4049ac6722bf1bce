/*
 * Runs the built command-line program as a child process through RunCli and checks its printed
 * text, exit status and JSON output against known figures. Each test starts fresh processes, so no
 * state passes between tests. Standard error is dropped unless asked for, so text checks see
 * standard output alone. Exit status 0 means a finished design, 1 a refused or stopped one, and 2
 * wrong usage. The JSON tests read the record, match, stability and rfSuggestion objects. The
 * series-element test rebuilds the expected match with the engine's own two-port and stability
 * functions.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cmath>
#include <complex>
#include <cstdio>
#include <string>
#include <vector>

#include "CliRun.h"
#include "engine/Stability.h"

namespace {

using adatta::test::CliRun;
using adatta::test::RunCli;

// With no arguments the program runs on its initial values. Everything before the Re(Zitot) line
// is compared whole, so adding, dropping or reordering any earlier box breaks this test.
TEST(AdattaCli, InitialValuesPrintTheMessageThenEveryValueBoxInReadingOrder) {
    const CliRun run = RunCli({});
    EXPECT_EQ(run.status, 0);
    // If "Re(Zitot)" were missing, find would return npos and substr would keep the whole output,
    // so the comparison would fail rather than pass on a shortened text.
    EXPECT_EQ(run.out.substr(0, run.out.find("Re(Zitot)")),
              "messaggio: Yf non esiste! E' un circuito aperto!\n"
              "K = 1.0855\n"
              "mu = 1.0533\n"
              "MAG = 18.23 dB\n"
              "Ls in = 8.12E+01\n"
              "Ls out = 7.10E+01\n"
              "|Vo/Vi| = 8.16E+00\n"
              "Zoin = 2.70E+01\n"
              "Zoout = 1.37E+02\n"
              "Po / Pi = 6.65E+01\n"
              "lambda / 4 = 8.20E+01\n"
              "Rf = infinito\n");
    // Only the real parts are pinned, at the matched 50 ohm; the imaginary parts just have to
    // follow their labels.
    EXPECT_NE(run.out.find("Re(Zitot) = 5.00E+01\nIm(Zitot) = "), std::string::npos);
    EXPECT_NE(run.out.find("Re(Zotot) = 5.00E+01\nIm(Zotot) = "), std::string::npos);
}

// The bare test values have K below 1, so the conjugate match is refused and the run exits with 1.
TEST(AdattaCli, RefusedMatchPrintsOnlyItsMessageAndExitsWithOne) {
    const CliRun run = RunCli({"--test-values"});
    EXPECT_EQ(run.status, 1);
    // rfind with start position 0 can only match at index 0, so this is a starts-with check on the
    // first line.
    EXPECT_EQ(run.out.rfind("messaggio: Con questi valori non esiste adattamento coniugato", 0), 0U);
    // The message, then why: no value box.
    EXPECT_EQ(run.out.substr(run.out.find('\n') + 1), "K = 0.9500\nmu = 0.9769\nMSG = 18.13 dB\n");
}

// RunCli quotes every argument, so an empty string reaches the program as an empty field and is
// refused as missing, not skipped.
TEST(AdattaCli, FieldTextsAreTakenAsTyped) {
    const CliRun empty = RunCli({"--s11-mod", ""});
    EXPECT_EQ(empty.status, 1);
    EXPECT_EQ(empty.out, "messaggio: Hai dimenticato di scrivere il modulo di S11\n");

    // A value starting with a minus sign, given as its own argument, is still read as the value of
    // --s22-phase; --zos=60 checks the attached form. Rf typed as 5 is shown as 5.00E+00.
    const CliRun negative = RunCli({"--rf", "5", "--s22-phase", "-19.2", "--zos=60"});
    EXPECT_EQ(negative.status, 0);
    EXPECT_NE(negative.out.find("Rf = 5.00E+00\n"), std::string::npos);
}

// labels holds the shown text of each of the 12 boxes, and values holds the same boxes as numbers
// under descriptive keys.
TEST(AdattaCli, JsonHoldsTheMatchTheLabelsAndTheWholeRecord) {
    const CliRun run = RunCli({"--test-values", "--rf", "5", "--json"});
    ASSERT_EQ(run.status, 0);
    const nlohmann::json document = nlohmann::json::parse(run.out);

    EXPECT_TRUE(document.at("messages").empty());
    EXPECT_TRUE(document.at("accepted").get<bool>());
    EXPECT_EQ(document.at("labels").at("Label28"), "5.00E+00");
    EXPECT_EQ(document.at("labels").size(), 12U);
    // The boxes again by what they hold, as numbers: the typed Rf, the matched 50 ohm, the line's length.
    const nlohmann::json& values = document.at("values");
    EXPECT_EQ(values.size(), 12U);
    EXPECT_EQ(values.at("RfKohm"), 5.0);
    EXPECT_EQ(values.at("ZitotReOhm"), 50.0);
    // Exact equality with the label parsed back by stod only holds if the number in values is the
    // shown one, rounded to the label's digits.
    EXPECT_EQ(values.at("LsInMm").get<double>(), std::stod(document.at("labels").at("Label1").get<std::string>()));
    EXPECT_GT(document.at("match").at("PoPi").get<double>(), 0.0);
    const nlohmann::json& record = document.at("record");
    // Rf of 5 kohm gives Yf = 1/5000 S = 0.0002, with zero imaginary part, stored as a [real,
    // imaginary] pair.
    EXPECT_EQ(record.at("Yf"), nlohmann::json::array({0.0002, 0.0}));
    EXPECT_EQ(record.at("Smag").size(), 4U);
    EXPECT_EQ(record.at("matchRound"), 100001);
    EXPECT_NEAR(record.at("Zitot").at(0).get<double>(), 50.0, 1e-9);
    // The verification has since replaced Yin; the match object keeps the match's own.
    EXPECT_EQ(document.at("match").at("PoPi"), record.at("PoPi"));
    // fieldError is present in the record even when no field was refused.
    EXPECT_TRUE(record.contains("fieldError"));
}

// 1e-311 is below the smallest normal double, about 2.2e-308. The match is still accepted, but the
// design stops with an overflow message as the second message. Its boxes come out empty as labels
// and null as values.
TEST(AdattaCli, JsonReportsAStoppedDesignWithExitOne) {
    const CliRun run = RunCli({"--kvs", "1e-311", "--json"});
    ASSERT_EQ(run.status, 1);
    const nlohmann::json document = nlohmann::json::parse(run.out);
    EXPECT_TRUE(document.at("accepted").get<bool>());
    ASSERT_EQ(document.at("messages").size(), 2U);
    EXPECT_NE(document.at("messages").at(1).get<std::string>().find("overflow"), std::string::npos);
    EXPECT_EQ(document.at("labels").at("Label1"), "");
    EXPECT_TRUE(document.at("values").at("LsInMm").is_null());
}

// The design is shown whole; only its verification fails, by a fault or by contradicting it.
TEST(AdattaCli, VerificationAloneFailingExitsWithOne) {
    // Both inputs give a full design, seen by "Ls in = " in the text, yet exit with 1 because the
    // verification step fails.
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--zos", "1e-300"}, std::vector<std::string>{"--ro", "1e18"}}) {
        const CliRun run = RunCli(arguments);
        EXPECT_EQ(run.status, 1) << arguments[0];
        EXPECT_NE(run.out.find("Ls in = "), std::string::npos) << arguments[0];
    }
    // With Ro at 1e18 the verification runs but disagrees with the design, so its own message
    // names Zitot.
    EXPECT_NE(RunCli({"--ro", "1e18"}).out.find("messaggio: La verifica non conferma il progetto: Zitot = "),
              std::string::npos);
}

// A negative frequency parses as a number but is out of range; the output is exactly that one
// message, with no boxes.
TEST(AdattaCli, ImpossibleValueIsRefusedWithExitOne) {
    const CliRun run = RunCli({"--f=-1"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out,
              "messaggio: Valore non ammesso per il valore della frequenza f in MHz: deve essere maggiore di zero.\n");
}

// One option and what it must store: key is the record field, index the slot in an array field or
// -1 for a scalar, expected the stored number.
struct OptionCase {
    const char* option;
    const char* value;
    const char* key;
    int index;  // in an array, or -1
    double expected;
};

// Each option's text reaches its own record field and no other.
TEST(AdattaCli, EveryFieldOptionLandsInItsRecordField) {
    // Phases are typed in degrees and stored in radians. This 15-digit pi is off by about 1e-15
    // relative, well inside the 1e-12 tolerance used below.
    constexpr double kDegree = 3.14159265358979 / 180;
    // The S arrays are indexed S11 at 0, S12 at 1, S21 at 2 and S22 at 3. Rf of 4 kohm is stored
    // as Yf = 1/4000 S = 0.00025.
    const OptionCase cases[] = {
        {"--s11-mod", "0.11", "Smag", 0, 0.11},
        {"--s11-phase", "-11", "Sphase", 0, -11 * kDegree},
        {"--s21-mod", "5.21", "Smag", 2, 5.21},
        {"--s21-phase", "21", "Sphase", 2, 21 * kDegree},
        {"--s12-mod", "0.012", "Smag", 1, 0.012},
        {"--s12-phase", "12", "Sphase", 1, 12 * kDegree},
        {"--s22-mod", "0.22", "Smag", 3, 0.22},
        {"--s22-phase", "-22", "Sphase", 3, -22 * kDegree},
        {"--ro", "51", "Ro", -1, 51},
        {"--re", "52", "RE", -1, 52},
        {"--rl", "53", "RL", -1, 53},
        {"--f", "540", "fMHz", -1, 540},
        {"--zos", "55", "Zos", -1, 55},
        {"--kvs", "0.56", "kvs", -1, 0.56},
        {"--kva", "0.57", "kva", -1, 0.57},
        {"--rf", "4", "Yf", 0, 0.00025},
    };
    // The record from a run with no field options is the baseline that the unchanged fields are
    // compared to.
    const nlohmann::json initial = nlohmann::json::parse(RunCli({"--json"}).out).at("record");
    for (const OptionCase& c : cases) {
        const nlohmann::json record =
            nlohmann::json::parse(RunCli({std::string(c.option) + "=" + c.value, "--json"}).out).at("record");
        const nlohmann::json& field = c.index < 0 ? record.at(c.key) : record.at(c.key).at(c.index);
        // The tolerance is relative to the expected value, and no case expects zero, so it is
        // never zero.
        EXPECT_NEAR(field.get<double>(), c.expected, 1e-12 * std::abs(c.expected)) << c.option;
        // Every other field must equal the baseline, which catches an option wired into the wrong
        // field. Other slots of the same array field are not compared.
        for (const char* other : {"Smag", "Sphase", "Ro", "RE", "RL", "fMHz", "Zos", "kvs", "kva", "Yf"}) {
            if (std::string(other) != c.key) {
                EXPECT_EQ(record.at(other), initial.at(other)) << c.option << " changed " << other;
            }
        }
    }
}

// Collects the keys in the order the object holds them. With ordered_json that is the order of the
// parsed text, so comparisons check order as well as names.
std::vector<std::string> Keys(const nlohmann::ordered_json& object) {
    std::vector<std::string> keys;
    for (const auto& item : object.items()) {
        keys.push_back(item.key());
    }
    return keys;
}

// ordered_json keeps the document's key order, whereas plain nlohmann::json stores objects sorted
// by key, so only this parse can check the order.
TEST(AdattaCli, JsonKeysAreExactlyTheRecordsFields) {
    const nlohmann::ordered_json document = nlohmann::ordered_json::parse(RunCli({"--json"}).out);
    EXPECT_EQ(Keys(document),
              (std::vector<std::string>{"messages", "accepted", "labels", "values", "match", "stability",
                                        "rfSuggestion", "microstrip", "networks", "record"}));
    EXPECT_EQ(Keys(document.at("match")),
              (std::vector<std::string>{"Yin", "Yo", "Zi", "Zo", "ZiCheck", "ZoCheck", "Av", "PoPi"}));
    EXPECT_EQ(Keys(document.at("record")), (std::vector<std::string>{"Smag",        "Sphase",     "RE",
                                                                     "RL",          "Ro",         "fMHz",
                                                                     "feedback",    "Rf",         "Lf",
                                                                     "Cf",          "Yf",         "S11",
                                                                     "S12",         "S21",        "S22",
                                                                     "deltaS",      "denS",       "Y11",
                                                                     "Y12",         "Y21",        "Y22",
                                                                     "Yin",         "Yo",         "Zi",
                                                                     "Zo",          "YinCheck",   "YoCheck",
                                                                     "ZiCheck",     "ZoCheck",    "matchRound",
                                                                     "Av",          "PoPi",       "Zos",
                                                                     "kvs",         "kva",        "RfShown",
                                                                     "Zoin",        "Zoout",      "lambdaQuarter",
                                                                     "beta",        "stubInArg",  "stubOutArg",
                                                                     "LsIn",        "LsOut",      "YLoadSeen",
                                                                     "YSourceSeen", "Zitot",      "Zotot",
                                                                     "fieldText",   "msgMissing", "msgInvalid",
                                                                     "fieldError"}));
}

// The byte 0xff alone is not valid UTF-8, and the field is refused with exit 1. accept returns
// true only if the whole output still parses as JSON.
TEST(AdattaCli, JsonSurvivesTextThatIsNotUtf8) {
    const CliRun run = RunCli({"--s11-mod", "\xff", "--json"});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(nlohmann::json::accept(run.out));
}

// An unknown option and an option missing its value are both usage errors with exit 2.
TEST(AdattaCli, WrongUsageExitsWithTwoAndHelpWithZero) {
    EXPECT_EQ(RunCli({"--no-such-option"}).status, 2);
    EXPECT_EQ(RunCli({"--s11-mod"}).status, 2);

    const CliRun help = RunCli({"--help"});
    // Help exits with 0 and must name each option in the list on standard output.
    EXPECT_EQ(help.status, 0);
    for (const char* option : {"--s11-mod", "--ro", "--f", "--rf", "--zos", "--kva", "--test-values", "--json"}) {
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
    }
}

// Lf or Cf without Rf, or both together with Rf, is a usage error with exit 2.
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
    const adatta::rf::TwoPort s{std::polar(0.14, -142.2 * kDegree), std::polar(0.07, 76.3 * kDegree),
                                std::polar(4.55, 78.0 * kDegree), std::polar(0.66, -31.0 * kDegree)};
    // Angular frequency at 1000 MHz, 2π·1e9 rad/s, about 6.283e9.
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
        EXPECT_EQ(record.at("Rf"), 5.0);
        // Lf and Cf are kept in the units they were typed in, uH and pF.
        EXPECT_EQ(record.at(std::string(r.option) == "--lf" ? "Lf" : "Cf"), std::stod(r.value));
        // The Rf box still shows the resistor alone, not the series element.
        EXPECT_EQ(document.at("labels").at("Label28"), "5.00E+00");
        const Cx yf{record.at("Yf").at(0).get<double>(), record.at("Yf").at(1).get<double>()};
        EXPECT_NEAR(std::abs(yf - r.yf), 0.0, std::abs(r.yf) * 1e-12) << r.option;

        // An independent expectation: the test S parameters go to Y by SByCayley's inverse, Yf is
        // added, and the result goes back to S at 50 ohm before Analyze. Both gammaMS and MAG must
        // exist for a comparison.
        const auto figures = adatta::stability::Analyze(
            *adatta::rf::SByCayley(adatta::rf::WithFeedback(*adatta::rf::YByCayley(s), r.yf), 50));
        ASSERT_TRUE(figures.gammaMS && figures.MAG) << r.option;
        // Zi is the conjugate of the impedance of the source reflection, with Z = 50(1 + Γ)/(1 −
        // Γ).
        const Cx zi = std::conj(50.0 * (1.0 + *figures.gammaMS) / (1.0 - *figures.gammaMS));
        const Cx shownZi{document.at("match").at("Zi").at(0).get<double>(),
                         document.at("match").at("Zi").at(1).get<double>()};
        EXPECT_NEAR(std::abs(shownZi - zi), 0.0, std::abs(zi) * 1e-6) << r.option;
        // PoPi is compared with MAG as a plain power ratio, not in dB.
        EXPECT_NEAR(document.at("match").at("PoPi").get<double>(), *figures.MAG, *figures.MAG * 1e-6) << r.option;

        // The text output names the series element in its typed units, after Rf in kohm.
        const CliRun text = RunCli({"--test-values", "--rf", "5", r.option, r.value});
        EXPECT_NE(text.out.find(r.element), std::string::npos) << text.out;
    }

    // The inductor of the suggestion is too much at this frequency.
    const CliRun refused = RunCli({"--test-values", "--rf", "5", "--lf", "10"});
    // 10 uH at 1000 MHz is a reactance of about 62,800 ohm, and with it no conjugate match exists.
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.out.rfind("messaggio: Con questi valori non esiste adattamento coniugato", 0), 0U);
}

}  // namespace

namespace {

// The device with its feedback, for the test values with Rf = 1.1 kohm, and the suggestion for them;
// the check values of the shared RF notes.
TEST(AdattaCliStability, JsonExplainsTheMatchAndSuggestsRf) {
    // The run uses the test values with Rf of 1.1 kohm, the value the suggestion gives, so its
    // stability figures match the suggestion's below.
    const CliRun run = RunCli({"--test-values", "--rf", "1.1", "--json"});
    const nlohmann::json document = nlohmann::json::parse(run.out);
    const nlohmann::json& s = document.at("stability");
    // The tolerances are half a unit in the last digit of each check value.
    EXPECT_NEAR(s.at("mu").get<double>(), 1.050, 5e-4);
    EXPECT_NEAR(s.at("muPrime").get<double>(), 1.119, 5e-4);
    EXPECT_NEAR(s.at("MAGdB").get<double>(), 15.83, 5e-3);
    EXPECT_TRUE(s.at("unconditionallyStable").get<bool>());
    // gammaMS is a [real, imaginary] pair.
    EXPECT_EQ(s.at("gammaMS").size(), 2U);
    const nlohmann::json& rf = document.at("rfSuggestion");
    EXPECT_FALSE(rf.at("stableWithoutFeedback").get<bool>());
    // The suggested Rf is exactly 1.1 kohm, compared with no tolerance.
    EXPECT_EQ(rf.at("RfKohm").get<double>(), 1.1);
    EXPECT_NEAR(rf.at("mu").get<double>(), 1.050, 5e-4);
    EXPECT_NEAR(rf.at("MAGdB").get<double>(), 15.83, 5e-3);
    // The stable ranges are [low, high] pairs in kohm. The lower end of the first range is not
    // checked.
    const nlohmann::json& ranges = rf.at("stableRangesKohm");
    ASSERT_EQ(ranges.size(), 2U);
    EXPECT_NEAR(ranges[0][1].get<double>(), 0.01440, 5e-6);
    EXPECT_NEAR(ranges[1][0].get<double>(), 0.4957, 5e-5);
    EXPECT_NEAR(ranges[1][1].get<double>(), 6.084, 5e-4);

    // Bare, the test values have no MAG and no matched reflections, and still get the suggestion.
    const nlohmann::json bare = nlohmann::json::parse(RunCli({"--test-values", "--json"}).out);
    // With K below 1 there is no MAG and no matched load reflection, but the MSG of 18.13 dB is
    // still given.
    EXPECT_TRUE(bare.at("stability").at("MAGdB").is_null());
    EXPECT_TRUE(bare.at("stability").at("gammaML").is_null());
    EXPECT_NEAR(bare.at("stability").at("MSGdB").get<double>(), 18.13, 5e-3);
    EXPECT_EQ(bare.at("rfSuggestion").at("RfKohm").get<double>(), 1.1);

    // The defaults need no feedback: no value suggested.
    const nlohmann::json defaults = nlohmann::json::parse(RunCli({"--json"}).out);
    // When the device is stable without feedback, RfKohm and its mu are null, yet one stable range
    // is still listed. Only its lower end, 0.963 kohm, is checked.
    const nlohmann::json& none = defaults.at("rfSuggestion");
    EXPECT_TRUE(none.at("stableWithoutFeedback").get<bool>());
    EXPECT_TRUE(none.at("RfKohm").is_null());
    EXPECT_TRUE(none.at("mu").is_null());
    ASSERT_EQ(none.at("stableRangesKohm").size(), 1U);
    EXPECT_NEAR(none.at("stableRangesKohm")[0][0].get<double>(), 0.963, 1e-3);
}

TEST(AdattaCliStability, JsonAgreesWithTheSharedCheckValues) {
    // BFR520 at 2 GHz (the worked example) and BFU520 at 2 GHz, read by hand from the shared
    // BFU520_05V0_010mA_NF_SP.s2p (scikit-rf's examples, BSD-3-Clause; NXP measurement data).
    const nlohmann::json bfr =
        nlohmann::json::parse(RunCli({"--s11-mod", "0.118", "--s11-phase", "176.8", "--s21-mod", "2.503", "--s21-phase",
                                      "66.4", "--s12-mod", "0.207", "--s12-phase", "68.3", "--s22-mod", "0.365",
                                      "--s22-phase=-35.2", "--f", "2000", "--json"})
                                  .out)
            .at("stability");
    // deltaMag is |Δ| = |S11·S22 − S12·S21|. gammaMS[0] and gammaML[1] are real and imaginary
    // parts.
    EXPECT_NEAR(bfr.at("K").get<double>(), 1.0411, 5e-5);
    EXPECT_NEAR(bfr.at("deltaMag").get<double>(), 0.4754, 5e-5);
    EXPECT_NEAR(bfr.at("MAGdB").get<double>(), 9.584, 5e-4);
    EXPECT_NEAR(bfr.at("gammaMS")[0].get<double>(), -0.60384, 5e-5);
    EXPECT_NEAR(bfr.at("gammaML")[1].get<double>(), 0.41635, 5e-5);
    const nlohmann::json& load = bfr.at("loadCircle");
    EXPECT_NEAR(load.at("center")[0].get<double>(), -3.659, 5e-4);
    EXPECT_NEAR(load.at("center")[1].get<double>(), -2.678, 5e-4);
    EXPECT_NEAR(load.at("radius").get<double>(), 5.585, 5e-4);
    // stableInside tells which side of the load stability circle is stable.
    EXPECT_TRUE(load.at("stableInside").get<bool>());

    const nlohmann::json bfu =
        nlohmann::json::parse(RunCli({"--s11-mod", "0.46792", "--s11-phase", "162.95", "--s21-mod", "3.9265",
                                      "--s21-phase", "63.61", "--s12-mod", "0.086333", "--s12-phase", "52.11",
                                      "--s22-mod", "0.34252", "--s22-phase=-69.29", "--f", "2000", "--json"})
                                  .out)
            .at("stability");
    EXPECT_NEAR(bfu.at("K").get<double>(), 1.0378, 5e-5);
    EXPECT_NEAR(bfu.at("MAGdB").get<double>(), 15.387, 5e-4);

    // |S22| = |Δ|: the load boundary is a straight line, and S12 = 0 leaves MSG null.
    const nlohmann::json line =
        nlohmann::json::parse(RunCli({"--s11-mod", "0", "--s12-mod", "0.5", "--s12-phase", "0", "--s21-mod", "1",
                                      "--s21-phase", "0", "--s22-mod", "0.5", "--s22-phase", "0", "--json"})
                                  .out);
    // Here Δ = 0·0.5 − 0.5·1 = −0.5, so |Δ| = |S22| = 0.5. The circle's denominator |S22|² − |Δ|²
    // is then zero, so center and radius are null.
    EXPECT_TRUE(line.at("stability").at("loadCircle").at("center").is_null());
    EXPECT_TRUE(line.at("stability").at("loadCircle").at("radius").is_null());
    // S12 = 0 with the initial values: K is infinite (null, and said so), and MAG is GTU,max =
    // 6.02²/((1 − 0.06²)(1 − 0.57²)) = 17.3139 dB, in the JSON and in the text.
    const nlohmann::json unilateral = nlohmann::json::parse(RunCli({"--s12-mod", "0", "--json"}).out);
    EXPECT_TRUE(unilateral.at("stability").at("MSGdB").is_null());
    EXPECT_TRUE(unilateral.at("stability").at("K").is_null());
    EXPECT_TRUE(unilateral.at("stability").at("unilateral").get<bool>());
    // The 1e-12 tolerance pins the unilateral gain to its closed form.
    EXPECT_NEAR(unilateral.at("stability").at("MAGdB").get<double>(), 17.313911556623598, 1e-12);
    // The unilateral key appears only when S12 is zero; the bilateral case does not carry it.
    EXPECT_FALSE(bfr.contains("unilateral"));
    const std::string text = RunCli({"--s12-mod", "0"}).out;
    // In text, the infinite K is written as the ∞ sign.
    EXPECT_NE(text.find("K = ∞\nmu = 1.7544\nMAG = 17.31 dB\n"), std::string::npos) << text;

    // A field that is no number: no stability at all.
    EXPECT_FALSE(nlohmann::json::parse(RunCli({"--f", "x", "--json"}).out).contains("stability"));
}

}  // namespace
