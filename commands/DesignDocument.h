#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "commands/BoardCommand.h"
#include "commands/NetworkChoices.h"
#include "commands/Views.h"
#include "engine/DesignState.h"
#include "engine/Microstrip.h"
#include "engine/Response.h"
#include "io/DesignFile.h"
#include "io/Result.h"
#include "io/Touchstone.h"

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
inline constexpr std::string_view kNotWrittenPattern =
    "Il file %1 (%2) non è stato scritto: manca un progetto completo e verificato.";
// The same for any other reason, given whole.
inline constexpr std::string_view kNotWrittenBecausePattern = "Il file %1 (%2) non è stato scritto: %3";
}  // namespace messages

// Field texts in the window's order: control name -> text.
using FieldTexts = std::vector<std::pair<std::string, std::string>>;

// The input window as typed: each field's text, whether or not it would pass its check, and the feedback
// choice ("none", "Rf", "Rf-Lf" or "Rf-Cf").
struct InputTexts {
    std::map<std::string, std::string> fields;  // control name -> text
    std::string feedback = "none";
    bool operator==(const InputTexts&) const = default;
};

// The input window's texts as it opens: each field's initial text, no feedback.
[[nodiscard]] InputTexts InitialInputTexts();

// The results window's line texts: Zos, kvs, kva.
struct LineTexts {
    std::string zos = "60";
    std::string kvs = "0.547";
    std::string kva = "0.547";
    bool operator==(const LineTexts&) const = default;
};

// Everything a design is made from, as the user set it.
struct DesignInputs {
    InputTexts input = InitialInputTexts();
    LineTexts lines;
    std::optional<io::TouchstoneSource> source;  // the transistor's file and the frequency read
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

// The design the user works on, one for the windows and the command line alike: what was typed and
// chosen, the transistor's file, the record the match and design presses work on, the completed design
// when the last presses completed for exactly the inputs as they stand, what the file keeps besides, and
// the file itself. The windows take what they show from here and are told of every change.
class DesignDocument {
public:
    // What the user typed and chose.
    [[nodiscard]] const DesignInputs& Inputs() const { return m_inputs; }
    // A transistor file whose values are typed over no longer stands for the fields, and goes.
    void SetInput(InputTexts input);
    void SetLines(LineTexts lines);

    // The transistor's file and, when it could be read, its data: the transistor over the file's band, for
    // the response and the stability window. `fileTexts` are the fields as the file filled them: typing
    // over one drops the file. Without them the file stands whatever is typed.
    void SetTransistor(std::optional<io::TouchstoneSource> source, std::optional<io::TouchstoneData> data,
                       FieldTexts fileTexts = {});
    [[nodiscard]] const io::TouchstoneData* TransistorData() const { return m_data ? &*m_data : nullptr; }

    // The record the match and design presses read and write.
    [[nodiscard]] DesignState& Record() { return m_record; }
    [[nodiscard]] const DesignState& Record() const { return m_record; }
    // A match press on the input as it stands, past its field checks: the design before it is gone.
    void MatchStarted();
    // The match completed and was accepted: a design may be made on it.
    void AcceptMatch();
    [[nodiscard]] bool HasAcceptedMatch() const { return m_matchAccepted; }
    // The record as the accepted match left it, or null: its Yin and Yo are what the networks are designed
    // for, since the design's verification writes its own over them in Record().
    [[nodiscard]] const DesignState* MatchedRecord() const { return m_matchAccepted ? &m_matchedRecord : nullptr; }
    // A design press completed on the last match: `record` is the design of what that match read, with
    // the line texts as they stand. `noiseGoal`, the goal's name (GoalName), when it is a design for noise in
    // place of the conjugate match.
    void DesignCompleted(const DesignState& record, std::string noiseGoal = {});
    // The goal of the document's design when it is a design for noise; empty for the maximum-gain design or
    // without a design.
    [[nodiscard]] std::string_view NoiseDesignGoal() const;
    // A design press that did not complete.
    void DesignDropped();
    // Whether the last design press completed on the last match, whatever has been typed since.
    [[nodiscard]] bool HasDesignOfLastMatch() const { return m_design.has_value(); }

    // The completed design of exactly the inputs as they stand, or null.
    [[nodiscard]] const DesignState* Design() const;
    // Changes with each completed or dropped design, so a window can tell whether the design it shows is
    // still the one made.
    [[nodiscard]] std::uint64_t DesignNumber() const { return m_designNumber; }
    // Changes whenever the inputs, the design or the board in use change.
    [[nodiscard]] std::uint64_t Revision() const { return m_revision; }

