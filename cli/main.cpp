// adatta-cli: the match and design commands on values given as options, for scripts and for tests
// that need no display.
#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "cli/FileOptions.h"
#include "cli/RecordJson.h"
#include "commands/Commands.h"
#include "commands/MemoryViews.h"
#include "commands/Session.h"

namespace {

using namespace adatta;

enum class Window { Input, Results };

struct FieldOption {
    const char* name;
    const char* field;
    Window window;
    const char* help;
};

const FieldOption kFieldOptions[] = {
    {"--s11-mod", "Text1", Window::Input, "Magnitude of S11"},
    {"--s11-phase", "Text2", Window::Input, "Phase of S11, degrees"},
    {"--s21-mod", "Text3", Window::Input, "Magnitude of S21"},
    {"--s21-phase", "Text4", Window::Input, "Phase of S21, degrees"},
    {"--s12-mod", "Text5", Window::Input, "Magnitude of S12"},
    {"--s12-phase", "Text6", Window::Input, "Phase of S12, degrees"},
    {"--s22-mod", "Text7", Window::Input, "Magnitude of S22"},
    {"--s22-phase", "Text8", Window::Input, "Phase of S22, degrees"},
    {"--ro", "Text9", Window::Input, "Reference resistance Ro of the S-parameters, ohm"},
    {"--re", "Text10", Window::Input, "Generator resistance RE, ohm"},
    {"--rl", "Text12", Window::Input, "Load resistance RL, ohm"},
    {"--f", "Text14", Window::Input, "Working frequency, MHz"},
    {"--zos", "Text13", Window::Results, "Characteristic impedance of the stubs Zos, ohm"},
    {"--kvs", "Text15", Window::Results, "Velocity factor of the stub lines"},
    {"--kva", "Text16", Window::Results, "Velocity factor of the quarter-wave transformer lines"},
};

struct Outcome {
    std::vector<std::string> messages;
    bool accepted = false;
    DesignState afterMatch;
    DesignState record;
    const MemoryResultsView* results = nullptr;
    bool designed = false;  // the network design reached the value boxes
    bool verified = false;  // and so did the verification
};

void PrintText(const Outcome& outcome) {
    for (const std::string& message : outcome.messages) {
        std::cout << "messaggio: " << message << '\n';
    }
    if (outcome.designed) {
        // A box left empty by a fault is not printed.
        for (const ValueBox& box : kValueBoxes) {
            if (const std::string& caption = outcome.results->Caption(box.label); !caption.empty()) {
                std::cout << box.name << " = " << caption << '\n';
            }
        }
    }
}

void PrintJson(const Outcome& outcome, const cli::FileOptions& files) {
    nlohmann::ordered_json labels = nlohmann::ordered_json::object();
    if (outcome.results != nullptr) {
        for (const ValueBox& box : kValueBoxes) {
            labels[std::string(box.label)] = outcome.results->Caption(box.label);
        }
    }
    nlohmann::ordered_json document{
        {"messages", outcome.messages},
        {"accepted", outcome.accepted},
        {"labels", labels},
        {"match", cli::MatchToJson(outcome.afterMatch)},
        {"record", cli::RecordToJson(outcome.record)},
    };
    files.AddToJson(document);
    // Field texts come from the command line as bytes; invalid UTF-8 must not stop the output.
    std::cout << document.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
}

void Print(const Outcome& outcome, const cli::FileOptions& files, bool json) {
    if (json) {
        PrintJson(outcome, files);
    } else {
        PrintText(outcome);
    }
}

int Run(int argc, char** argv) {
    CLI::App app{
        "Adatta on the command line: finds the simultaneous conjugate match of a BJT with optional "
        "feedback resistor, designs the stub and quarter-wave matching networks and verifies them. "
        "Each value is taken as text, exactly as it would be typed in the program's windows; "
        "messages are in Italian.",
        "adatta-cli"};
    app.footer(
        "Exit status: 0 when the design and its verification completed, 1 when a message refused or "
        "stopped the work, 2 for wrong usage.\n"
        "A value that starts with '-' and is not a plain number is given as --option=VALUE.");

    const MemoryInputView initialInput;
    std::vector<std::string> unused;
    const MemoryResultsView initialResults(unused);

    std::vector<std::string> values(std::size(kFieldOptions));
    std::vector<CLI::Option*> options;
    for (std::size_t i = 0; i < std::size(kFieldOptions); ++i) {
        const FieldOption& spec = kFieldOptions[i];
        const std::string initial =
            spec.window == Window::Input ? initialInput.FieldText(spec.field) : initialResults.FieldText(spec.field);
        options.push_back(app.add_option(spec.name, values[i], spec.help)
                              ->type_name("TEXT")
                              ->default_str(initial)
                              ->group(spec.window == Window::Input ? "Input window" : "Results window"));
    }
    std::string rf;
    CLI::Option* rfOption =
        app.add_option("--rf", rf,
                       "Feedback resistor Rf between transistor input and output, kilo-ohm; selects the "
                       "feedback option. Without it there is no feedback resistor.")
            ->type_name("TEXT")
            ->group("Input window");
    bool testValues = false;
    app.add_flag("--test-values", testValues,
                 "Fill in the input window's test S-parameters and frequency first; the other options then "
                 "apply on top of them");
    bool json = false;
    app.add_flag("--json", json,
                 "Write one JSON object: messages, accepted, labels (value box -> caption), match (the "
                 "record right after the match) and record (every field at the end)");

    cli::FileOptions files;
    files.Add(app);

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e) == 0 ? 0 : 2;
    }

    Session session;
    MemoryInputView input;
    const bool filesUsable = files.ApplyToInput(input);
    if (testValues) {
        input.FillTestValues();
    }
    for (std::size_t i = 0; i < std::size(kFieldOptions); ++i) {
        if (kFieldOptions[i].window == Window::Input && options[i]->count() > 0) {
            input.SetFieldText(kFieldOptions[i].field, values[i]);
        }
    }
    if (rfOption->count() > 0) {
        input.SelectOption("Option1");
        input.SetFieldText("Text11", rf);
    }

    Outcome outcome;
    if (!filesUsable) {
        outcome.messages = input.Messages();
        Print(outcome, files, json);
        return 1;
    }
    MatchCommand(session, input);
    outcome.accepted = session.lastMatchAccepted;
    outcome.afterMatch = session.record;

    if (MemoryResultsView* results = input.ResultsWindow()) {
        files.ApplyToResults(*results);
        for (std::size_t i = 0; i < std::size(kFieldOptions); ++i) {
            if (kFieldOptions[i].window == Window::Results && options[i]->count() > 0) {
                results->SetFieldText(kFieldOptions[i].field, values[i]);
            }
        }
        DesignCommand(session, *results);
        // The window is fresh: a filled box can only come from this press.
        outcome.designed = results->IsVisible("Label28");
        outcome.verified = !results->Caption("Label10").empty();
        outcome.results = results;
    }
    const bool saved = files.Save(input, input.ResultsWindow());
    outcome.messages = input.Messages();
    outcome.record = session.record;

    Print(outcome, files, json);
    return outcome.verified && saved ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return Run(argc, argv);
    } catch (const std::exception& e) {
        // A fault of the program itself, never of the values given: say so rather than abort.
        std::cerr << "adatta-cli: " << e.what() << '\n';
        return 1;
    }
}
