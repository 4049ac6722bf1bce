#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "commands/Views.h"
#include "io/DesignFile.h"
#include "io/Result.h"
#include "io/Touchstone.h"

namespace adatta {

// Field texts for the input window, in the window's order: control name -> text.
using FieldTexts = std::vector<std::pair<std::string, std::string>>;

// What importing one frequency of a Touchstone file puts in the input window.
struct TouchstoneImport {
    FieldTexts fields;                 // the eight S fields (magnitude, degrees), Text14 (MHz), Text9 (Ro)
    std::vector<std::string> notices;  // what the user is told: interpolated, renormalised
    io::SAtFrequency at;
    std::optional<io::NoiseAtFrequency> noise;
};

// The fields for the file's S-parameters at fMHz, each as the shortest text that reads back to the same
// double and passes the field filter; refused outside the file's range. Changes nothing itself.
[[nodiscard]] io::Result<TouchstoneImport> ImportTouchstonePoint(const io::TouchstoneData& data, double fMHz);

// The line texts of the results window: Zos (Text13), kvs (Text15), kva (Text16).
struct LineTexts {
    std::string zos = "60";
    std::string kvs = "0.547";
    std::string kva = "0.547";
};

// The design as the windows hold it: the input texts as typed (the series element's too), the feedback
// choice, the line texts, and fields a design file held that this window does not show (kept for the
// next save).
[[nodiscard]] io::DesignFile CollectDesign(const InputView& view, const LineTexts& lines,
                                           const std::map<std::string, std::string>& keptFields = {});

// The option button for a design file's feedback choice.
[[nodiscard]] std::string_view FeedbackOption(const std::string& feedback);

// The input texts of a design, in the window's order, then the series element's, which take their
// initial texts when the file has none (fields it holds that the window lacks are not among them).
[[nodiscard]] FieldTexts DesignFieldTexts(const io::DesignFile& design);

// Fields of a design that the input window does not have, kept so a save writes them back.
[[nodiscard]] std::map<std::string, std::string> DesignKeptFields(const io::DesignFile& design);

[[nodiscard]] LineTexts DesignLineTexts(const io::DesignFile& design);

// The message shown when a file cannot be read or written.
void ShowFileError(const io::IoError& error, MessageView& view);

}  // namespace adatta
