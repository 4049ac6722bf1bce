#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "commands/DesignDocument.h"
#include "engine/Amplifier.h"
#include "engine/AmplifierNoise.h"
#include "engine/Response.h"
#include "engine/StabilityCircles.h"
#include "io/Touchstone.h"

namespace adatta {

namespace messages {
inline constexpr std::string_view kResponseNeedsDesign =
    "La risposta in frequenza richiede un progetto completo: esegui prima il progetto e la verifica.";
inline constexpr std::string_view kTransistorHeldConstant = "S del transistor costanti";
inline constexpr std::string_view kCannotWrite = "Impossibile scrivere il file ";
inline constexpr std::string_view kSweepOutsideFile =
    "La banda richiesta non cade nell'intervallo di frequenze del file del transistor.";
inline constexpr std::string_view kIdealLines = "Linee ideali";
inline constexpr std::string_view kNoiseHeldConstant = "Parametri di rumore del transistor costanti";
inline constexpr std::string_view kBoardPattern = "Microstriscia su er %1, h %2 mm, t %3 um, tand %4";
inline constexpr std::string_view kDesignedAmplifier = "Amplificatore progettato";
inline constexpr std::string_view kMicrostripUnavailablePattern = "Risposta in microstriscia non disponibile: %1";
inline constexpr std::string_view kLineNotRealisablePattern =
    "Risposta in microstriscia non disponibile: la linea \"%1\" (Z0 = %2 ohm) non si può realizzare su questa "
    "scheda.";
}  // namespace messages

// The lines the response is computed with: the design's ideal lossless lines, or its lines as microstrip
// on a board.
enum class ResponseLines { Ideal, Microstrip };

// The board of the response's microstrip lines: the one last read in the microstrip window, else the
// default board as that window's fields first read it.
[[nodiscard]] microstrip::Board ResponseBoard(const DesignDocument& document);

// "Microstriscia su er 4.4, h 1.6 mm, t 35 um, tand 0.02": which board, in plain ASCII for files.
[[nodiscard]] std::string BoardSummary(const microstrip::Board& board);
// "Linee ideali" or the board's summary: what a sweep's lines were.
[[nodiscard]] std::string LinesSummary(const response::Sweep& sweep);

// The amplifier with its networks' lines realised on the board, or why it cannot be: a line that the
// board cannot make, or a fault in the realisation.
struct BoardAmplifier {
    std::optional<rf::Amplifier> amplifier;
    std::string message;
};
// Call it as adatta::OnBoard: rf::OnBoard is found beside it by the argument.
[[nodiscard]] BoardAmplifier OnBoard(const rf::Amplifier& amp, const microstrip::Board& board);

// The amplifier of the document's completed design (rf::HeldAmplifier), its transistor held at the typed
// S; nothing without a completed design of the inputs as they stand.
[[nodiscard]] std::optional<rf::Amplifier> DesignedAmplifier(const DesignDocument& document);

// The transistor's S over the file's points, each referenced as SAt gives it (renormalised to 50 ohm
// when the file's ports differ), in MHz.
[[nodiscard]] rf::TwoPortTable TransistorTableOf(const io::TouchstoneData& data);

// The amplifier with its transistor taken from the file: interpolated between the file's points, at
// the reference of the transistor it replaces.
[[nodiscard]] rf::Amplifier WithTransistorData(rf::Amplifier amp, const io::TouchstoneData& data);

// The file's own frequencies in MHz, and its whole range in 401 points (the band shown first).
[[nodiscard]] std::vector<double> FileFrequenciesMHz(const io::TouchstoneData& data);
[[nodiscard]] response::SweepPlan FilePlan(const io::TouchstoneData& data);

// A plan cut to the file's range, since there is no transistor data beyond it; nothing when no part of
// the plan lies inside.
[[nodiscard]] std::optional<response::SweepPlan> LimitToFile(response::SweepPlan plan, const io::TouchstoneData& data);
// What to tell the user when LimitToFile cut the band asked: the band computed instead. Empty when
// nothing was cut.
[[nodiscard]] std::string SweepCutMessage(const response::SweepPlan& asked, const response::SweepPlan& used);

// The amplifier's S at the sweep's valid points, port 1 referred to RE and port 2 to RL, as Touchstone
// text (1.1 when RE = RL, 2.0 with [Reference] otherwise).
[[nodiscard]] std::string ResponseTouchstone(const response::Sweep& sweep, const std::string& date);

// The file's S at each of its frequencies, referenced like SAt gives them, for the stability band.
[[nodiscard]] std::vector<stability::BandPoint> FileBand(const io::TouchstoneData& data);
// The file's noise parameters at fMHz, Γopt referenced like the S; none outside its noise points.
[[nodiscard]] std::optional<stability::NoiseParams> FileNoise(const io::TouchstoneData& data, double fMHz);

// μ over the file's frequencies for the device with the admittance yf(f) between its ports.
[[nodiscard]] stability::BandStability FileBandStability(const io::TouchstoneData& data,
                                                         const stability::BandFeedback& yf);

// The band shown first with typed data: f0/2 to 3*f0/2, 401 points, linear.
[[nodiscard]] response::SweepPlan DefaultPlan(double f0MHz);

// 20 log10 |S| of a reflection at a point; none at an invalid point or a zero reflection.
[[nodiscard]] std::optional<double> ReflectionDb(const response::ResponsePoint& p, const rf::Cplx& s);

// Shortest text that reads back to the same double, "." as separator whatever the locale.
[[nodiscard]] std::string ExactNumber(double value);

// The sweep as CSV: a header row, then f_MHz,GT_dB,S11_dB,S22_dB,K,mu one row a point, "," between
// fields and an empty field where a value does not exist. With held transistor S a first line
// "# S del transistor costanti" says so; with microstrip lines a line "# Microstriscia su ..." names the
// board. With the amplifier's noise figure over the same frequencies, a last column NF_dB, and typed noise
// parameters said in a line "# Parametri di rumore del transistor costanti". Last, |Γin| and |Γout| of the
// transistor with its feedback between the networks: GammaIn_mag,GammaOut_mag.
[[nodiscard]] std::string ResponseCsv(const response::Sweep& sweep, const rf::AmplifierNoiseSweep* noise = nullptr);

}  // namespace adatta
