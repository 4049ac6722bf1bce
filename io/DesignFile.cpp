/*
 * Converts a DesignFile to and from JSON text. WriteDesign always builds an ordered object with
 * "format", "version", "input" and "lines", and adds the "touchstone", "board", "response",
 * "networks" and "noise" sections only when they are set. ReadDesign parses the text, checks
 * format and version, then runs one reader per section in a fixed order. Each reader fills the
 * same DesignFile, and the first IoError ends the read, discarding everything filled so far. The
 * readers check structure and types only: required texts must be strings, and a few fields must be
 * one of listed words or a finite positive number.
 */
#include "io/DesignFile.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <iterator>
#include <tuple>
#include <utility>

#include "engine/PartValues.h"
#include "engine/Topology.h"
#include "io/Texts.h"

namespace adatta::io {
namespace {

using Json = nlohmann::ordered_json;

// Written as "format" and required exactly by ReadDesign; any other value, or a missing key,
// rejects the file.
constexpr std::string_view kFormatName = "adatta-design";

// The only feedback texts ReadInput accepts; anything else, including an empty text, makes the
// file broken. WriteDesign writes design.feedback without this check.
bool KnownFeedback(const std::string& feedback) {
    return feedback == "none" || feedback == "Rf" || feedback == "Rf-Lf" || feedback == "Rf-Cf";
}

// The detail is already in the program's language.
IoError Broken(std::string_view detail) { return {0, text::Fill("File di progetto non valido: %1.", {detail})}; }

// Line of a byte offset, for the parser's own errors.
int LineAt(std::string_view text, std::size_t offset) {
    const std::string_view head = text.substr(0, std::min(offset, text.size()));
    return 1 + static_cast<int>(std::count(head.begin(), head.end(), '\n'));
}

// Fails only when the key is missing but required, or present but not a string. When the key is
// absent and not required, out is left as it was, so a struct default such as biasFeed "choke"
// stands.
std::optional<IoError> ReadText(const Json& object, const std::string& key, std::string& out, bool required,
                                const std::string& where) {
    const auto it = object.find(key);
    if (it == object.end()) {
        if (required) {
            return Broken(text::Fill(R"(manca "%1" in "%2")", {key, where}));
        }
        return std::nullopt;
    }
    if (!it->is_string()) {
        return Broken(text::Fill(R"("%1" in "%2" deve essere un testo)", {key, where}));
    }
    out = it->get<std::string>();
    return std::nullopt;
}

}  // namespace

std::string WriteDesign(const DesignFile& design) {
    // ordered_json keeps insertion order, so the file lists keys exactly in the order they are set
    // below.
    Json input = Json::object();
    // Every required key is written, as an empty text when the map lacks it, so the file always
    // passes ReadInput's required check on reading back.
    for (const std::string_view field : kDesignInputFields) {
        const auto it = design.input.find(std::string(field));
        input[std::string(field)] = it == design.input.end() ? std::string() : it->second;
    }
    // Optional keys are written only when the map holds them. Keys in design.input outside both
    // lists are not written at all.
    for (const std::string_view field : kDesignOptionalFields) {
        if (const auto it = design.input.find(std::string(field)); it != design.input.end()) {
            input[std::string(field)] = it->second;
        }
    }
    // Feedback lives inside "input" and is read back from there by ReadInput.
    input["feedback"] = design.feedback;
    Json document{
        {"format", kFormatName},
        {"version", kDesignFileVersion},
        {"input", input},
        {"lines", {{"Zos", design.zos}, {"kvs", design.kvs}, {"kva", design.kva}}},
    };
    // Each optional section appears only when set, so an unset one reads back as nullopt.
    if (design.touchstone) {
        document["touchstone"] = {{"file", design.touchstone->file}, {"fMHz", design.touchstone->fMHz}};
    }
    if (design.board) {
        const BoardFields& b = *design.board;
        document["board"] = {{"er", b.er}, {"hMm", b.hMm}, {"tUm", b.tUm}, {"tand", b.tand}};
    }
    if (design.response) {
        document["response"] = {{"lines", design.response->lines}};
        // The band is nested in "response" and written only once it has been set.
        if (const std::optional<BandFields>& band = design.response->band) {
            document["response"]["band"] = {
                {"start", band->start}, {"stop", band->stop}, {"points", band->points}, {"scale", band->scale}};
        }
    }
    if (design.networks) {
        const NetworkFields& n = *design.networks;
        document["networks"] = {{"input", n.input}, {"output", n.output}, {"loadedQ", n.loadedQ}, {"parts", n.parts}};
        // Only the qualities that are set are written. On reading, ReadPositive rejects a zero or
        // negative value for either one.
        for (const auto& [key, q] : {std::pair{"qL", &n.qL}, {"qC", &n.qC}}) {
            if (*q) {
                document["networks"][key] = **q;
            }
        }
        // Written only when chosen: a file with the choke stays as it was before the choice.
        if (n.biasFeed != "choke") {
            document["networks"]["biasFeed"] = n.biasFeed;
        }
    }
    if (design.noise) {
        const NoiseFields& n = *design.noise;
        document["noise"] = {{"goal", n.goal},
                             {"gammaS", n.gammaS},
                             {"NFmindB", n.nfMinDb},
                             {"gammaOpt", n.gammaOpt},
                             {"RnOhm", n.rnOhm}};
    }
    // Texts typed in the fields are bytes; a stray invalid sequence must not stop the save.
    return document.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

namespace {

// Required keys are read straight into design.input, which creates their entries. Optional keys go
// through a local value and are stored only when present, so an absent Lf or Cf stays out of the
// map.
std::optional<IoError> ReadInput(const Json& document, DesignFile& design) {
    const auto input = document.find("input");
    if (input == document.end() || !input->is_object()) {
        return Broken(text::Fill(R"(manca l'oggetto "%1")", {"input"}));
    }
    for (const std::string_view field : kDesignInputFields) {
        if (std::optional<IoError> error =
                ReadText(*input, std::string(field), design.input[std::string(field)], true, "input")) {
            return error;
        }
    }
    for (const std::string_view field : kDesignOptionalFields) {
        std::string value;
        if (std::optional<IoError> error = ReadText(*input, std::string(field), value, false, "input")) {
            return error;
        }
        // Without this check, an absent key would be stored as empty text, and WriteDesign would
        // then write it out.
        if (input->contains(std::string(field))) {
            design.input[std::string(field)] = value;
        }
    }
    // Required: a file without "feedback" is broken, even though the struct has a default of
    // "none".
    if (std::optional<IoError> error = ReadText(*input, "feedback", design.feedback, true, "input")) {
        return error;
    }
    if (!KnownFeedback(design.feedback)) {
        return Broken(text::Tr(R"("feedback" deve essere "none", "Rf", "Rf-Lf" o "Rf-Cf")"));
    }
    return std::nullopt;
}

// The "lines" object is mandatory, and each of its three keys must be a text.
std::optional<IoError> ReadLines(const Json& document, DesignFile& design) {
    const auto lines = document.find("lines");
    if (lines == document.end() || !lines->is_object()) {
        return Broken(text::Fill(R"(manca l'oggetto "%1")", {"lines"}));
    }
    for (auto [key, out] :
         {std::pair<const char*, std::string*>{"Zos", &design.zos}, {"kvs", &design.kvs}, {"kva", &design.kva}}) {
        if (std::optional<IoError> error = ReadText(*lines, key, *out, true, "lines")) {
            return error;
        }
    }
    return std::nullopt;
}

// An absent section leaves touchstone empty. A present one needs a "file" text and an "fMHz"
// number that is finite and above zero, so 0, -5 or "100" as text are all rejected.
std::optional<IoError> ReadSource(const Json& document, DesignFile& design) {
    const auto source = document.find("touchstone");
    if (source == document.end()) {
        return std::nullopt;
    }
    if (!source->is_object()) {
        return Broken(text::Fill(R"("%1" deve essere un oggetto)", {"touchstone"}));
    }
    TouchstoneSource ts;
    if (std::optional<IoError> error = ReadText(*source, "file", ts.file, true, "touchstone")) {
        return error;
    }
    const auto f = source->find("fMHz");
    if (f == source->end() || !f->is_number() || !std::isfinite(f->get<double>()) || f->get<double>() <= 0.0) {
        return Broken(text::Tr(R"("fMHz" in "touchstone" deve essere una frequenza positiva)"));
    }
    ts.fMHz = f->get<double>();
    // Assigned only after every check passes, so a half-read section is never stored.
    design.touchstone = ts;
    return std::nullopt;
}

// The board values stay texts, as typed; they are not checked as numbers.
std::optional<IoError> ReadBoard(const Json& document, DesignFile& design) {
    const auto board = document.find("board");
    if (board == document.end()) {
        return std::nullopt;
    }
    if (!board->is_object()) {
        return Broken(text::Fill(R"("%1" deve essere un oggetto)", {"board"}));
    }
    BoardFields fields;
    for (auto [key, out] : {std::pair<const char*, std::string*>{"er", &fields.er},
                            {"hMm", &fields.hMm},
                            {"tUm", &fields.tUm},
                            {"tand", &fields.tand}}) {
        if (std::optional<IoError> error = ReadText(*board, key, *out, true, "board")) {
            return error;
        }
    }
    design.board = fields;
    return std::nullopt;
}

// A text that must be one of two words.
std::optional<IoError> ReadChoice(const Json& object, const std::string& key, std::string& out,
                                  const std::string& where, const char* first, const char* second) {
    // The key is required; its value must equal first or second exactly, with case counting.
    if (std::optional<IoError> error = ReadText(object, key, out, true, where)) {
        return error;
    }
    if (out != first && out != second) {
        return Broken(text::Fill(R"("%1" in "%2" deve essere "%3" o "%4")", {key, where, first, second}));
    }
    return std::nullopt;
}

std::optional<IoError> ReadResponse(const Json& document, DesignFile& design) {
    const auto response = document.find("response");
    if (response == document.end()) {
        return std::nullopt;
    }
    if (!response->is_object()) {
        return Broken(text::Fill(R"("%1" deve essere un oggetto)", {"response"}));
    }
    ResponseFields fields;
    if (std::optional<IoError> error =
            ReadChoice(*response, "lines", fields.lines, "response", "ideal", "microstrip")) {
        return error;
    }
    // The band is optional, but once present it needs start, stop and points as texts, and a scale
    // that is "linear" or "logarithmic"; a missing scale fails even though BandFields defaults it.
    if (const auto band = response->find("band"); band != response->end()) {
        if (!band->is_object()) {
            return Broken(text::Fill(R"("%1" in "%2" deve essere un oggetto)", {"band", "response"}));
        }
        BandFields b;
        for (auto [key, out] :
             {std::pair<const char*, std::string*>{"start", &b.start}, {"stop", &b.stop}, {"points", &b.points}}) {
            if (std::optional<IoError> error = ReadText(*band, key, *out, true, "band")) {
                return error;
            }
        }
        if (std::optional<IoError> error = ReadChoice(*band, "scale", b.scale, "band", "linear", "logarithmic")) {
            return error;
        }
        fields.band = b;
    }
    design.response = fields;
    return std::nullopt;
}

// A number greater than zero, or none when absent and not required.
std::optional<IoError> ReadPositive(const Json& object, const char* key, std::optional<double>& out, bool required) {
    // The error texts name "networks" as the place, because ReadNetworks is the only caller.
    const auto it = object.find(key);
    if (it == object.end()) {
        return required ? Broken(text::Fill(R"(manca "%1" in "%2")", {key, "networks"})) : std::optional<IoError>();
    }
    // This accepts integers or floats above zero; 0, negative numbers and non-numbers fail.
    if (!it->is_number() || !std::isfinite(it->get<double>()) || !(it->get<double>() > 0.0)) {
        return Broken(text::Fill(R"("%1" in "%2" deve essere un numero maggiore di zero)", {key, "networks"}));
    }
    out = it->get<double>();
    return std::nullopt;
}

std::optional<IoError> ReadNetworks(const Json& document, DesignFile& design) {
    const auto networks = document.find("networks");
    if (networks == document.end()) {
        return std::nullopt;
    }
    if (!networks->is_object()) {
        return Broken(text::Fill(R"("%1" deve essere un oggetto)", {"networks"}));
    }
    NetworkFields fields;
    for (auto [key, out] : {std::pair<const char*, std::string*>{"input", &fields.input}, {"output", &fields.output}}) {
        if (std::optional<IoError> error = ReadText(*networks, key, *out, true, "networks")) {
            return error;
        }
        // A name is valid when rf::MakeTopology accepts it. The error then lists rf::TopologyNames
        // joined by ", ".
        if (!rf::MakeTopology(*out)) {
            std::string names;
            for (const std::string_view name : rf::TopologyNames()) {
                names += (names.empty() ? "" : ", ") + std::string(name);
            }
            return Broken(text::Fill(R"("%1" in "%2" deve essere una topologia tra: %3)", {key, "networks", names}));
        }
    }
    std::optional<double> loadedQ;
    if (std::optional<IoError> error = ReadPositive(*networks, "loadedQ", loadedQ, true)) {
        return error;
    }
    // The dereference holds because a required ReadPositive either sets loadedQ or returns an
    // error.
    fields.loadedQ = *loadedQ;
    if (std::optional<IoError> error = ReadText(*networks, "parts", fields.parts, true, "networks")) {
        return error;
    }
    // The series must be a name that rf::SeriesNamed recognises.
    if (!rf::SeriesNamed(fields.parts)) {
        return Broken(text::Tr(R"("parts" in "networks" deve essere "exact", "E12", "E24", "E48" o "E96")"));
    }
    for (auto [key, out] : {std::pair{"qL", &fields.qL}, {"qC", &fields.qC}}) {
        if (std::optional<IoError> error = ReadPositive(*networks, key, *out, false)) {
            return error;
        }
    }
    if (std::optional<IoError> error = ReadText(*networks, "biasFeed", fields.biasFeed, false, "networks")) {
        return error;
    }
    // Checked after the optional read, so an absent key keeps "choke" and passes.
    if (fields.biasFeed != "choke" && fields.biasFeed != "line") {
        return Broken(text::Fill(R"("%1" in "%2" deve essere "%3" o "%4")", {"biasFeed", "networks", "choke", "line"}));
    }
    design.networks = fields;
    return std::nullopt;
}

std::optional<IoError> ReadNoise(const Json& document, DesignFile& design) {
    const auto noise = document.find("noise");
    if (noise == document.end()) {
        return std::nullopt;
    }
    if (!noise->is_object()) {
        return Broken(text::Fill(R"("%1" deve essere un oggetto)", {"noise"}));
    }
    NoiseFields fields;
    // Only "goal" is required. The other noise fields stay empty when absent, and their contents
    // are not checked.
    for (auto [key, out, required] : {std::tuple<const char*, std::string*, bool>{"goal", &fields.goal, true},
                                      {"gammaS", &fields.gammaS, false},
                                      {"NFmindB", &fields.nfMinDb, false},
                                      {"gammaOpt", &fields.gammaOpt, false},
                                      {"RnOhm", &fields.rnOhm, false}}) {
        if (std::optional<IoError> error = ReadText(*noise, key, *out, required, "noise")) {
            return error;
        }
    }
    design.noise = fields;
    return std::nullopt;
}

}  // namespace

Result<DesignFile> ReadDesign(std::string_view text) {
    Json document;
    try {
        // A syntax error or truncated text throws parse_error. Its byte offset is turned into the
        // line shown to the user.
        document = Json::parse(text.begin(), text.end());
    } catch (const Json::parse_error& e) {
        const int line = LineAt(text, e.byte);
        return IoError{line,
                       text::Fill("File di progetto illeggibile, riga %1: non è un file JSON completo (troncato o "
                                  "danneggiato).",
                                  {std::to_string(line)})};
    } catch (const Json::exception&) {
        // The parser's other refusal: a number beyond the range of a double.
        return IoError{0, std::string(text::Tr("File di progetto illeggibile: contiene un numero fuori scala."))};
    }
    // A JSON value that is not an object, such as an array, is refused here before any section is
    // read.
    if (!document.is_object() || !document.contains("format") || document["format"] != kFormatName) {
        return Broken(text::Tr("non è un progetto di Adatta"));
    }
    const auto version = document.find("version");
    // The version must be an integer JSON number of at least 1, so 1.0 or "1" are rejected.
    if (version == document.end() || !version->is_number_integer() || *version < 1) {
        return Broken(text::Tr(R"("version" deve essere un numero intero positivo)"));
    }
    // A file from a newer version is refused outright rather than read in part; the message shows
    // its version via dump().
    if (*version > kDesignFileVersion) {
        return IoError{
            0, text::Fill("Il file di progetto è di una versione più recente (%1) di questa di Adatta, che legge "
                          "fino alla versione %2.",
                          {version->dump(), std::to_string(kDesignFileVersion)})};
    }
    DesignFile design;
    // The readers run in this order and stop at the first error, so a file with several faults
    // reports the earliest section's fault.
    for (const auto read : {ReadInput, ReadLines, ReadSource, ReadBoard, ReadResponse, ReadNetworks, ReadNoise}) {
        if (std::optional<IoError> error = read(document, design)) {
            return *error;
        }
    }
    return design;
}

Result<DesignFile> ReadDesignFile(const std::filesystem::path& path) {
    // A failed read passes its IoError on unchanged; only text that was read is parsed.
    Result<std::string> text = ReadTextFile(path);
    if (!text) {
        return text.error();
    }
    return ReadDesign(*text);
}

}  // namespace adatta::io
