// adatta-cli: the match and design commands on values given as options, for scripts and for tests
// that need no display.
#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "cli/Exports.h"
#include "cli/FileOptions.h"
#include "cli/NetworksCli.h"
#include "cli/NoiseCli.h"
#include "cli/RecordJson.h"
#include "cli/StabilityJson.h"
#include "cli/SweepCli.h"
#include "commands/BoardCommand.h"
#include "commands/Catalogue.h"
#include "commands/Commands.h"
#include "commands/Controls.h"
#include "commands/Fields.h"
#include "commands/MemoryViews.h"
#include "commands/NetlistCommand.h"
#include "commands/NoiseCommand.h"
#include "commands/NumberText.h"
#include "commands/ResponseCommand.h"
#include "commands/SweepCommand.h"
#include "io/TextFile.h"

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
    bool designed = false;                     // the network design reached the value boxes
    bool verified = false;                     // and the verification confirmed it
    std::optional<StabilityReport> stability;  // whenever the fields hold numbers
    cli::ExportOutcome exports;
    std::optional<response::Sweep> sweep;
    std::optional<NetworksDesign> networks;
    bool showNetworks = false;  // in the text output: a network option was given
    // The low-noise design, whenever noise data exist or a noise option was given; with a noise goal it
    // takes the conjugate match's place.
    std::optional<NoiseOutcome> noise;
    bool noiseGoal = false;
    std::optional<double> nfAmpDb;
    std::optional<double> nfBuiltDb;
    std::string nfAmpBasis;
    std::optional<rf::AmplifierNoiseSweep> noiseSweep;
    bool noiseText = false;  // the text output shows the noise design: a noise goal or option was given
};

void PrintText(const Outcome& outcome) {
    for (const std::string& message : outcome.messages) {
        std::cout << catalogue::Tr("messaggio: ") << message << '\n';
    }
    if (outcome.stability) {
        std::cout << cli::StabilityText(*outcome.stability);
    }
    if (outcome.designed) {
        // A box left empty by a fault is not printed.
        for (const ValueBox& box : kValueBoxes) {
            if (const std::string& caption = outcome.results->Caption(box.label); !caption.empty()) {
                std::cout << box.name << " = " << caption << '\n';
            }
        }
        // What the Rf box's tooltip says in the window.
        if (const std::string element = outcome.results->ToolTip(control::kRfBox); !element.empty()) {
            std::cout << catalogue::Tr("reazione: ") << element << '\n';
        }
    }
    if (outcome.networks && outcome.showNetworks) {
        cli::PrintNetworksText(std::cout, *outcome.networks);
    }
    if (outcome.noise && outcome.noiseText) {
        cli::PrintNoiseText(std::cout, *outcome.noise, outcome.nfAmpDb, outcome.record);
    }
    if (outcome.sweep) {
        cli::PrintSweepText(std::cout, *outcome.sweep);
    }
}

void PrintJson(const Outcome& outcome, const DesignDocument& design) {
    nlohmann::ordered_json labels = nlohmann::ordered_json::object();
    // The same boxes by what they hold, each the number it shows, or null when it shows none.
    nlohmann::ordered_json values = nlohmann::ordered_json::object();
    if (outcome.results != nullptr) {
        for (const ValueBox& box : kValueBoxes) {
            const std::string& caption = outcome.results->Caption(box.label);
            labels[std::string(box.label)] = caption;
            const std::optional<double> number = ParseNumber(caption);
            values[std::string(box.key)] = number ? nlohmann::ordered_json(*number) : nlohmann::ordered_json(nullptr);
        }
    }
    nlohmann::ordered_json document{
        {"messages", outcome.messages},
        {"accepted", outcome.accepted},
        {"labels", labels},
        {"values", values},
    };
    if (!outcome.noiseGoal) {
        document["match"] = cli::MatchToJson(outcome.afterMatch);
    }
    cli::FileOptions::AddToJson(document, design, outcome.stability ? &*outcome.stability : nullptr);
    if (outcome.stability) {
        document["stability"] = cli::StabilityToJson(*outcome.stability);
        document["rfSuggestion"] = cli::SuggestionToJson(outcome.stability->suggestion);
    }
    if (outcome.exports.microstrip) {
        document["microstrip"] = *outcome.exports.microstrip;
    }
    if (outcome.noise) {
        document["noiseDesign"] =
            cli::NoiseDesignToJson(*outcome.noise, outcome.nfAmpDb, outcome.nfAmpBasis, outcome.nfBuiltDb);
    }
    if (outcome.sweep) {
        document["sweep"] = cli::SweepToJson(*outcome.sweep, outcome.noiseSweep ? &*outcome.noiseSweep : nullptr);
    }
    if (outcome.networks) {
        document["networks"] = cli::NetworksToJson(*outcome.networks);
    }
    document["record"] = cli::RecordToJson(outcome.record);
    // Field texts come from the command line as bytes; invalid UTF-8 must not stop the output.
    std::cout << document.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
}

