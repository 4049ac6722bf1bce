/*
 * Converts among a Touchstone file's data, the document's typed texts and the design-file record.
 * ImportTouchstonePoint turns the S-parameters at one frequency into field texts, notices and
 * noise data. DocumentDesignFile and CollectDesign build a design file from a document, and the
 * Design* readers turn a design file back into texts and choices for opening. Names such as lines,
 * scale, series and bias feed are written as words and read back with defaults for unknown words.
 */
#include "commands/FileCommands.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "commands/Catalogue.h"
#include "commands/Controls.h"
#include "commands/Fields.h"
#include "commands/NumberText.h"
#include "engine/Constants.h"
#include "io/TextNumbers.h"

namespace adatta {
namespace {

// Magnitude and angle in degrees of a complex value.
std::pair<double, double> MagnitudeDegrees(rf::Cplx c) {
    // atan2 gives the angle in (-180°, 180°], so -1+0i becomes magnitude 1 at 180°.
    return {std::hypot(c.real(), c.imag()), std::atan2(c.imag(), c.real()) * 180.0 / kPi};
}

// The shortest text of the double: the field filter takes digits, ".", "e", "E", "-" and "+", which is
// all that text ever holds, and ParseNumber reads it back exactly.
std::string FieldText(double value) { return io::WriteShortest(value); }

// Each input field and the key a design file keeps its text under.
constexpr std::array<std::pair<std::string_view, std::string_view>, 15> kFileKeys{{
    {control::kS11Magnitude, io::design_key::kS11Magnitude},
    {control::kS11Phase, io::design_key::kS11Phase},
    {control::kS21Magnitude, io::design_key::kS21Magnitude},
    {control::kS21Phase, io::design_key::kS21Phase},
    {control::kS12Magnitude, io::design_key::kS12Magnitude},
    {control::kS12Phase, io::design_key::kS12Phase},
    {control::kS22Magnitude, io::design_key::kS22Magnitude},
    {control::kS22Phase, io::design_key::kS22Phase},
    {control::kRo, io::design_key::kRo},
    {control::kRE, io::design_key::kRE},
    {control::kRf, io::design_key::kRf},
    {control::kRL, io::design_key::kRL},
    {control::kFrequency, io::design_key::kFrequency},
    {control::kLf, io::design_key::kLf},
    {control::kCf, io::design_key::kCf},
}};

// The field a design file's key belongs to; empty for a key no field of the window has.
std::string_view ControlOfKey(std::string_view key) {
    const auto* const it =
        std::find_if(kFileKeys.begin(), kFileKeys.end(), [key](const auto& pair) { return pair.second == key; });
    return it == kFileKeys.end() ? std::string_view() : it->first;
}

}  // namespace

io::Result<TouchstoneImport> ImportTouchstonePoint(const io::TouchstoneData& data, double fMHz) {
    // The file's points are in hertz, so 500 MHz is looked up as 5e8 Hz.
    const double fHz = fMHz * 1e6;
    io::Result<io::SAtFrequency> at = io::SAt(data, fHz);
    // A failed lookup returns its error unchanged, and no fields or notices are made.
    if (!at.ok()) {
        return at.error();
    }
    TouchstoneImport out;
    out.at = at.value();

    // A listed point of a DB or MA file shows the numbers the file wrote.
    const auto listed =
        std::find_if(data.points.begin(), data.points.end(), [fHz](const io::NetworkPoint& p) { return p.fHz == fHz; });
    // Kept in the file's order S11, S12, S21, S22. The fields below take indices 0, 2, 1, 3 to
    // follow the window's order.
    std::array<std::pair<double, double>, 4> polar{};  // S11, S12, S21, S22
    // The written pair is used only for a point whose frequency equals fHz exactly and whose
    // values were neither interpolated nor renormalised. In every other case the pair is computed
    // from the complex values.
    if (!out.at.interpolated && !out.at.renormalised && listed != data.points.end() && listed->written) {
        for (std::size_t k = 0; k < 4; ++k) {
            polar[k] = {(*listed->written)[k][0], (*listed->written)[k][1]};
        }
    } else {
        polar = {MagnitudeDegrees(out.at.s.s11), MagnitudeDegrees(out.at.s.s12), MagnitudeDegrees(out.at.s.s21),
                 MagnitudeDegrees(out.at.s.s22)};
    }
    // Only the S-parameters, Ro and the frequency are filled, so RE, RL and the feedback fields
    // keep whatever was typed.
    out.fields = {
        {std::string(control::kS11Magnitude), FieldText(polar[0].first)},
        {std::string(control::kS11Phase), FieldText(polar[0].second)},
        {std::string(control::kS21Magnitude), FieldText(polar[2].first)},
        {std::string(control::kS21Phase), FieldText(polar[2].second)},
        {std::string(control::kS12Magnitude), FieldText(polar[1].first)},
        {std::string(control::kS12Phase), FieldText(polar[1].second)},
        {std::string(control::kS22Magnitude), FieldText(polar[3].first)},
        {std::string(control::kS22Phase), FieldText(polar[3].second)},
        {std::string(control::kRo), FieldText(out.at.referenceOhm)},
        {std::string(control::kFrequency), FieldText(fMHz)},
    };
    // Each adjustment made by SAt adds its own notice, so both may appear together.
    if (out.at.interpolated) {
        out.notices.push_back(
            catalogue::Fill("I parametri S a %1 MHz sono interpolati linearmente tra i due punti più vicini del file.",
                            {FieldText(fMHz)}));
    }
    if (out.at.renormalised) {
        out.notices.push_back(
            catalogue::Fill("Le resistenze di riferimento del file (%1 e %2 ohm) sono diverse: i parametri S sono "
                            "stati riportati a 50 ohm.",
                            {FieldText(data.reference[0]), FieldText(data.reference[1])}));
    }
    // Taken at the same frequency in hertz as the S-parameters.
    out.noise = io::NoiseAt(data, fHz);
    return out;
}

// The throwaway document carries only the window's texts and the given lines, so the board,
// response, networks and noise written are the defaults. A default noise setting leaves out the
// noise section.
io::DesignFile CollectDesign(const InputView& view, const LineTexts& lines,
                             const std::map<std::string, std::string>& keptFields) {
    DesignDocument document;
    document.SetInput(ReadInputTexts(view));
    document.SetLines(lines);
    return DocumentDesignFile(document, keptFields);
}

io::DesignFile DocumentDesignFile(const DesignDocument& document, const std::map<std::string, std::string>& kept) {
    const DesignInputs& inputs = document.Inputs();
    io::DesignFile design;
    // The kept fields go in first, so a window field with the same key overwrites them.
    design.input = kept;
    for (const auto& [control, key] : kFileKeys) {
        // A field absent from the typed texts leaves its key out, or leaves the kept value in
        // place.
        if (const auto it = inputs.input.fields.find(std::string(control)); it != inputs.input.fields.end()) {
            design.input[std::string(key)] = it->second;
        }
    }
    design.feedback = inputs.input.feedback;
    design.zos = inputs.lines.zos;
    design.kvs = inputs.lines.kvs;
    design.kva = inputs.lines.kva;
    const BoardTexts& board = document.Board();
    design.board = io::BoardFields{board.er, board.hMm, board.tUm, board.tand};
    const ResponseSettings& response = document.Response();
    // The band starts empty and is filled only when the user has set one, so a file without a band
    // keeps following the design.
    design.response = io::ResponseFields{.lines = response.microstripLines ? "microstrip" : "ideal", .band = {}};
    if (const std::optional<BandTexts>& band = response.band) {
        design.response->band =
            io::BandFields{band->start, band->stop, band->points,
                           band->scale == response::SweepScale::Logarithmic ? "logarithmic" : "linear"};
    }
    const NetworkChoices& n = document.Networks();
    // The series and bias feed are stored by name. DesignNetworkChoices reads them back through
    // SeriesNamed and BiasFeedNamed.
    design.networks = io::NetworkFields{n.inputTopology,
                                        n.outputTopology,
                                        n.loadedQ,
                                        std::string(rf::SeriesName(n.series)),
                                        n.qL,
                                        n.qC,
                                        std::string(BiasFeedName(n.biasFeed))};
    // Kept only when chosen, so a maximum-gain design's file reads as it always did.
    if (document.Noise() != NoiseSettings{}) {
        design.noise = document.Noise();
    }
    return design;
}

// Builds the texts that SetTransistor and opening expect, in the order of io::kDesignInputFields.
FieldTexts DesignFieldTexts(const io::DesignFile& design) {
    FieldTexts texts;
    for (const std::string_view key : io::kDesignInputFields) {
        // `at` throws std::out_of_range when the design file lacks a required key.
        texts.emplace_back(std::string(ControlOfKey(key)), design.input.at(std::string(key)));
    }
    // A file from before the series element keeps the window's initial values for it.
    for (const std::string_view key : io::kDesignOptionalFields) {
        // Optional keys that belong to no field are skipped here and are taken up by
        // DesignKeptFields instead. Between them, the two functions cover every optional key.
        if (const std::string_view control = ControlOfKey(key); !control.empty()) {
            const auto it = design.input.find(std::string(key));
            texts.emplace_back(std::string(control),
                               it != design.input.end() ? it->second : std::string(FindField(control).initial));
        }
    }
    return texts;
}

// Gathers the present optional keys that no window field shows. Passing these back into
// DocumentDesignFile writes them out again unchanged.
std::map<std::string, std::string> DesignKeptFields(const io::DesignFile& design) {
    std::map<std::string, std::string> kept;
    for (const std::string_view key : io::kDesignOptionalFields) {
        if (const auto it = design.input.find(std::string(key));
            it != design.input.end() && ControlOfKey(key).empty()) {
            kept.insert(*it);
        }
    }
    return kept;
}

LineTexts DesignLineTexts(const io::DesignFile& design) { return {design.zos, design.kvs, design.kva}; }

BoardTexts DesignBoardTexts(const io::DesignFile& design) {
    // A file without a board section gives the default board texts.
    if (!design.board) {
        return {};
    }
    return {design.board->er, design.board->hMm, design.board->tUm, design.board->tand};
}

ResponseSettings DesignResponseSettings(const io::DesignFile& design) {
    ResponseSettings settings;
    if (!design.response) {
        return settings;
    }
    // Any word other than "microstrip" means ideal lines. Likewise, any scale other than
    // "logarithmic" below means linear.
    settings.microstripLines = design.response->lines == "microstrip";
    if (const std::optional<io::BandFields>& band = design.response->band) {
        settings.band =
            BandTexts{band->start, band->stop, band->points,
                      band->scale == "logarithmic" ? response::SweepScale::Logarithmic : response::SweepScale::Linear};
    }
    return settings;
}

NetworkChoices DesignNetworkChoices(const io::DesignFile& design) {
    NetworkChoices choices;
    if (const std::optional<io::NetworkFields>& n = design.networks) {
        choices.inputTopology = n->input;
        choices.outputTopology = n->output;
        choices.loadedQ = n->loadedQ;
        // Unknown names fall back to Exact parts and a choke feed. A file without a networks
        // section keeps all the NetworkChoices defaults.
        choices.series = rf::SeriesNamed(n->parts).value_or(rf::PartSeries::Exact);
        choices.qL = n->qL;
        choices.qC = n->qC;
        choices.biasFeed = BiasFeedNamed(n->biasFeed).value_or(rf::BiasFeedKind::Choke);
    }
    return choices;
}

// For a transistor file at /a/t/x.s2p and a design file at /a/d/p.dsn, the folder is /a/d and the
// result is "../t/x.s2p", written with '/' separators.
std::string RelativePath(const std::filesystem::path& file, const std::filesystem::path& designFile) {
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::absolute(designFile, error).parent_path();
    const std::filesystem::path relative = std::filesystem::absolute(file, error).lexically_relative(folder);
    // An empty relative path, as when no relative route exists between the two paths, falls back
    // to the file's path as given.
    return relative.empty() ? file.string() : relative.generic_string();
}

// Only the error's text is shown, with nothing else added.
void ShowFileError(const io::IoError& error, MessageView& view) { view.ShowMessage(error.text); }

}  // namespace adatta