    // Kept with the design for its file: the microstrip window's board and the response window's settings.
    [[nodiscard]] const BoardTexts& Board() const { return m_board; }
    void SetBoard(BoardTexts board);
    [[nodiscard]] const ResponseSettings& Response() const { return m_response; }
    void SetResponse(ResponseSettings response);
    // The matching networks as chosen, kept in the file: they change what the design's networks are.
    [[nodiscard]] const NetworkChoices& Networks() const { return m_networks; }
    void SetNetworks(NetworkChoices networks);
    // The board last read in the microstrip window, which the response's microstrip lines and the report
    // lie on; empty before any.
    [[nodiscard]] const std::optional<microstrip::Board>& BoardInUse() const { return m_boardInUse; }
    void UseBoard(std::optional<microstrip::Board> board);
    // The noise goal, the chosen Γs and the typed noise data, kept in the file.
    [[nodiscard]] const NoiseSettings& Noise() const { return m_noise; }
    void SetNoise(NoiseSettings noise);

    // Another design at once: inputs, board and settings, as a design file or a new design brings them.
    // The transistor's data, the board in use and what a file held besides go with the design before; a
    // design made before stands only if the inputs are exactly its own.
    void Replace(DesignInputs inputs, BoardTexts board, ResponseSettings response);
    // Changes with each Replace, so a window knows to take the board or the band again.
    [[nodiscard]] std::uint64_t Generation() const { return m_generation; }

    // A new design: the windows' initial texts and settings, no file, no match.
    void New();
    // Opens a design file: its texts, board and settings, and the transistor file it names, relative to
    // the design file, read when it can be; `transistorError` tells why it could not. Nothing changes when
    // the design file itself cannot be read.
    [[nodiscard]] io::Status Open(const std::filesystem::path& path,
                                  std::optional<io::IoError>* transistorError = nullptr);
    // Writes the design file, the transistor's file named relative to it; the document's file from then on.
    [[nodiscard]] io::Status Save(const std::filesystem::path& path);
    // The design file, empty before one is opened or saved.
    [[nodiscard]] const std::filesystem::path& Path() const { return m_path; }
    // Whether anything the file keeps has changed since the last new, open or save.
    [[nodiscard]] bool IsModified() const { return m_modified; }
    // The line texts the design file opened last gave, for a results window opened afterwards; empty
    // without one.
    [[nodiscard]] const std::optional<LineTexts>& OpenedLines() const { return m_openedLines; }

    // Called after every change, until unsubscribed. A change made while the observers are being told
    // tells them again once they all have been.
    using Observer = std::function<void()>;
    [[nodiscard]] std::uint64_t Subscribe(Observer observer);
    void Unsubscribe(std::uint64_t id);

private:
    struct Completed {
        DesignInputs inputs;
        DesignState record;
        std::string noiseGoal;
    };
    // Copies of a document tell no one: observers stay with the document they subscribed to.
    struct Observers {
        Observers() = default;
        Observers(const Observers& /*other*/) {}
        Observers& operator=(const Observers& /*other*/) { return *this; }
        std::map<std::uint64_t, Observer> list;
        std::uint64_t next = 0;
        bool telling = false;
        bool again = false;
    };
    void Reset(DesignInputs inputs, BoardTexts board, ResponseSettings response);
    void Changed();  // the inputs, the design or the board in use
    void Edited();   // what the file keeps
    void Tell();

    DesignInputs m_inputs;
    FieldTexts m_fileTexts;  // the fields as the transistor's file filled them
    std::optional<io::TouchstoneData> m_data;
    DesignState m_record;
    bool m_matchAccepted = false;
    DesignState m_matchedRecord;            // the record as the accepted match left it
    std::optional<DesignInputs> m_matched;  // the inputs the last match press read; its lines unused
    std::optional<Completed> m_design;
    BoardTexts m_board;
    ResponseSettings m_response;
    NetworkChoices m_networks;
    std::optional<microstrip::Board> m_boardInUse;
    std::map<std::string, std::string> m_keptFields;  // what a file held that the windows do not show
    std::optional<LineTexts> m_openedLines;
    std::filesystem::path m_path;
    bool m_modified = false;
    NoiseSettings m_noise;
    std::uint64_t m_revision = 0;
    std::uint64_t m_generation = 0;
    std::uint64_t m_designNumber = 0;
    Observers m_observers;
};

// The input window's texts and feedback choice as they stand.
[[nodiscard]] InputTexts ReadInputTexts(const InputView& view);

// The option button that selects a feedback choice, and the choice an option button makes.
[[nodiscard]] std::string_view FeedbackOption(const std::string& feedback);

// The most points a band may have.
inline constexpr std::size_t kMaxBandPoints = 1000000;

// The band, or nothing when a text is not a number, 0 < start < stop fails or the points are not a whole
// number from 2 to kMaxBandPoints.
[[nodiscard]] std::optional<response::SweepPlan> ReadBand(const BandTexts& band);

}  // namespace adatta
