#include "commands/FileCommands.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "commands/Fields.h"
#include "commands/NumberText.h"
#include "engine/Constants.h"
#include "io/TextNumbers.h"

namespace adatta {
namespace {

// Magnitude and angle in degrees of a complex value.
std::pair<double, double> MagnitudeDegrees(rf::Cplx c) {
    return {std::hypot(c.real(), c.imag()), std::atan2(c.imag(), c.real()) * 180.0 / kPi};
}

// The shortest text of the double: the field filter takes digits, ".", "e", "E", "-" and "+", which is
// all that text ever holds, and ParseNumber reads it back exactly.
std::string FieldText(double value) { return io::WriteShortest(value); }

bool IsInputField(std::string_view control) {
    return std::any_of(kInputFields.begin(), kInputFields.end(),
                       [control](const FieldSpec& field) { return field.control == control; });
}

}  // namespace

io::Result<TouchstoneImport> ImportTouchstonePoint(const io::TouchstoneData& data, double fMHz) {
    const double fHz = fMHz * 1e6;
    io::Result<io::SAtFrequency> at = io::SAt(data, fHz);
    if (!at.ok()) {
        return at.error();
    }
    TouchstoneImport out;
    out.at = at.value();

    // A listed point of a DB or MA file shows the numbers the file wrote.
    const auto listed =
        std::find_if(data.points.begin(), data.points.end(), [fHz](const io::NetworkPoint& p) { return p.fHz == fHz; });
    std::array<std::pair<double, double>, 4> polar{};  // S11, S12, S21, S22
    if (!out.at.interpolated && !out.at.renormalised && listed != data.points.end() && listed->written) {
        for (std::size_t k = 0; k < 4; ++k) {
            polar[k] = {(*listed->written)[k][0], (*listed->written)[k][1]};
        }
    } else {
        polar = {MagnitudeDegrees(out.at.s.s11), MagnitudeDegrees(out.at.s.s12), MagnitudeDegrees(out.at.s.s21),
                 MagnitudeDegrees(out.at.s.s22)};
    }
    out.fields = {
        {"Text1", FieldText(polar[0].first)},      {"Text2", FieldText(polar[0].second)},
        {"Text3", FieldText(polar[2].first)},      {"Text4", FieldText(polar[2].second)},
        {"Text5", FieldText(polar[1].first)},      {"Text6", FieldText(polar[1].second)},
        {"Text7", FieldText(polar[3].first)},      {"Text8", FieldText(polar[3].second)},
        {"Text9", FieldText(out.at.referenceOhm)}, {"Text14", FieldText(fMHz)},
    };
    if (out.at.interpolated) {
        out.notices.push_back("I parametri S a " + FieldText(fMHz) +
                              " MHz sono interpolati linearmente tra i due punti più vicini del file.");
    }
    if (out.at.renormalised) {
        out.notices.push_back("Le resistenze di riferimento del file (" + FieldText(data.reference[0]) + " e " +
                              FieldText(data.reference[1]) +
                              " ohm) sono diverse: i parametri S sono stati riportati a 50 ohm.");
    }
    out.noise = io::NoiseAt(data, fHz);
    return out;
}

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
    design.input = kept;
    for (const auto& [field, text] : inputs.input.fields) {
        design.input[field] = text;
    }
    design.feedback = inputs.input.feedback;
    design.zos = inputs.lines.zos;
    design.kvs = inputs.lines.kvs;
    design.kva = inputs.lines.kva;
    const BoardTexts& board = document.Board();
    design.board = io::BoardFields{board.er, board.hMm, board.tUm, board.tand};
    const ResponseSettings& response = document.Response();
    design.response = io::ResponseFields{.lines = response.microstripLines ? "microstrip" : "ideal", .band = {}};
    if (const std::optional<BandTexts>& band = response.band) {
        design.response->band =
            io::BandFields{band->start, band->stop, band->points,
                           band->scale == response::SweepScale::Logarithmic ? "logarithmic" : "linear"};
    }
    // Kept only when chosen, so a maximum-gain design's file reads as it always did.
    if (document.Noise() != NoiseSettings{}) {
        design.noise = document.Noise();
    }
    return design;
}

FieldTexts DesignFieldTexts(const io::DesignFile& design) {
    FieldTexts texts;
    for (const std::string_view field : io::kDesignInputFields) {
        texts.emplace_back(std::string(field), design.input.at(std::string(field)));
    }
    // A file from before the series element keeps the window's initial values for it.
    for (const std::string_view field : io::kDesignOptionalFields) {
        if (IsInputField(field)) {
            const auto it = design.input.find(std::string(field));
            texts.emplace_back(std::string(field),
                               it != design.input.end() ? it->second : std::string(FindField(field).initial));
        }
    }
    return texts;
}

std::map<std::string, std::string> DesignKeptFields(const io::DesignFile& design) {
    std::map<std::string, std::string> kept;
    for (const std::string_view field : io::kDesignOptionalFields) {
        if (const auto it = design.input.find(std::string(field)); it != design.input.end() && !IsInputField(field)) {
            kept.insert(*it);
        }
    }
    return kept;
}

LineTexts DesignLineTexts(const io::DesignFile& design) { return {design.zos, design.kvs, design.kva}; }

BoardTexts DesignBoardTexts(const io::DesignFile& design) {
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
    settings.microstripLines = design.response->lines == "microstrip";
    if (const std::optional<io::BandFields>& band = design.response->band) {
        settings.band =
            BandTexts{band->start, band->stop, band->points,
                      band->scale == "logarithmic" ? response::SweepScale::Logarithmic : response::SweepScale::Linear};
    }
    return settings;
}

void ShowFileError(const io::IoError& error, MessageView& view) { view.ShowMessage(error.text); }

}  // namespace adatta