// Writes one export whole, or leaves any earlier file as it was; a failure becomes a message and clears
// verified.
void WriteExport(const std::string& path, const std::string& text, Outcome& outcome) {
    if (!io::SaveTextFile(path, text).ok()) {
        outcome.messages.push_back(std::string(catalogue::Tr(messages::kCannotWrite)) + path);
        outcome.verified = false;
    }
}

// The band to sweep: the typed one, or the one the opened design keeps; none for the design's own band or
// the file's own points.
// False, with the message, when the kept band cannot be read.
bool AskedBand(const cli::SweepOptions& options, const std::optional<BandTexts>& kept,
               std::optional<response::SweepPlan>& asked, std::string& message) {
    if (options.FileFrequenciesAsked()) {
        return true;
    }
    if (options.sweepOption->count() > 0) {
        asked = std::get<response::SweepPlan>(*cli::ParseSweep(options.sweep));
    } else if (kept) {
        asked = ReadBand(*kept);
        if (!asked) {
            message = catalogue::Tr(messages::kInvalidBand);
            return false;
        }
    }
    return true;
}

// Why there is no amplifier to sweep: the chosen networks cannot be made, or no design completed, and then
// the files asked for are named as not written.
void RefuseSweep(bool designed, const cli::SweepOptions& options, Outcome& outcome) {
    outcome.verified = false;
    if (designed) {
        outcome.messages.emplace_back(catalogue::Tr(messages::kResponseNeedsNetworks));
        return;
    }
    outcome.messages.emplace_back(catalogue::Tr(messages::kResponseNeedsDesign));
    for (const auto& [option, path, what] : {std::tuple{options.csvOption, &options.exportCsv, "CSV della risposta"},
                                             {options.s2pOption, &options.exportS2p, "S2P dell'amplificatore"}}) {
        if (option->count() > 0) {
            outcome.messages.push_back(messages::NotWrittenWithoutDesign(*path, what));
        }
    }
}

