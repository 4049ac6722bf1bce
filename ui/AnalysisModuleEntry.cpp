#include "ui/LinkedAnalysisWindows.h"

// What the program looks up when it loads the module.
extern "C" Q_DECL_EXPORT const adatta::ui::AnalysisWindows* adatta_analysis_windows() {
    return &adatta::ui::LinkedAnalysisWindows();
}
