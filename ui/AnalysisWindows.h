#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

#include "commands/Session.h"
#include "engine/StabilityCircles.h"
#include "ui/MessageService.h"

class QWidget;

namespace adatta::ui {

class Form1;

// The windows that draw charts. They are built into a module of their own, loaded when one of them is
// first opened, so that the program starts without Qt Charts and its libraries.
struct AnalysisWindows {
    std::function<QWidget*(Form1& input)> stability;
    std::function<void(QWidget* stability, std::vector<stability::BandPoint> band,
                       std::optional<stability::NoiseParams> noise)>
        stabilityData;
    std::function<QWidget*(Session& session, MessageService messages)> response;
    std::function<void(QWidget* response)> responseSessionChanged;
    std::function<void(QWidget* response)> responseBoardChanged;  // the session holds a new board
};

// Gives the windows, or null with the reason in `error`.
using AnalysisWindowsSource = std::function<const AnalysisWindows*(QString& error)>;

// Set once at start: the program loads the module, the tests link the windows in.
void SetAnalysisWindowsSource(AnalysisWindowsSource source);
[[nodiscard]] const AnalysisWindows* GetAnalysisWindows(QString& error);

// The module from the first of the folders that holds it; loaded on the first call, then kept.
[[nodiscard]] AnalysisWindowsSource AnalysisModule(QStringList folders);

// The module's file name, and the C name of the function it exports.
inline constexpr const char* kAnalysisModuleName = "libadatta_analysis.so";
inline constexpr const char* kAnalysisModuleEntry = "adatta_analysis_windows";

}  // namespace adatta::ui
