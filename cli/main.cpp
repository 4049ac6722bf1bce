// adatta-cli: the match and design commands on values given as options, for scripts and for tests
// that need no display.
#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <exception>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/RecordJson.h"
#include "commands/Commands.h"
#include "commands/Fields.h"
#include "commands/MemoryViews.h"
#include "commands/Session.h"

namespace {

using namespace adatta;

enum class Window { Input, Results };

struct FieldOption {
    const FieldSpec* field;
    Window window;
    std::string value;  // as given on the command line
    CLI::Option* option = nullptr;
};

int ControlNumber(std::string_view control) {
    return std::stoi(std::string(control.substr(control.find_first_of("0123456789"))));
}

// The help lists the fields always used by control number, then the results window's, then those an
// option button brings in.
std::vector<FieldOption> FieldOptions() {
    std::vector<FieldOption> options;
    for (const FieldSpec& field : kInputFields) {
        if (field.onlyWhen.empty()) {
            options.push_back({&field, Window::Input, {}});
        }
    }
    std::stable_sort(options.begin(), options.end(), [](const FieldOption& a, const FieldOption& b) {
        return ControlNumber(a.field->control) < ControlNumber(b.field->control);
    });
    for (const FieldSpec& field : kLineFields) {
        options.push_back({&field, Window::Results, {}});
    }
    for (const FieldSpec& field : kInputFields) {
        if (!field.onlyWhen.empty()) {
            options.push_back({&field, Window::Input, {}});
        }
    }
    return options;
}

struct Outcome {
    std::vector<std::string> messages;
    bool accepted = false;
    DesignState afterMatch;
    DesignState record;
    const MemoryResultsView* results = nullptr;
    bool designed = false;  // the network design reached the value boxes
    bool verified = false;  // and the verification confirmed it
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
        // What the Rf box's tooltip says in the window.
        if (const std::string element = outcome.results->ToolTip("Label28"); !element.empty()) {
            std::cout << "reazione: " << element << '\n';
        }
    }
}

void PrintJson(const Outcome& outcome) {
    nlohmann::ordered_json labels = nlohmann::ordered_json::object();
    if (outcome.results != nullptr) {
        for (const ValueBox& box : kValueBoxes) {
            labels[std::string(box.label)] = outcome.results->Caption(box.label);
        }
    }
    const nlohmann::ordered_json document{
        {"messages", outcome.messages},
        {"accepted", outcome.accepted},
        {"labels", labels},
        {"match", cli::MatchToJson(outcome.afterMatch)},
        {"record", cli::RecordToJson(outcome.record)},
    };
    // Field texts come from the command line as bytes; invalid UTF-8 must not stop the output.
    std::cout << document.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
}

// Registers each field's option; what is given lands in the row's value, which must not move after.
void AddFieldOptions(CLI::App& app, std::vector<FieldOption>& fields) {
    for (FieldOption& row : fields) {
        const FieldSpec& field = *row.field;
        row.option = app.add_option(std::string(field.option), row.value, std::string(field.help))
                         ->type_name("TEXT")
                         ->group(row.window == Window::Input ? "Input window" : "Results window");
        if (field.onlyWhen.empty()) {
            row.option->default_str(std::string(field.initial));
        }
    }
}

bool BroughtInBeside(const FieldSpec& base, std::string_view button) {
    return !button.empty() && std::find(base.alsoWhen.begin(), base.alsoWhen.end(), button) != base.alsoWhen.end();
}

// A field that only a further option button brings in (a series element) needs the field used under
// that button too (Rf), and excludes the other fields brought in beside it.
void LinkSeriesOptions(const std::vector<FieldOption>& fields) {
    for (const FieldOption& row : fields) {
        for (const FieldOption& base : fields) {
            if (!BroughtInBeside(*base.field, row.field->onlyWhen)) {
                continue;
            }
            row.option->needs(base.option);
            for (const FieldOption& other : fields) {
                if (&other != &row && BroughtInBeside(*base.field, other.field->onlyWhen)) {
                    row.option->excludes(other.option);
                }
            }
        }
    }
}

// Types each option given into its field of the input window, selecting the option button it needs.
void TypeInto(MemoryInputView& input, const std::vector<FieldOption>& fields) {
    for (const FieldOption& row : fields) {
        if (row.window != Window::Input || row.option->count() == 0) {
            continue;
        }
        // Rf comes before its series elements, so the element's button is the one left selected.
        if (!row.field->onlyWhen.empty()) {
            input.SelectOption(row.field->onlyWhen);
        }
        input.SetFieldText(row.field->control, row.value);
    }
}

void TypeInto(MemoryResultsView& results, const std::vector<FieldOption>& fields) {
    for (const FieldOption& row : fields) {
        if (row.window == Window::Results && row.option->count() > 0) {
            results.SetFieldText(row.field->control, row.value);
        }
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
        "Exit status: 0 when the design and its verification completed and the verification confirms the "
        "design, 1 when a message refused or stopped the work, 2 for wrong usage.\n"
        "A value that starts with '-' and is not a plain number is given as --option=VALUE.");

    std::vector<FieldOption> fieldOptions = FieldOptions();
    AddFieldOptions(app, fieldOptions);
    LinkSeriesOptions(fieldOptions);
    bool testValues = false;
    app.add_flag("--test-values", testValues,
                 "Fill in the input window's test S-parameters and frequency first; the other options then "
                 "apply on top of them");
    bool json = false;
    app.add_flag("--json", json,
                 "Write one JSON object: messages, accepted, labels (value box -> caption), match (the "
                 "record right after the match) and record (every field at the end)");

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e) == 0 ? 0 : 2;
    }

    Session session;
    MemoryInputView input;
    if (testValues) {
        input.FillTestValues();
    }
    TypeInto(input, fieldOptions);

    Outcome outcome;
    MatchCommand(session, input);
    outcome.accepted = session.lastMatchAccepted;
    outcome.afterMatch = session.record;

    if (MemoryResultsView* results = input.ResultsWindow()) {
        TypeInto(*results, fieldOptions);
        outcome.verified = DesignCommand(session, *results);
        // The window is fresh: a filled box can only come from this press.
        outcome.designed = results->IsVisible("Label28");
        outcome.results = results;
    }
    outcome.messages = input.Messages();
    outcome.record = session.record;

    if (json) {
        PrintJson(outcome);
    } else {
        PrintText(outcome);
    }
    return outcome.verified ? 0 : 1;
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
