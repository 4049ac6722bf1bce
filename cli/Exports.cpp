/*
 * Turns a finished design into its exports: the command-line board and file options, the
 * "microstrip" JSON of the lines realised on the board, the SPICE netlist and the PDF report.
 * RunExports checks for a design first, then reads the board, realises the lines and builds the
 * JSON, then writes each requested file in turn. Each failure adds one message to the outcome
 * instead of stopping the run. The board options are stored in the same order that KeepBoard
 * walks, so the two must change together.
 */
#include "cli/Exports.h"

#include <utility>

#include "cli/Report.h"
#include "commands/Catalogue.h"
#include "engine/BuiltAmplifier.h"
#include "io/SpiceNetlist.h"
#include "io/TextFile.h"

namespace adatta::cli {
namespace {

constexpr const char* kGroup = "Microstrip and exports";

// Written whole or not at all: a failed write leaves any earlier file as it was.
bool WriteText(const std::string& path, const std::string& text) { return io::SaveTextFile(path, text).ok(); }

}  // namespace

void AddExportOptions(CLI::App& app, ExportOptions& options) {
    const BoardTexts initial;
    // The order --er, --h-mm, --t-um, --tand is the order KeepBoard pairs with the fields;
    // reordering one without the other would copy a kept text into the wrong field.
    options.boardOptions = {
        app.add_option("--er", options.board.er, "Relative permittivity of the board")
            ->type_name("TEXT")
            ->default_str(initial.er)
            ->group(kGroup),
        app.add_option("--h-mm", options.board.hMm, "Substrate height, mm")
            ->type_name("TEXT")
            ->default_str(initial.hMm)
            ->group(kGroup),
        app.add_option("--t-um", options.board.tUm, "Copper thickness, um (0: an ideal thin strip)")
            ->type_name("TEXT")
            ->default_str(initial.tUm)
            ->group(kGroup),
        app.add_option("--tand", options.board.tand, "Dielectric loss tangent")
            ->type_name("TEXT")
            ->default_str(initial.tand)
            ->group(kGroup),
    };
    app.add_option("--netlist", options.netlist, "Write the ngspice netlist of the designed amplifier to FILE")
        ->type_name("FILE")
        ->group(kGroup);
    app.add_option("--report", options.report, "Write the PDF report of the design to FILE.pdf")
        ->type_name("FILE.pdf")
        ->group(kGroup);
}

void ExportOptions::KeepBoard(const BoardTexts& kept) {
    const std::array<std::pair<std::string*, const std::string*>, 4> fields{
        {{&board.er, &kept.er}, {&board.hMm, &kept.hMm}, {&board.tUm, &kept.tUm}, {&board.tand, &kept.tand}}};
    for (std::size_t i = 0; i < fields.size(); ++i) {
        // A null entry means AddExportOptions never ran, so every field takes the kept text.
        // Otherwise only fields not typed take it: with only --er given, h, t and tand come from
        // the opened design and er stays as typed.
        if (boardOptions[i] == nullptr || boardOptions[i]->count() == 0) {
            *fields[i].first = *fields[i].second;
        }
    }
}

nlohmann::ordered_json MicrostripToJson(const microstrip::Board& board, const rf::AmplifierOnBoard& realised) {
    nlohmann::ordered_json out;
    out["board"] = {
        {"er", board.er}, {"hMm", board.hMm}, {"tUm", board.tUm}, {"tand", board.tand}, {"sigmaSm", board.sigmaSm}};
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const rf::AmplifierLine& placed : realised.lines) {
        const rf::StripOfLine& line = placed.strip;
        // A line that cannot be made gets null geometry, but its name, Z0 and warnings are still
        // written.
        const auto number = [&](double value) {
            return line.realisable ? nlohmann::ordered_json(value) : nlohmann::ordered_json(nullptr);
        };
        nlohmann::ordered_json warnings = nlohmann::ordered_json::array();
        for (const microstrip::Warning w : line.warnings) {
            warnings.push_back(std::string(microstrip::WarningText(w)));
        }
        list.push_back({{"name", rf::LineKey(placed.place)},
                        {"Z0", line.z0},
                        {"Wmm", number(line.wMm)},
                        {"epsEff", number(line.epsEff)},
                        {"kv", number(line.kv)},
                        {"electricalDeg", number(line.electricalDeg)},
                        {"lengthMm", number(line.lengthMm)},
                        {"lossdB", number(line.lossDb)},
                        {"warnings", warnings}});
    }
    out["lines"] = list;
    // The chosen networks' lumped parts, as designed, from each port's termination toward the transistor.
    nlohmann::ordered_json parts = nlohmann::ordered_json::array();
    for (const auto& [port, network] : {std::pair{"input", &realised.input}, {"output", &realised.output}}) {
        for (const rf::ListedElement& e : rf::ListDesigned(*network)) {
            // Lines are the elements listed in mm and already appear under "lines", so only lumped
            // parts go into "parts".
            if (e.unit != "mm") {
                parts.push_back(
                    {{"port", port}, {"kind", std::string(e.kind)}, {"exact", e.exact}, {"unit", std::string(e.unit)}});
            }
        }
    }
    // With no lumped parts, the key is left out rather than written as an empty array.
    if (!parts.empty()) {
        out["parts"] = parts;
    }
    return out;
}

ExportOutcome RunExports(const DesignDocument& document, const ExportOptions& options, const std::string* netlist) {
    ExportOutcome outcome;
    const DesignState* design = document.Design();
    if (design == nullptr) {
        // An earlier or unfinished design must not reach a file as if it were this one.
        for (const auto& [path, what] :
             {std::pair{&options.netlist, "netlist SPICE"}, {&options.report, "relazione PDF"}}) {
            // Only requested files produce a message and fail the outcome; with neither path given
            // the outcome stays ok and empty.
            if (!path->empty()) {
                outcome.messages.push_back(messages::NotWrittenWithoutDesign(*path, what));
                outcome.ok = false;
            }
        }
        return outcome;
    }
    const BoardReading reading = ReadBoard(options.board);
    std::optional<rf::AmplifierOnBoard> lines;
    // An unreadable board fails the outcome but does not stop the netlist, and the report then
    // gets no board and no lines.
    if (!reading.board) {
        outcome.messages.push_back(reading.message);
        outcome.ok = false;
    } else {
        const BoardRealization realization = RealizeOnBoard(document, *reading.board);
        if (realization.lines) {
            lines = realization.lines;
            outcome.microstrip = MicrostripToJson(*reading.board, *lines);
        } else if (realization.networksRefused) {
            // The networks' own messages say why already; the report goes without its board page.
            outcome.microstrip = MicrostripToJson(*reading.board, rf::AmplifierOnBoard{});
            (*outcome.microstrip)["message"] = realization.message;
        } else {
            // Any other failure to realise the lines is reported and fails the outcome, and
            // "microstrip" stays absent.
            outcome.messages.push_back(realization.message);
            outcome.ok = false;
        }
    }
    // A null netlist text counts as a failed write, so it yields the same message as a disk error.
    if (!options.netlist.empty() && (netlist == nullptr || !WriteText(options.netlist, *netlist))) {
        outcome.messages.push_back(catalogue::Fill("Non riesco a scrivere la netlist in %1", {options.netlist}));
        outcome.ok = false;
    }
    if (!options.report.empty()) {
        std::string message;
        // lines is empty unless the realisation on the board succeeded, so the report receives
        // lines only in that case.
        if (!WriteReport(options.report, document, reading.board, lines, message)) {
            outcome.messages.push_back(message);
            outcome.ok = false;
        }
    }
    return outcome;
}

}  // namespace adatta::cli
