#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Scattering.h"
#include "io/Result.h"

namespace adatta::io {

// Magnitude and angle in degrees of S11, S12, S21, S22, exactly as a DB or MA file of S-parameters gave
// them, so a listed point can be shown as written.
using PolarS = std::array<std::array<double, 2>, 4>;

struct NetworkPoint {
    double fHz = 0.0;
    rf::TwoPort s;                  // at the file's references
    std::optional<PolarS> written;  // only for S-parameters in DB or MA
};

// Noise parameters at one frequency, on port 1's side: Γopt as written (magnitude, degrees), Rn in ohm.
struct NoisePoint {
    double fHz = 0.0;
    double nfMinDb = 0.0;
    double gammaOptMag = 0.0;
    double gammaOptDeg = 0.0;
    double rnOhm = 0.0;
};

// A two-port Touchstone file as read: S-parameters whatever the file held, each port's own reference.
struct TouchstoneData {
    int version = 1;  // 1 for 1.x, 2 for 2.x
    std::array<double, 2> reference{50.0, 50.0};
    std::vector<NetworkPoint> points;  // frequencies strictly increasing
    std::vector<NoisePoint> noise;     // frequencies strictly increasing, any range
};

// Reads the text of a .s2p/.ts file. `portsFromName` is the port count the file's name declares
// (".s3p" -> 3), 0 when the name says nothing; a count other than 2 refuses the file.
[[nodiscard]] Result<TouchstoneData> ReadTouchstone(std::string_view text, int portsFromName = 0);

// Reads a file from disk, with the port count its extension declares.
[[nodiscard]] Result<TouchstoneData> ReadTouchstoneFile(const std::filesystem::path& path);

// The port count in a name like "x.s2p" or "X.S3P"; 0 for any other name (".ts" included).
[[nodiscard]] int PortsFromFileName(const std::filesystem::path& path);

// S at one frequency, referenced to 50 ohm on both ports when the file's references differ.
struct SAtFrequency {
    rf::TwoPort s;
    double referenceOhm = 50.0;  // both ports' reference after any renormalisation
    bool interpolated = false;
    bool renormalised = false;
};

// A frequency inside the file's range gives S there: a listed point exactly, between two points the
// linear interpolation of real and imaginary parts, after any renormalisation of each point. Outside the
// range there is no value (no extrapolation), and the error says the range.
[[nodiscard]] Result<SAtFrequency> SAt(const TouchstoneData& data, double fHz);

// Noise parameters at a frequency, Γopt referenced like SAt's S; none outside the noise points.
struct NoiseAtFrequency {
    double nfMinDb = 0.0;
    rf::Cplx gammaOpt;
    double rnOhm = 0.0;
    bool interpolated = false;
};
[[nodiscard]] std::optional<NoiseAtFrequency> NoiseAt(const TouchstoneData& data, double fHz);

// What the writer needs: the points (increasing frequencies), each port's reference, the noise points.
struct TouchstoneWriteInput {
    std::vector<NetworkPoint> points;
    std::array<double, 2> reference{50.0, 50.0};
    std::vector<NoisePoint> noise;
    std::string date;     // for the comment header, e.g. "2026-12-13"
    std::string comment;  // optional extra header line (device, bias); no line breaks
};

// Touchstone text: version 1.1 when both ports share one reference and any noise block can be found by
// its frequency drop, 2.0 otherwise; `# Hz S RI R x`, 17 significant digits, LF line ends.
[[nodiscard]] std::string WriteTouchstone(const TouchstoneWriteInput& input);

}  // namespace adatta::io
