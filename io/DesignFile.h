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

// The matching networks chosen: a topology per port by name, the Pi and T's loaded Q, the series the parts
// are bought in ("exact", "E12", ...), their Q at f0 (none: ideal) and the bias feed where nothing is
// grounded ("choke" or "line", written only for the line; without it a file means the choke).
struct NetworkFields {
    std::string input = "stub-quarter";
    std::string output = "stub-quarter";
    double loadedQ = 5.0;
    std::string parts = "exact";
    std::optional<double> qL;
    std::optional<double> qC;
    std::string biasFeed = "choke";
    bool operator==(const NetworkFields&) const = default;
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
    std::map<std::string, std::string> input;  // key (design_key) -> text
    std::string feedback = "none";             // "none", "Rf", "Rf-Lf" or "Rf-Cf"
    std::string zos;                           // the results window's line texts
    std::string kvs;
    std::string kva;
    std::optional<TouchstoneSource> touchstone;
    // Absent in files written before they were kept: the windows' initial settings stand in.
    std::optional<BoardFields> board;
    std::optional<ResponseFields> response;
    std::optional<NetworkFields> networks;
    std::optional<NoiseFields> noise;
};

// The keys of a design file's "input" object, one a field of the input window. They are the file's own
// names, as the first version wrote them; the windows map their fields to them.
namespace design_key {
inline constexpr std::string_view kS11Magnitude = "Text1";
inline constexpr std::string_view kS11Phase = "Text2";
inline constexpr std::string_view kS21Magnitude = "Text3";
inline constexpr std::string_view kS21Phase = "Text4";
inline constexpr std::string_view kS12Magnitude = "Text5";
inline constexpr std::string_view kS12Phase = "Text6";
inline constexpr std::string_view kS22Magnitude = "Text7";
inline constexpr std::string_view kS22Phase = "Text8";
inline constexpr std::string_view kRo = "Text9";
inline constexpr std::string_view kRE = "Text10";
inline constexpr std::string_view kRf = "Text11";
inline constexpr std::string_view kRL = "Text12";
inline constexpr std::string_view kFrequency = "Text14";
inline constexpr std::string_view kLf = "Text17";
inline constexpr std::string_view kCf = "Text18";
}  // namespace design_key

// The thirteen keys a design file must hold, in the order it writes them.
inline constexpr std::string_view kDesignInputFields[] = {
    design_key::kS11Magnitude, design_key::kS11Phase, design_key::kS21Magnitude, design_key::kS21Phase,
    design_key::kS12Magnitude, design_key::kS12Phase, design_key::kS22Magnitude, design_key::kS22Phase,
    design_key::kRo,           design_key::kRE,       design_key::kRf,           design_key::kRL,
    design_key::kFrequency};
// Keys a design file may hold besides those.
inline constexpr std::string_view kDesignOptionalFields[] = {design_key::kLf, design_key::kCf};

// "board", "response", "networks" and "noise" came later within version 1: a program that does not know them
// ignores them and reads the rest as it always did.
inline constexpr int kDesignFileVersion = 1;

// JSON text of a design file.
[[nodiscard]] std::string WriteDesign(const DesignFile& design);

// Checks structure and types (not whether the texts would pass the fields' checks); unknown keys are
// ignored. Nothing is returned unless the whole file is good.
[[nodiscard]] Result<DesignFile> ReadDesign(std::string_view text);

[[nodiscard]] Result<DesignFile> ReadDesignFile(const std::filesystem::path& path);

}  // namespace adatta::io
