#pragma once

#include <array>
#include <optional>
#include <string>

#include "commands/DesignDocument.h"
#include "commands/NetworksReport.h"
#include "commands/NoiseCommand.h"
#include "commands/StabilityReport.h"
#include "engine/DesignState.h"
#include "engine/Microstrip.h"
#include "engine/Response.h"
#include "io/DesignFile.h"

// Kept free of Qt types so that adatta-cli can call it without knowing Qt.
namespace adatta::report {

// The Touchstone file the transistor was imported from.
struct TransistorFile {
    std::string name;  // the file's name, without its folder
    double fMHz = 0.0;
};

// The design's noise, when the transistor's noise is known: the transistor with its feedback at f0 and its
// circles, the figures at the design's Γs and ΓL, and the amplifier's noise figure at f0.
struct ReportNoise {
    std::string goal;  // GoalName; "gain" for the conjugate match
    NoiseOutcome outcome;
    std::optional<double> nfAmpDb;    // on the ideal lines
    std::optional<double> nfBoardDb;  // on the board in use, when one was read
    // As built with bought parts and their Q, the lines on the board in use: none without that board or
    // networks that can be built.
    std::optional<double> nfBuiltDb;
};

// What a report shows: a completed design and, where they exist, the file its transistor came from,
// the stability at f0, the response over a band and, where the board was read, its microstrip lines.
struct ReportData {
    DesignState record;
    std::optional<TransistorFile> transistorFile;
    std::optional<StabilityReport> stability;
    std::optional<response::Sweep> response;
    std::optional<microstrip::Board> board;
    std::optional<rf::AmplifierOnBoard> lines;
    // The networks as the document chose them: each port's elements and the bill of materials.
    std::optional<NetworksReport> networks;
    std::optional<ReportNoise> noise;
};

// The report of the document's completed design: the design, its transistor's stability with and without
// the feedback, the response over the band the response window shows first (the file's whole range with
// imported data), the Touchstone file the transistor came from, if any, and the noise where it is known. The document
// must hold a design of its inputs.
[[nodiscard]] ReportData CollectReport(const DesignDocument& document);

// Writes the A4 report: inputs, match, networks, verification, stability, both circuit diagrams, the
// response plot, the networks with their parts and the bill of materials, the microstrip table and board
// drawing. Needs a running QGuiApplication. On failure
// returns false with the message.
bool WritePdfReport(const std::string& path, const ReportData& data, std::string& message);

}  // namespace adatta::report
