#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "commands/BoardCommand.h"
#include "commands/Views.h"
#include "engine/DesignState.h"
#include "engine/Response.h"
#include "io/DesignFile.h"

namespace adatta {

namespace messages {
// The line at the top of an analysis window whose figures belong to an earlier design.
inline constexpr std::string_view kCurvesStale = "Curve non aggiornate: i dati sono cambiati, ripeti il progetto.";
inline constexpr std::string_view kLinesStale = "Linee non aggiornate: i dati sono cambiati, ripeti il progetto.";
// Why an export is not offered.
inline constexpr std::string_view kDesignFirst =
    "Prima completa il progetto delle reti di adattamento con i dati attuali.";
inline constexpr std::string_view kInvalidBand =
    "Banda non valida: servono 0 < inizio < fine (in MHz) e un numero di punti intero da 2 a 1000000.";
// A file asked for that is not written, because no design completed: "Il file a.cir (netlist SPICE) non
// è stato scritto: ...".
[[nodiscard]] std::string NotWrittenWithoutDesign(std::string_view path, std::string_view what);
}  // namespace messages

// The input window as typed: each field's text, whether or not it would pass its check, and the feedback
// choice ("none", "Rf", "Rf-Lf" or "Rf-Cf").
struct InputTexts {
    std::map<std::string, std::string> fields;  // control name ("Text1", ...) -> text
    std::string feedback = "none";
    bool operator==(const InputTexts&) const = default;
};

// The results window's line texts: Zos (Text13), kvs (Text15), kva (Text16).
struct LineTexts {
    std::string zos = "60";
    std::string kvs = "0.547";
    std::string kva = "0.547";
    bool operator==(const LineTexts&) const = default;
};

// Everything a design is made from, as the user set it.
struct DesignInputs {
    InputTexts input;
    LineTexts lines;
    std::optional<io::TouchstoneSource> source;  // the transistor's file (absolute path) and the frequency read
    bool operator==(const DesignInputs&) const = default;
};

// The response window's band as typed, and its scale.
struct BandTexts {
    std::string start;
    std::string stop;
    std::string points;
    response::SweepScale scale = response::SweepScale::Linear;
    bool operator==(const BandTexts&) const = default;
};

// What the response window is set to: its band once the user set one (else it follows the design), and
// whether its lines lie on the board.
struct ResponseSettings {
    std::optional<BandTexts> band;
    bool microstripLines = false;
    bool operator==(const ResponseSettings&) const = default;
};

// The low-noise design's choices as typed, as a design file keeps them (io::NoiseFields): the defaults are the
// maximum-gain design with the file's noise data.
using NoiseSettings = io::NoiseFields;

// The design the user works on: what was typed and chosen, and the completed match and design when the
// last presses completed for exactly that. The analysis windows and the exports take the design from
// here, and compare Revision() with the one their figures show.
class DesignDocument {
public:
    [[nodiscard]] const DesignInputs& Inputs() const { return m_inputs; }
    void SetInput(InputTexts input);
    void SetLines(LineTexts lines);
    void SetSource(std::optional<io::TouchstoneSource> source);

    // A match press on the input as it stands: the design before it is gone.
    void MatchStarted();
    // A design press completed on the last match: `record` is the design of what that match read, with
    // the line texts as they stand.
    void DesignCompleted(const DesignState& record);
    // A design press that did not complete.
    void DesignDropped();

    // The completed design of exactly the inputs as they stand, or null.
    [[nodiscard]] const DesignState* Design() const;
    // Changes whenever the inputs or the design change.
    [[nodiscard]] std::uint64_t Revision() const { return m_revision; }

    // Kept with the design for its file: the microstrip window's board and the response window's settings.
    [[nodiscard]] const BoardTexts& Board() const { return m_board; }
    void SetBoard(BoardTexts board) { m_board = std::move(board); }
    [[nodiscard]] const ResponseSettings& Response() const { return m_response; }
    void SetResponse(ResponseSettings response) { m_response = std::move(response); }
    // The goal, the chosen Γs and the typed noise data.
    [[nodiscard]] const NoiseSettings& Noise() const { return m_noise; }
    void SetNoise(NoiseSettings noise) { m_noise = std::move(noise); }

    // A design file opened, or a new design: inputs, board and settings at once. A design made before
    // stands only if the inputs are exactly its own.
    void Replace(DesignInputs inputs, BoardTexts board, ResponseSettings response);
    // Changes with each Replace, so a window knows to take the board or the band again.
    [[nodiscard]] std::uint64_t Generation() const { return m_generation; }

private:
    struct Completed {
        DesignInputs inputs;
        DesignState record;
    };
    void Changed() { ++m_revision; }

    DesignInputs m_inputs;
    std::optional<DesignInputs> m_matched;  // the inputs the last match press read; its lines unused
    std::optional<Completed> m_design;
    BoardTexts m_board;
    ResponseSettings m_response;
    NoiseSettings m_noise;
    std::uint64_t m_revision = 0;
    std::uint64_t m_generation = 0;
};

// The input window's texts and feedback choice as they stand.
[[nodiscard]] InputTexts ReadInputTexts(const InputView& view);

// The option button that selects a feedback choice, and the choice an option button makes.
[[nodiscard]] std::string_view FeedbackOption(const std::string& feedback);

// The band, or nothing when a text is not a number, 0 < start < stop fails or the points are not a whole
// number from 2 to 1000000.
[[nodiscard]] std::optional<response::SweepPlan> ReadBand(const BandTexts& band);

}  // namespace adatta
