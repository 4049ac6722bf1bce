#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "commands/BoardCommand.h"
#include "commands/Catalogue.h"
#include "commands/Commands.h"
#include "commands/Controls.h"
#include "commands/DesignDocument.h"
#include "commands/Fields.h"
#include "commands/MemoryViews.h"
#include "commands/Messages.h"
#include "commands/NetworksReport.h"
#include "commands/StabilityReport.h"
#include "engine/ArithmeticFault.h"
#include "engine/Topology.h"
#include "engine/tests/support/InEnglish.h"

namespace adatta::testing {
namespace {

using catalogue::Language;

using test::InEnglish;

std::set<char> Placeholders(std::string_view text) {
    std::set<char> found;
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == '%' && text[i + 1] >= '1' && text[i + 1] <= '9') {
            found.insert(text[i + 1]);
        }
    }
    return found;
}

// A translator's slip the program would show: an empty English, a key written twice (one of the two
// Englishes never shows), or a value the English drops or invents.
TEST(Catalogue, EveryTextHasItsEnglishWithTheSameValues) {
    std::set<std::string_view> keys;
    for (const catalogue::Entry& entry : catalogue::Entries()) {
        SCOPED_TRACE(std::string(entry.italian));
        EXPECT_FALSE(entry.italian.empty());
        EXPECT_FALSE(entry.english.empty());
        EXPECT_TRUE(keys.insert(entry.italian).second) << "written twice";
        EXPECT_EQ(Placeholders(entry.english), Placeholders(entry.italian));
    }
}

TEST(Catalogue, ItalianIsTheKeyItselfAndEnglishItsTranslation) {
    EXPECT_EQ(catalogue::CurrentLanguage(), Language::Italian);
    EXPECT_EQ(catalogue::Tr(messages::kNoFeedback), "Yf non esiste! E' un circuito aperto!");
    EXPECT_EQ(messages::Invalid(messages::kSubjectRL),
              "Errore di inserimento dati per valore di RL. Puoi scrivere soltanto numeri razionali con il punto come "
              "separatore decimale, anche in forma esponenziale. Ad es: 1.23 , 1E-5 , 5E3");
    const InEnglish english;
    EXPECT_EQ(catalogue::Tr(messages::kNoFeedback), "Yf does not exist! It is an open circuit!");
    EXPECT_EQ(messages::NotAllowed(messages::kSubjectKvs, messages::kMustBeVelocityFactor),
              "Value not allowed for kvs: must lie between 0 (excluded) and 1.");
    // A text the catalogue lacks still shows, in Italian, and is remembered.
    EXPECT_EQ(catalogue::Tr("testo mai tradotto"), "testo mai tradotto");
    EXPECT_EQ(catalogue::Untranslated(), std::vector<std::string>{"testo mai tradotto"});
}

TEST(Catalogue, LanguageNamesAreTheTwoCodesOnly) {
    EXPECT_EQ(catalogue::ParseLanguage("it"), Language::Italian);
    EXPECT_EQ(catalogue::ParseLanguage("en"), Language::English);
    for (const char* name : {"", "EN", "en_US", "italiano", "de"}) {
        EXPECT_FALSE(catalogue::ParseLanguage(name).has_value()) << name;
    }
}

// Values are put in once: a path or a typed text holding "%1" is shown as it is, and a placeholder with no
// value stays visible rather than vanishing.
TEST(Catalogue, FillPutsEachValueInOnce) {
    EXPECT_EQ(catalogue::Fill(messages::kNotWrittenPattern, {"/tmp/%1%2.cir", "netlist SPICE"}),
              "Il file /tmp/%1%2.cir (netlist SPICE) non è stato scritto: manca un progetto completo e verificato.");
    EXPECT_EQ(catalogue::Fill("%1 e %2", {"a"}), "a e %2");
    const InEnglish english;
    EXPECT_EQ(messages::NotWrittenWithoutDesign("/tmp/%1.csv", "CSV della risposta"),
              "The file /tmp/%1.csv (response CSV) was not written: there is no complete, verified design.");
}

