#pragma once

// The low-noise design on the command line: --goal, --gamma-s and the typed noise parameters, and the
// "noiseDesign" object.

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "commands/NoiseCommand.h"
#include "engine/AmplifierNoise.h"

namespace adatta::cli {

struct NoiseOptions {
    std::string goal = "gain";
    std::string gammaS;
    NoiseTexts typed;
    CLI::Option* goalOption = nullptr;
    CLI::Option* gammaSOption = nullptr;
    CLI::Option* nfMinOption = nullptr;
    CLI::Option* gammaOptOption = nullptr;
    CLI::Option* rnOption = nullptr;
    // Taken from an opened design where no option stands for them.
    bool keptGoal = false;
    bool keptGammaS = false;
    bool keptTyped = false;

    // An opened design's choices, where no option is given for them. False, with the message, when a text
    // it kept is not one the options would take.
    bool KeepFrom(const NoiseSettings& kept, std::string& message);
    // The choices as a design file keeps them.
    [[nodiscard]] NoiseSettings Settings() const;

    // A noise goal, a chosen Γs or typed noise parameters were given.
    [[nodiscard]] bool Asked() const;
    [[nodiscard]] bool Typed() const { return nfMinOption->count() > 0 || keptTyped; }
    // After parsing, which checked every text: the goal, with a chosen Γs its own goal.
    [[nodiscard]] NoiseChoice Choice() const;
    // The typed parameters (their reference is the record's Ro, set by the commands), or none.
    [[nodiscard]] std::optional<rf::NoiseParameters> TypedParameters() const;
};

void AddNoiseOptions(CLI::App& app, NoiseOptions& options);

// The noise design's "noiseDesign" object: the goal, Γs and ΓL, the verdict, the figures at f0 (NFampdB the
// amplifier's on the lines named by `basis`), the noise parameters with the feedback, the circles and the
// message.
[[nodiscard]] nlohmann::ordered_json NoiseDesignToJson(const NoiseOutcome& noise, std::optional<double> nfAmpDb,
                                                       std::string_view basis,
                                                       std::optional<double> nfBuiltDb = std::nullopt);

// The same in a few lines of text; with the networks' lines when the noise design made them.
void PrintNoiseText(std::ostream& out, const NoiseOutcome& noise, std::optional<double> nfAmpDb,
                    const DesignState& record);

}  // namespace adatta::cli
