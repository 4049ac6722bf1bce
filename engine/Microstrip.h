#pragma once

#include <optional>
#include <string_view>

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

// The sentence shown for a warning, in the program's language.
[[nodiscard]] std::string_view WarningText(Warning warning);

}  // namespace adatta::microstrip