// Every refusal the commands can give for a typed value, every fault message, and the match's and design's
// fixed messages, looked up in English: none may be missing from the catalogue, and each must read
// differently from the Italian.
std::vector<std::string> ReachableMessages() {
    std::vector<std::string> shown;
    std::vector<const FieldSpec*> fields;
    fields.reserve(kInputFields.size() + kLineFields.size());
    for (const FieldSpec& field : kInputFields) {
        fields.push_back(&field);
    }
    for (const FieldSpec& field : kLineFields) {
        fields.push_back(&field);
    }
    for (const FieldSpec* field : fields) {
        for (const char* text : {"x", "1e999", "-1", "2"}) {
            if (std::string message = ReadFieldValue(*field, text).message; !message.empty()) {
                shown.push_back(std::move(message));
            }
        }
    }
    // Each input field left empty, under the option button that brings it in.
    for (const FieldSpec& field : kInputFields) {
        MemoryInputView input;
        DesignDocument document;
        if (!field.onlyWhen.empty()) {
            input.SelectOption(field.onlyWhen);
        }
        input.SetFieldText(field.control, "");
        MatchCommand(document, input);
        shown.insert(shown.end(), input.Messages().begin(), input.Messages().end());
    }
    for (const BoardTexts& board : {BoardTexts{.er = ""}, BoardTexts{.er = "0"}, BoardTexts{.hMm = "x"},
                                    BoardTexts{.hMm = "0"}, BoardTexts{.tUm = "2000"}, BoardTexts{.tand = "1"}}) {
        shown.push_back(ReadBoard(board).message);
    }
    for (const ArithmeticFault::Kind kind :
         {ArithmeticFault::Kind::DivisionByZero, ArithmeticFault::Kind::InvalidOperation,
          ArithmeticFault::Kind::Overflow}) {
        for (const char* procedure :
             {messages::kPhaseScope, "ConvertSToY", "FeedbackAdmittance.Rf", "FeedbackAdmittance.RfLf",
              "FeedbackAdmittance.RfCf", "SolveConjugateMatch", "ComputeMatchImpedances", messages::kConvergenceScope,
              "ComputePowerGain", "DesignMatchingNetworks", "VerifyDesign", "RealizeMicrostrip", "SomethingElse"}) {
            shown.push_back(messages::ArithmeticFaultMessage(ArithmeticFault(kind, procedure)));
        }
    }
    // No conjugate match; then the initial values designed without feedback.
    for (const bool converges : {false, true}) {
        MemoryInputView input;
        DesignDocument document;
        if (!converges) {
            input.SetFieldText(control::kS11Magnitude, "0.9");
            input.SetFieldText(control::kS21Magnitude, "9");
            input.SetFieldText(control::kS12Magnitude, "0.3");
        }
        MatchCommand(document, input);
        if (MemoryResultsView* results = input.ResultsWindow()) {
            DesignCommand(document, *results);  // its messages join the input window's
        }
        shown.insert(shown.end(), input.Messages().begin(), input.Messages().end());
    }
    return shown;
}

TEST(Catalogue, EveryReachableMessageHasItsEnglish) {
    EXPECT_FALSE(test::InBothLanguages(ReachableMessages, false).italian.empty());
}

// The texts the windows build from the commands' reports: every stability verdict, every suggestion, and the
// networks' report of every topology at both ports.
TEST(Catalogue, EveryReportTextHasItsEnglish) {
    const InEnglish english;
    std::vector<std::string> shown;
    stability::Figures figures;
    figures.unconditionallyStable = true;
    shown.push_back(StabilityVerdict(figures));
    figures.unconditionallyStable = false;
    shown.push_back(StabilityVerdict(figures));
    figures.K = 0.5;
    shown.push_back(StabilityVerdict(figures));
    figures.K = 1.5;
    figures.deltaMag = 1.2;
    shown.push_back(StabilityVerdict(figures));
    using stability::FeedbackVerdict;
    for (const FeedbackVerdict verdict :
         {FeedbackVerdict::kNotNeeded, FeedbackVerdict::kNotNeededSmallMargin, FeedbackVerdict::kSuggested,
          FeedbackVerdict::kNoMargin, FeedbackVerdict::kNoneWorks}) {
        stability::FeedbackSuggestion suggestion{
            .bareMu = 1.01, .stableRangesOhm = {{10.0, 2000.0}}, .verdict = verdict};
        if (verdict == FeedbackVerdict::kSuggested) {
            suggestion.suggested = stability::FeedbackPoint{.rfOhm = 1100.0, .mu = 1.05, .muPrime = 1.06, .MAG = 40.0};
        }
        shown.push_back(SuggestionText(suggestion));
    }

    DesignDocument document;
    MemoryInputView input;
    input.SelectOption("Option1");
    input.SetFieldText("Text11", "5");
    MatchCommand(document, input);
    ASSERT_NE(input.ResultsWindow(), nullptr);
    DesignCommand(document, *input.ResultsWindow());
    for (const std::string_view name : rf::TopologyNames()) {
        NetworkChoices choices;
        choices.inputTopology = choices.outputTopology = std::string(name);
        document.SetNetworks(choices);
        const std::optional<NetworksReport> report = ReportNetworks(document);
        ASSERT_TRUE(report) << name;
        shown.push_back(report->input.title + report->input.dcVerdict + report->gain + TopologyCaption(name));
    }
    EXPECT_EQ(catalogue::Untranslated(), std::vector<std::string>{});
    for (const std::string& text : shown) {
        for (const char* word : {" non ", "della", "Stabile", "instabile", "progetto", "continua", "Rete"}) {
            EXPECT_EQ(text.find(word), std::string::npos) << text;
        }
    }
}

}  // namespace
}  // namespace adatta::testing
