/*
 * Builds, once, the table of entries that create the stability and response windows and hand them
 * new band, noise, session or board data.
 */
#include "ui/LinkedAnalysisWindows.h"

#include <utility>

#include "ui/ResponseWindow.h"
#include "ui/StabilityWindow.h"

namespace adatta::ui {

const AnalysisWindows& LinkedAnalysisWindows() {
    // A function-local static is initialised once, even under concurrent first calls, and every
    // later call returns the same reference.
    static const AnalysisWindows windows{
        .stability = [](Form1& input) -> QWidget* { return new StabilityWindow(input); },
        .stabilityData =
            [](QWidget* window, std::vector<stability::BandPoint> band, std::optional<stability::NoiseParams> noise) {
                // The window must be one that the .stability entry created, because static_cast
                // checks nothing about the type.
                auto* stability = static_cast<StabilityWindow*>(window);
                stability->SetBand(std::move(band));
                stability->SetNoise(noise);
            },
        .response = [](Session& session, MessageService messages) -> QWidget* {
            return new ResponseWindow(session, std::move(messages));
        },
        .responseSessionChanged = [](QWidget* window) { static_cast<ResponseWindow*>(window)->SessionChanged(); },
        .responseBoardChanged = [](QWidget* window) { static_cast<ResponseWindow*>(window)->BoardChanged(); },
    };
    return windows;
}

}  // namespace adatta::ui
