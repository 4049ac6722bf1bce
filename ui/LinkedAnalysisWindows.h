#pragma once

#include "ui/AnalysisWindows.h"

namespace adatta::ui {

// The chart windows as this library builds them: what the module hands out, and what the tests use.
[[nodiscard]] const AnalysisWindows& LinkedAnalysisWindows();

}  // namespace adatta::ui
