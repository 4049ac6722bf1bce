#pragma once

#include <array>
#include <optional>
#include <string>

#include "engine/DesignState.h"
#include "engine/Microstrip.h"

// Kept free of Qt types so that adatta-cli can call it without knowing Qt.
namespace adatta::report {

// What a report shows: a completed design and, where the board was read, its microstrip lines.
struct ReportData {
    DesignState record;
    std::optional<microstrip::Board> board;
    std::optional<std::array<microstrip::Line, 4>> lines;
};

// Writes the A4 report: inputs, match, networks, verification, both circuit diagrams, the microstrip
// table and board drawing. Needs a running QGuiApplication. On failure returns false with the message.
bool WritePdfReport(const std::string& path, const ReportData& data, std::string& message);

}  // namespace adatta::report