// The response of the completed design and its exports, when asked for; a message clears verified.
void RunSweep(const DesignDocument& document, const cli::SweepOptions& options, AmplifierAs as, const BoardTexts& board,
              const rf::TransistorNoise& noise, Outcome& outcome) {
    if (!options.Requested()) {
        return;
    }
    // A board that cannot be read is already refused among the exports' messages: said once.
    const BoardReading reading = ReadBoard(board);
    const SweptAmplifier swept = AmplifierToSweep(
        document, {.as = as, .microstripLines = options.MicrostripLines(), .board = reading.board}, outcome.networks);
    if (swept.missing == SweptAmplifier::Missing::Design || swept.missing == SweptAmplifier::Missing::Networks) {
        RefuseSweep(document.Design() != nullptr, options, outcome);
        return;
    }
    if (!swept.amplifier) {
        const std::string& message = swept.message.empty() ? reading.message : swept.message;
        if (std::find(outcome.messages.begin(), outcome.messages.end(), message) == outcome.messages.end()) {
            outcome.messages.push_back(message);
        }
        outcome.verified = false;
        return;
    }
    const rf::Amplifier& amp = *swept.amplifier;
    std::optional<response::SweepPlan> asked;
    std::string message;
    SweepBand band;
    if (AskedBand(options, document.Response().band, asked, message)) {
        band = BandToSweep(document, amp.input.f0MHz, asked, options.FileFrequenciesAsked());
        message = band.message;
    }
    const std::vector<double>& frequencies = band.frequencies;
    if (frequencies.empty()) {
        outcome.messages.push_back(message);
        outcome.verified = false;
        return;
    }
    if (!band.cut.empty()) {
        outcome.messages.push_back(band.cut);
    }
    outcome.sweep = response::RunSweep(amp, frequencies);
    if (noise.Known()) {
        // On the very networks of the response: the design's, on the board when its lines are.
        outcome.noiseSweep = rf::SweepNoise(amp, noise, frequencies);
    }
    if (options.csvOption->count() > 0) {
        WriteExport(options.exportCsv, ResponseCsv(*outcome.sweep, outcome.noiseSweep ? &*outcome.noiseSweep : nullptr),
                    outcome);
    }
    if (options.s2pOption->count() > 0) {
        WriteExport(options.exportS2p, ResponseTouchstone(*outcome.sweep, cli::TodayText()), outcome);
    }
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

// The line texts: the opened design's, or the initial ones, with each option given typed over them.
LineTexts TypedLines(LineTexts lines, const std::vector<FieldOption>& fields) {
    for (const FieldOption& row : fields) {
        if (row.window == Window::Results && row.option->count() > 0) {
            const std::string_view field = row.field->control;
            *(field == control::kZos ? &lines.zos : field == control::kKvs ? &lines.kvs : &lines.kva) = row.value;
        }
    }
    return lines;
}

void TypeInto(MemoryResultsView& results, const LineTexts& lines) {
    results.SetFieldText(control::kZos, lines.zos);
    results.SetFieldText(control::kKvs, lines.kvs);
    results.SetFieldText(control::kKva, lines.kva);
}

// The conjugate match and the design, as the windows' presses make them, or for a noise goal the noise design in
// their place; the noise design's figures whenever there are noise data or a noise option. Returns the
// transistor's noise over frequency.
rf::TransistorNoise RunDesign(DesignDocument& document, MemoryInputView& input, const cli::NoiseOptions& noiseOptions,
                              Outcome& outcome) {
    const NoiseRequest noiseRequest{noiseOptions.Choice(), noiseOptions.TypedParameters(), document.TransistorData()};
    outcome.noiseGoal = noiseRequest.choice.goal != rf::NoiseGoal::MaximumGain;
    if (outcome.noiseGoal) {
        outcome.noise = NoiseDesignCommand(document, input, noiseRequest);
        outcome.accepted = outcome.noise->accepted;
        outcome.verified = outcome.noise->designed;
    } else {
        MatchCommand(document, input);
        outcome.accepted = document.HasAcceptedMatch();
        outcome.afterMatch = document.Record();

        if (MemoryResultsView* results = input.ResultsWindow()) {
            TypeInto(*results, document.Inputs().lines);
            outcome.verified = DesignCommand(document, *results);
            // The window is fresh: a filled box can only come from this press.
            outcome.designed = results->IsVisible(control::kRfBox);
            outcome.results = results;
        }
        const io::TouchstoneData* data = document.TransistorData();
        if (noiseOptions.Typed() || (data != nullptr && !data->noise.empty()) || noiseOptions.Asked()) {
            outcome.noise = NoiseOfMatch(outcome.afterMatch, outcome.accepted, noiseRequest);
        }
    }
    outcome.noiseText = noiseOptions.Asked();
    std::optional<rf::NoiseParameters> typed = noiseRequest.typed;
    if (typed) {
        typed->referenceOhm = document.Record().Ro;
    }
    return TransistorNoiseOf(typed, document.TransistorData());
}

// The amplifier's noise figure at f0 on the lines the response uses.
void NoiseFigureAtF0(const DesignDocument& document, const rf::TransistorNoise& noise,
                     const cli::SweepOptions& sweepOptions, AmplifierAs sweepAs, const BoardTexts& boardTexts,
                     Outcome& outcome) {
    const DesignState* design = document.Design();
    if (design == nullptr || !noise.Known()) {
        outcome.nfAmpBasis = sweepAs == AmplifierAs::Built    ? "built"
                             : sweepOptions.MicrostripLines() ? "microstrip"
                                                              : "ideal";
        return;
    }
    const std::optional<microstrip::Board> board = ReadBoard(boardTexts).board;
    const auto nfAt = [&](AmplifierAs as, bool microstrip) -> std::optional<double> {
        const SweptAmplifier swept =
            AmplifierToSweep(document, {.as = as, .microstripLines = microstrip, .board = board}, outcome.networks);
        if (!swept.amplifier) {
            return std::nullopt;
        }
        return rf::AmplifierNoiseAt(*swept.amplifier, noise, design->fMHz).nfDb;
    };
    outcome.nfBuiltDb = BuiltNoiseFigureAtF0(document, noise, board, outcome.networks);
    if (sweepAs == AmplifierAs::Built) {
        outcome.nfAmpBasis = "built";
        outcome.nfAmpDb = outcome.nfBuiltDb;
        return;
    }
    const bool microstrip = sweepOptions.MicrostripLines();
    outcome.nfAmpBasis = microstrip ? "microstrip" : "ideal";
    outcome.nfAmpDb = nfAt(AmplifierAs::Designed, microstrip);
}

// What the response window would be set to: the opened design's settings, with --sweep-lines and a typed
// --sweep band over them.
ResponseSettings TypedResponse(ResponseSettings settings, cli::SweepOptions& options) {
    if (options.linesOption->count() > 0) {
        settings.microstripLines = options.MicrostripLines();
    } else {
        options.lines = settings.microstripLines ? "microstrip" : "ideal";
    }
    if (options.sweepOption->count() > 0 && !options.FileFrequenciesAsked()) {
        // Already checked to be START:STOP:POINTS.
        const std::size_t first = options.sweep.find(':');
        const std::size_t last = options.sweep.rfind(':');
        settings.band = BandTexts{options.sweep.substr(0, first), options.sweep.substr(first + 1, last - first - 1),
                                  options.sweep.substr(last + 1), response::SweepScale::Linear};
    }
    return settings;
}

// CLI11 takes "--zos=" for an option without its value and gives it the next argument; an empty text after
// "=" is what the user typed, so it is passed on as its own argument. Returned last first, as CLI11 wants.
std::vector<std::string> Arguments(const CLI::App& app, int argc, char** argv) {
    std::vector<std::string> arguments;
    bool options = true;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        options = options && argument != "--";
        const CLI::Option* option = options && argument.size() > 3 && argument.rfind("--", 0) == 0 &&
                                            argument.back() == '=' && argument.find('=') == argument.size() - 1
                                        ? app.get_option_no_throw(argument.substr(0, argument.size() - 1))
                                        : nullptr;
        if (option != nullptr && option->get_items_expected_max() > 0) {
            arguments.push_back(argument.substr(0, argument.size() - 1));
            arguments.emplace_back();
        } else {
            arguments.push_back(argument);
        }
    }
    std::reverse(arguments.begin(), arguments.end());
    return arguments;
}

