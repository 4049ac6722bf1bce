#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "io/Result.h"
#include "io/TextFile.h"

namespace adatta::io {

// The Touchstone file a design took its S-parameters from, and the frequency it was read at.
struct TouchstoneSource {
    std::string file;  // relative to the design file's folder
    double fMHz = 0.0;
    bool operator==(const TouchstoneSource&) const = default;
};

// The microstrip board's fields as typed.
struct BoardFields {
    std::string er;
    std::string hMm;
    std::string tUm;
    std::string tand;
    bool operator==(const BoardFields&) const = default;
};

// The response window's band as typed, and its frequency scale.
struct BandFields {
    std::string start;
    std::string stop;
    std::string points;
    std::string scale = "linear";  // "linear" or "logarithmic"
    bool operator==(const BandFields&) const = default;
};

// What the response window was set to: its lines and, once the user set one, its band.
struct ResponseFields {
    std::string lines = "ideal";  // "ideal" or "microstrip"
    std::optional<BandFields> band;
    bool operator==(const ResponseFields&) const = default;
};

// The low-noise design's choices as typed: the goal ("gain", "noise", "nf:X" or "gammaS"), the chosen Γs as
// MAG:DEG, and the transistor's noise parameters (all empty: the Touchstone file's noise block).
struct NoiseFields {
    std::string goal = "gain";
    std::string gammaS;
    std::string nfMinDb;
    std::string gammaOpt;
    std::string rnOhm;
    bool operator==(const NoiseFields&) const = default;
};

// A design as the user typed it: texts exactly as in the fields, whether or not they would pass the
// checks, and nothing computed.
struct DesignFile {
    std::map<std::string, std::string> input;  // input-window control name ("Text1", ...) -> text
    std::string feedback = "none";             // "none", "Rf", "Rf-Lf" or "Rf-Cf"
    std::string zos;                           // the results window's line texts
    std::string kvs;
    std::string kva;
    std::optional<TouchstoneSource> touchstone;
    // Absent in files written before they were kept: the windows' initial settings stand in.
    std::optional<BoardFields> board;
    std::optional<ResponseFields> response;
    std::optional<NoiseFields> noise;
};

// The input window's thirteen field names a design file must hold, in the window's order.
inline constexpr std::string_view kDesignInputFields[] = {"Text1",  "Text2",  "Text3", "Text4", "Text5",
                                                          "Text6",  "Text7",  "Text8", "Text9", "Text10",
                                                          "Text11", "Text12", "Text14"};
// Fields a design file may hold besides those.
inline constexpr std::string_view kDesignOptionalFields[] = {"Text17", "Text18"};

// "board", "response" and "noise" came later within version 1: a program that does not know them ignores them and
// reads the rest as it always did.
inline constexpr int kDesignFileVersion = 1;

// JSON text of a design file.
[[nodiscard]] std::string WriteDesign(const DesignFile& design);

// Checks structure and types (not whether the texts would pass the fields' checks); unknown keys are
// ignored. Nothing is returned unless the whole file is good.
[[nodiscard]] Result<DesignFile> ReadDesign(std::string_view text);

[[nodiscard]] Result<DesignFile> ReadDesignFile(const std::filesystem::path& path);

}  // namespace adatta::io
