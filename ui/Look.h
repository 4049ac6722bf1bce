#pragma once

#include <QFont>
#include <QRect>
#include <QRgb>

namespace adatta::ui {

// Positions and sizes are written in layout units of 1/1440 inch: 15 to a pixel at 96 dots per inch.
inline constexpr int kUnitsPerPixel = 15;

struct Units {
    int left;
    int top;
    int width;
    int height;
};

[[nodiscard]] constexpr int ToPixels(int units) { return units / kUnitsPerPixel; }

[[nodiscard]] constexpr QRect ToPixels(Units at) {
    return {ToPixels(at.left), ToPixels(at.top), ToPixels(at.width), ToPixels(at.height)};
}

inline constexpr QRgb kFieldColour = 0xFFC0C0;         // fields the user edits
inline constexpr QRgb kDesignColour = 0xC0C0FF;        // design results and the design button
inline constexpr QRgb kVerificationColour = 0xFFC080;  // verification boxes and their button
inline constexpr QRgb kStaleTextColour = 0x808080;     // a value box's text once its inputs have changed
// An analysis window's curves and drawings once the design they show is no longer the current one.
inline constexpr double kStaleOpacity = 0.35;
inline constexpr QRgb kWithFeedbackColour = 0x00FF00;
inline constexpr QRgb kWithoutFeedbackColour = 0xFF8000;
inline constexpr QRgb kWithInductorColour = 0x00FFFF;
inline constexpr QRgb kWithCapacitorColour = 0xFFFF00;

// Fusion on every desktop: the buttons' own face colours need a style that paints the palette.
void UseProgramStyle();

// The windows' face: bold, 8.25 pt at 96 dpi. Sized in pixels because the layout is in pixels, so the
// captions keep fitting their boxes whatever the screen's dpi.
[[nodiscard]] QFont ControlFont();
// The ohm units, 9 pt bold.
[[nodiscard]] QFont UnitFont();
// The frequency's "f", 9.75 pt bold.
[[nodiscard]] QFont LargeFont();

}  // namespace adatta::ui
