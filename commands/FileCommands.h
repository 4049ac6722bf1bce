#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "commands/Controls.h"
#include "commands/DesignDocument.h"
#include "commands/Views.h"
#include "io/DesignFile.h"
#include "io/Result.h"
#include "io/Touchstone.h"

namespace adatta {

// The fields a Touchstone point fills: the eight S fields, the frequency and Ro.
inline constexpr std::array<std::string_view, 10> kTouchstoneFields{
    control::kS11Magnitude, control::kS11Phase,     control::kS21Magnitude, control::kS21Phase,  control::kS12Magnitude,
    control::kS12Phase,     control::kS22Magnitude, control::kS22Phase,     control::kFrequency, control::kRo};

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

// The design as the windows hold it: the input texts as typed (the series element's too), the feedback
// choice, the line texts, and fields a design file held that this window does not show (kept for the
// next save).
[[nodiscard]] io::DesignFile CollectDesign(const InputView& view, const LineTexts& lines,
                                           const std::map<std::string, std::string>& keptFields = {});

// The design file of a document: its texts as typed, its board and the response window's settings, and
// `kept`, fields a file held that the window does not show. The transistor's file is the caller's to
// add, relative to where the file goes.
[[nodiscard]] io::DesignFile DocumentDesignFile(const DesignDocument& document,
                                                const std::map<std::string, std::string>& kept = {});

// The input texts of a design, in the window's order, then the series element's, which take their
// initial texts when the file has none (fields it holds that the window lacks are not among them).
[[nodiscard]] FieldTexts DesignFieldTexts(const io::DesignFile& design);

// Fields of a design that the input window does not have, kept so a save writes them back.
[[nodiscard]] std::map<std::string, std::string> DesignKeptFields(const io::DesignFile& design);

[[nodiscard]] LineTexts DesignLineTexts(const io::DesignFile& design);

// The board and the response window's settings a design file holds; the initial ones where it has none.
[[nodiscard]] BoardTexts DesignBoardTexts(const io::DesignFile& design);
[[nodiscard]] ResponseSettings DesignResponseSettings(const io::DesignFile& design);
// The networks a design file holds; the defaults where it has none.
[[nodiscard]] NetworkChoices DesignNetworkChoices(const io::DesignFile& design);

// A file's path as a design file at `designFile` names it: relative to the design file's folder.
[[nodiscard]] std::string RelativePath(const std::filesystem::path& file, const std::filesystem::path& designFile);

// The message shown when a file cannot be read or written.
void ShowFileError(const io::IoError& error, MessageView& view);

}  // namespace adatta
