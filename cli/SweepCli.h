#pragma once

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <optional>
#include <ostream>
#include <string>
#include <variant>

#include "engine/Response.h"

namespace adatta::cli {

// What --sweep asks for: a band typed as START:STOP:POINTS, or the imported file's own frequencies.
struct FileFrequencies {};
using SweepRequest = std::variant<response::SweepPlan, FileFrequencies>;

// "START:STOP:POINTS" in MHz with 0 < START < STOP and 2 <= POINTS <= kMaxSweepPoints, or "file".
inline constexpr std::size_t kMaxSweepPoints = 1000000;
[[nodiscard]] std::optional<SweepRequest> ParseSweep(const std::string& text);

struct SweepOptions {
    std::string sweep;
    std::string exportCsv;
    CLI::Option* sweepOption = nullptr;
    CLI::Option* csvOption = nullptr;

    // Any of them asks for the response after the design.
    [[nodiscard]] bool Requested() const;
};

void AddSweepOptions(CLI::App& app, SweepOptions& options);

// The "sweep" object of the JSON output.
[[nodiscard]] nlohmann::ordered_json SweepToJson(const response::Sweep& sweep);

// The figures and a short table of at most `rows` evenly spaced points.
void PrintSweepText(std::ostream& out, const response::Sweep& sweep, std::size_t rows = 11);

}  // namespace adatta::cli
