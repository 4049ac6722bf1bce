#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "commands/Session.h"
#include "engine/Response.h"

namespace adatta {

namespace messages {
inline constexpr std::string_view kResponseNeedsDesign =
    "La risposta in frequenza richiede un progetto completo: esegui prima il progetto e la verifica.";
inline constexpr std::string_view kTransistorHeldConstant = "S del transistor costanti";
inline constexpr std::string_view kCannotWrite = "Impossibile scrivere il file ";
}  // namespace messages

// The amplifier of the session's completed design, its transistor held at the typed S; nothing when
// no design has been completed on the last match.
[[nodiscard]] std::optional<response::Amplifier> DesignedAmplifier(const Session& session);

// The band shown first with typed data: f0/2 to 3*f0/2, 401 points, linear.
[[nodiscard]] response::SweepPlan DefaultPlan(double f0MHz);

// Shortest text that reads back to the same double, "." as separator whatever the locale.
[[nodiscard]] std::string ExactNumber(double value);

// The sweep as CSV: a header row, then f_MHz,GT_dB,S11_dB,S22_dB,K,mu one row a point, "," between
// fields and an empty field where a value does not exist. With held transistor S a first line
// "# S del transistor costanti" says so.
[[nodiscard]] std::string ResponseCsv(const response::Sweep& sweep);

}  // namespace adatta
