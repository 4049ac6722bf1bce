/*
 * Checks how --lang picks the language of adatta-cli's output. Refusals must read the same first
 * line in English while the Italian run keeps its "messaggio: " prefix. Italian must stay the
 * default under an English locale. English text output must contain none of the listed Italian
 * words, and the JSON, compared through CollectKeys, must keep the same key paths in both
 * languages.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "CliRun.h"

namespace {

using adatta::test::CliRun;
using adatta::test::RunCli;

// The key paths of a JSON document, values left out.
void CollectKeys(const nlohmann::json& value, const std::string& path, std::vector<std::string>& keys) {
    if (value.is_object()) {
        for (const auto& [key, inner] : value.items()) {
            std::string inside = path;
            inside += '/';
            inside += key;
            keys.push_back(inside);
            CollectKeys(inner, inside, keys);
        }
    } else if (value.is_array()) {
        for (std::size_t i = 0; i < value.size(); ++i) {
            CollectKeys(value[i], path + "/" + std::to_string(i), keys);
        }
    }
}

// The status is expected from both the Italian and the English run. The English text is compared
// only against the first line of output.
struct LanguageCase {
    const char* name;
    std::vector<std::string> arguments;
    int status;
    const char* english;  // the whole first line in English
};

// A refused match and a refused option value, each read in English with the same exit status.
TEST(AdattaCliLanguage, EnglishMessagesForRefusals) {
    for (const LanguageCase& c : std::vector<LanguageCase>{
             {"refused match",
              {"--test-values"},
              1,
              "message: With these values there is no conjugate match at both input and output. Try one of the "
              "options: Rf ; Rf-Lf ; Rf-Cf. Try giving Rf a value, e.g. Rf = 5 kohm, or Rf = 5 kohm and Lf = 10 uH. "
              "The results are not reliable and the program stops"},
             {"bad value",
              {"--rf=5", "--kvs=1.5"},
              1,
              "message: Value not allowed for kvs: must lie between 0 (excluded) and 1."},
             {"bad character",
              {"--f=5OO"},
              1,
              "message: Invalid input for the frequency f in MHz. You can only write rational numbers with a point as "
              "the decimal separator, also in exponential form. E.g.: 1.23 , 1E-5 , 5E3"},
             {"empty field", {"--s11-mod="}, 1, "message: You forgot to enter the magnitude of S11"},
         }) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> arguments = c.arguments;
        const CliRun italian = RunCli(arguments);
        // --lang en goes in front of the case's own options, and the Italian run above used them
        // unchanged.
        arguments.insert(arguments.begin(), {"--lang", "en"});
        const CliRun english = RunCli(arguments);
        EXPECT_EQ(english.status, c.status);
        EXPECT_EQ(italian.status, c.status);
        // find gives npos when there is no newline, and then substr keeps the whole output.
        EXPECT_EQ(english.out.substr(0, english.out.find('\n')), c.english);
        // The Italian run is checked only for its prefix, so its wording can change without
        // breaking this test.
        EXPECT_EQ(italian.out.rfind("messaggio: ", 0), 0U);
    }
}

// Scripts must not change with the machine's locale: Italian unless --lang en, and --lang it is the default.
TEST(AdattaCliLanguage, ItalianWhateverTheLocale) {
    const std::vector<std::string> arguments{"--rf", "5", "--sweep", "400:600:5", "--match-in", "pi"};
    const CliRun plain = RunCli(arguments);
    std::vector<std::string> it = arguments;
    it.insert(it.end(), {"--lang", "it"});
    EXPECT_EQ(RunCli(it).out, plain.out);
    // The command goes through the shell with every locale variable set to English. Its output
    // must still equal the plain Italian run.
    const CliRun withLocale =
        adatta::test::RunCommand("LANG=en_US.UTF-8 LC_ALL=en_US.UTF-8 LC_MESSAGES=en_US.UTF-8 '" ADATTA_CLI_PATH
                                 "' --rf 5 --sweep 400:600:5 --match-in pi");
    EXPECT_EQ(withLocale.out, plain.out);
    // Only the lowercase names are accepted; "fr" and "EN" are usage errors with status 2.
    EXPECT_EQ(RunCli({"--lang", "fr"}).status, 2);
    EXPECT_EQ(RunCli({"--lang", "EN"}).status, 2);
}

// Every part of the text output in English: no Italian word left in it. JSON keeps every key and translates
// only the messages.
TEST(AdattaCliLanguage, WholeOutputInEnglishWithTheSameJsonKeys) {
    // The noise data, the pi network, the sweep built from the networks and the noise goal bring
    // as many output sections as possible into the English text.
    const std::vector<std::string> arguments{"--rf",       "5",     "--sweep", "400:600:5", "--match-in", "pi",
                                             "--nfmin",    "1",     "--gopt",  "0.3:40",    "--rn",       "10",
                                             "--sweep-as", "built", "--goal",  "noise"};
    std::vector<std::string> english = arguments;
    english.insert(english.end(), {"--lang", "en"});
    const CliRun run = RunCli(english);
    ASSERT_FALSE(run.out.empty());
    // The spaces around the short words keep them from matching inside longer words.
    for (const char* word : {"messaggio", "reazione", "rete ", "esatto", "progetto", "realizzato", "gradi", "rumore",
                             "stabile", "oscillare", "Risposta", "banda", "ondulazione", "piattezza", "Microstriscia",
                             "costanti", " della ", " non "}) {
        EXPECT_EQ(run.out.find(word), std::string::npos) << word << " in\n" << run.out;
    }

    std::vector<std::string> json = arguments;
    json.emplace_back("--json");
    const nlohmann::json italianDocument = nlohmann::json::parse(RunCli(json).out);
    json.insert(json.end(), {"--lang", "en"});
    const nlohmann::json englishDocument = nlohmann::json::parse(RunCli(json).out);
    std::vector<std::string> italianKeys;
    std::vector<std::string> englishKeys;
    CollectKeys(italianDocument, "", italianKeys);
    CollectKeys(englishDocument, "", englishKeys);
    EXPECT_EQ(englishKeys, italianKeys);

    // A refusal in JSON holds only the translated message, without the "message: " prefix that the
    // text output adds.
    const nlohmann::json refused = nlohmann::json::parse(RunCli({"--lang", "en", "--json", "--s11-mod="}).out);
    EXPECT_EQ(refused["messages"], nlohmann::json::array({"You forgot to enter the magnitude of S11"}));
}

}  // namespace