void Print(const Outcome& outcome, const DesignDocument& document, bool json) {
    if (json) {
        PrintJson(outcome, document);
    } else {
        PrintText(outcome);
    }
}

int Run(int argc, char** argv) {
    CLI::App app{
        "Adatta on the command line: finds the simultaneous conjugate match of a BJT with optional "
        "feedback resistor, designs the stub and quarter-wave matching networks and verifies them. "
        "Each value is taken as text, exactly as it would be typed in the program's windows; "
        "messages are in Italian unless --lang en is given.",
        "adatta-cli"};
    app.footer(
        "Exit status: 0 when the design and its verification completed and the verification confirms the "
        "design, 1 when a message refused or stopped the work, 2 for wrong usage.\n"
        "A value that starts with '-' and is not a plain number is given as --option=VALUE.");

    std::vector<FieldOption> fieldOptions = FieldOptions();
    AddFieldOptions(app, fieldOptions);
    LinkSeriesOptions(fieldOptions);
    std::string language = "it";
    app.add_option("--lang", language,
                   "Language of the messages and the text output: it or en, whatever the system's locale, so a "
                   "script's output does not change with it. JSON keys are the same in both")
        ->check(CLI::IsMember({"it", "en"}))
        ->default_str("it");
    bool testValues = false;
    app.add_flag("--test-values", testValues,
                 "Fill in the input window's test S-parameters and frequency first; the other options then "
                 "apply on top of them");
    bool json = false;
    app.add_flag("--json", json,
                 "Write one JSON object: messages, accepted, labels (value box -> caption), values (the same boxes by "
                 "what they hold -> number), match (the "
                 "record right after the match) and record (every field at the end)");

    cli::FileOptions files;
    files.Add(app);
    cli::ExportOptions exports;
    cli::AddExportOptions(app, exports);
    cli::SweepOptions sweepOptions;
    cli::AddSweepOptions(app, sweepOptions);
    cli::NetworkOptions networkOptions;
    cli::AddNetworkOptions(app, networkOptions);
    cli::NoiseOptions noiseOptions;
    cli::AddNoiseOptions(app, noiseOptions);
    // Every option that names a file, read or written, refuses a folder by name rather than failing later
    // with a message about the file's content or about writing. No description: the help stays as it is.
    for (CLI::Option* option : app.get_options()) {
        if (option->get_type_name().starts_with("FILE")) {
            option->check(CLI::Validator(
                [](const std::string& path) {
                    std::error_code error;
                    return std::filesystem::is_directory(path, error) ? path + " is a folder, not a file"
                                                                      : std::string();
                },
                std::string()));
        }
    }

    try {
        std::vector<std::string> arguments = Arguments(app, argc, argv);
        app.parse(arguments);
    } catch (const CLI::ParseError& e) {
        return app.exit(e) == 0 ? 0 : 2;
    }
    catalogue::SetLanguage(*catalogue::ParseLanguage(language));

    DesignDocument document;
    MemoryInputView input;
    const bool filesUsable = files.ApplyToInput(document, input);
    if (testValues) {
        input.FillTestValues();
    }
    TypeInto(input, fieldOptions);
    // The document holds every text as given, whatever the match makes of them; a transistor file the
    // opened design names goes when its values are typed over.
    document.SetInput(ReadInputTexts(input));
    if (filesUsable && sweepOptions.FileFrequenciesAsked() && document.TransistorData() == nullptr) {
        std::cerr << "--sweep file needs a transistor file (--s2p, or a design file that names one)\n";
        return 2;
    }
    document.SetLines(TypedLines(document.Inputs().lines, fieldOptions));
    exports.KeepBoard(document.Board());
    document.SetBoard(exports.board);
    document.SetResponse(TypedResponse(document.Response(), sweepOptions));
    document.SetNetworks(networkOptions.Choices(document.Networks()));

    Outcome outcome;
    std::string keptNoiseMessage;
    if (filesUsable && !noiseOptions.KeepFrom(document.Noise(), keptNoiseMessage)) {
        input.ShowMessage(keptNoiseMessage);
    }
    if (!filesUsable || !keptNoiseMessage.empty()) {
        outcome.messages = input.Messages();
        Print(outcome, document, json);
        return 1;
    }
    document.SetNoise(noiseOptions.Settings());
    outcome.stability = cli::StabilityOf(input);
    const rf::TransistorNoise noise = RunDesign(document, input, noiseOptions, outcome);
    const cli::NetworksOutcome networks = cli::RunNetworks(document, networkOptions, exports.board);
    outcome.networks = networks.design;
    outcome.showNetworks = networkOptions.Requested();
    if (outcome.noise) {
        NoiseFigureAtF0(document, noise, sweepOptions, networkOptions.SweepAs(), exports.board, outcome);
    }
    const bool saved = files.Save(document, input);
    outcome.messages = input.Messages();
    outcome.record = document.Record();
    // The netlist walks the chosen networks, as designed or as built; without them it is not written.
    const NetlistText netlist = NetlistOf(document, networkOptions.NetlistAs(), outcome.networks);
    std::string netlistRefused;
    if (!exports.netlist.empty() && document.Design() != nullptr && !netlist.text) {
        netlistRefused = catalogue::Fill(messages::kNotWrittenBecausePattern,
                                         {exports.netlist, catalogue::Tr("netlist SPICE"), netlist.message});
        exports.netlist.clear();
    }
    outcome.exports = cli::RunExports(document, exports, netlist.text ? &*netlist.text : nullptr);
    outcome.messages.insert(outcome.messages.end(), outcome.exports.messages.begin(), outcome.exports.messages.end());
    if (!netlistRefused.empty()) {
        outcome.messages.push_back(netlistRefused);
        outcome.exports.ok = false;
    }
    outcome.messages.insert(outcome.messages.end(), networks.messages.begin(), networks.messages.end());
    RunSweep(document, sweepOptions, networkOptions.SweepAs(), exports.board, noise, outcome);

    Print(outcome, document, json);
    return outcome.verified && outcome.exports.ok && saved && networks.ok ? 0 : 1;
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
