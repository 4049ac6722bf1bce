#pragma once

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <optional>
#include <ostream>
#include <string>
#include <variant>

#include "engine/AmplifierNoise.h"
#include "engine/Response.h"
#include "engine/StabilityCircles.h"

namespace adatta::cli {

// What --sweep asks for: a band typed as START:STOP:POINTS, or the imported file's own frequencies.
struct FileFrequencies {};
using SweepRequest = std::variant<response::SweepPlan, FileFrequencies>;

// "START:STOP:POINTS" in MHz with 0 < START < STOP and 2 <= POINTS <= kMaxBandPoints, or "file".
[[nodiscard]] std::optional<SweepRequest> ParseSweep(const std::string& text);

struct SweepOptions {
    std::string sweep;
    std::string lines = "ideal";  // "ideal" or "microstrip"
    std::string exportCsv;
    std::string exportS2p;
    CLI::Option* sweepOption = nullptr;
    CLI::Option* csvOption = nullptr;
    CLI::Option* s2pOption = nullptr;
    CLI::Option* linesOption = nullptr;

    // --sweep-lines microstrip: the design's lines on the --er/--h-mm/--t-um/--tand board.
    [[nodiscard]] bool MicrostripLines() const { return lines == "microstrip"; }

    // --sweep file: the transistor file's own frequencies.
    [[nodiscard]] bool FileFrequenciesAsked() const;

    // Any of them asks for the response after the design.
    [[nodiscard]] bool Requested() const;
};

void AddSweepOptions(CLI::App& app, SweepOptions& options);

// Today's date as YYYY-MM-DD, for an export's header.
[[nodiscard]] std::string TodayText();

// The "bandStability" object: the lowest μ, where, and the runs of frequencies where μ <= 1.
[[nodiscard]] nlohmann::ordered_json BandStabilityToJson(const stability::BandStability& band);

// The "sweep" object of the JSON output; with the amplifier's noise figure over the same frequencies, each
// point's "NFdB", whether the noise parameters were held, and where |Γin| or |Γout| reaches 1. Each point
// has "gammaInMag" and "gammaOutMag", and "oscillationRisk" lists the runs where either reaches 1.
[[nodiscard]] nlohmann::ordered_json SweepToJson(const response::Sweep& sweep,
                                                 const rf::AmplifierNoiseSweep* noise = nullptr);

// The figures and a short table of at most `rows` evenly spaced points.
void PrintSweepText(std::ostream& out, const response::Sweep& sweep, std::size_t rows = 11);

}  // namespace adatta::cli
