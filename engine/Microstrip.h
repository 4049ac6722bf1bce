#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/DesignState.h"

namespace adatta::microstrip {

// The speed of light in vacuum [m/s]: a board is a physical object, so its lengths use the physical
// constant rather than the design's round 300000 km/s.
inline constexpr double kC0 = 299792458.0;

// The substrate and its copper. Defaults: FR-4 with 35 um copper.
struct Board {
    double er = 4.4;         // relative permittivity
    double hMm = 1.6;        // substrate height [mm]
    double tUm = 35.0;       // strip thickness [um]; 0 is an ideal thin strip
    double tand = 0.02;      // dielectric loss tangent
    double sigmaSm = 5.8e7;  // conductor conductivity [S/m]

    friend bool operator==(const Board&, const Board&) = default;
};

// A strip of width wMm on the board, at one frequency.
struct Analysis {
    double z0 = 0.0;            // quasi-static impedance with the thickness correction [ohm]
    double epsEffStatic = 0.0;  // quasi-static effective permittivity with the thickness correction
    double epsEff = 0.0;        // with dispersion at the frequency
    double alphaC = 0.0;        // conductor loss [Np/m]
    double alphaD = 0.0;        // dielectric loss [Np/m]
};

// Quasi-static impedance and permittivity (no dispersion): what synthesis solves for.
struct Static {
    double z0 = 0.0;
    double epsEff = 0.0;
};

[[nodiscard]] Static AnalyzeStatic(const Board& board, double wMm);
[[nodiscard]] Analysis Analyze(const Board& board, double wMm, double fHz);
// The same with the strip's quasi-static figures already at hand (AnalyzeStatic of this strip): a
// sweep works them out once, since they do not change with frequency.
[[nodiscard]] Analysis Analyze(const Board& board, double wMm, const Static& quasiStatic, double fHz);

// Width giving z0 within 1e-6 ohm, searched between 0.01 h and 100 h; none when z0 lies outside.
[[nodiscard]] std::optional<double> SynthesizeWidth(const Board& board, double z0);

// The starting width of the synthesis: the closed form for a thin strip [mm].
[[nodiscard]] double ClosedFormWidth(const Board& board, double z0);

enum class Warning {
    Unrealisable,        // no width in the formulas' range gives the impedance
    StaticValidity,      // W/h outside 0.01 .. 100
    DispersionValidity,  // W/h outside 0.1 .. 100, er above 20 or h/lambda0 above 0.13
    TooThin,             // W below 0.1 mm
    TooWide,             // W above a quarter of the guided wavelength
};

// The sentence shown for a warning.
[[nodiscard]] std::string_view WarningText(Warning warning);

enum class LineName { StubIn, StubOut, TransformerIn, TransformerOut };

[[nodiscard]] std::string_view LineKey(LineName name);    // "stubIn", ...
[[nodiscard]] std::string_view LineTitle(LineName name);  // the line's name as the windows show it

// One line of the design on the board. Without a width (realisable false) the numbers mean nothing.
struct Line {
    LineName name = LineName::StubIn;
    double z0 = 0.0;
    bool realisable = false;
    double wMm = 0.0;
    double epsEff = 0.0;  // at f0
    double kv = 0.0;
    double lambdaGMm = 0.0;
    double electricalDeg = 0.0;
    double lengthMm = 0.0;
    double lossDb = 0.0;
    std::vector<Warning> warnings;
};

// The four lines of a completed design (stubs at Zos, transformers at Zoin and Zoout) at fMHz.
[[nodiscard]] std::array<Line, 4> RealizeDesign(const DesignState& design, const Board& board);

}  // namespace adatta::microstrip
