/*
 * Holds the design's input texts, the inputs of the last match, the completed design and the
 * board, response, network and noise settings, and tells subscribed observers after each change.
 * Changed moves the revision and tells, Edited only marks the document modified, and Tell alone
 * notifies without a new revision. A match runs MatchStarted, which snapshots the inputs, then
 * AcceptMatch, and DesignCompleted pairs that snapshot with the current line texts. Design() hands
 * out the completed record only while those inputs still equal the current ones.
 */
#include "commands/DesignDocument.h"

#include <array>
#include <charconv>
#include <utility>

#include "commands/Catalogue.h"
#include "commands/Controls.h"
#include "commands/Fields.h"
#include "commands/FileCommands.h"
#include "commands/NumberText.h"
#include "io/TextFile.h"

namespace adatta {
namespace {

// A design's feedback choice and the option button that selects it.
constexpr std::array<std::pair<std::string_view, std::string_view>, 4> kFeedbackChoices{{
    {"Rf", control::kFeedbackRf},
    {"Rf-Lf", control::kFeedbackRfLf},
    {"Rf-Cf", control::kFeedbackRfCf},
    {"none", control::kNoFeedback},
}};

// Accepts only a whole text of decimal digits: "12" gives 12, while "", "12a", "+3" or "-3" give
// nothing, and a count too large for size_t is refused as an error by from_chars.
std::optional<std::size_t> ParseCount(const std::string& text) {
    std::size_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Requiring end to reach the text's end makes trailing characters refuse the whole count.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

// The action named by what is translated before filling the pattern; the path goes in as given.
std::string messages::NotWrittenWithoutDesign(std::string_view path, std::string_view what) {
    return catalogue::Fill(kNotWrittenPattern, {path, catalogue::Tr(what)});
}

InputTexts InitialInputTexts() {
    InputTexts texts;
    for (const FieldSpec& field : kInputFields) {
        texts.fields.emplace(field.control, field.initial);
    }
    return texts;
}

// An unchanged input returns here, so neither the modified flag nor the revision moves and no
// observer is told.
void DesignDocument::SetInput(InputTexts input) {
    if (input == m_inputs.input) {
        return;
    }
    m_inputs.input = std::move(input);
    // The transistor file stays attached only while every field it filled still holds the file's
    // text; one differing field drops the source, its data and the remembered texts together.
    for (const auto& [control, text] : m_fileTexts) {
        if (m_inputs.input.fields[control] != text) {
            m_inputs.source.reset();
            m_data.reset();
            m_fileTexts.clear();
            break;
        }
    }
    Edited();
    Changed();
}

void DesignDocument::SetLines(LineTexts lines) {
    if (lines != m_inputs.lines) {
        m_inputs.lines = std::move(lines);
        Edited();
        Changed();
    }
}

void DesignDocument::SetTransistor(std::optional<io::TouchstoneSource> source, std::optional<io::TouchstoneData> data,
                                   FieldTexts fileTexts) {
    // Compared before the move, since afterwards m_inputs.source already equals the new source.
    const bool sourceChanged = source != m_inputs.source;
    m_inputs.source = std::move(source);
    m_data = std::move(data);
    m_fileTexts = std::move(fileTexts);
    if (sourceChanged) {
        Edited();
    }
    // New data of the same file changes what the analyses show all the same.
    Changed();
}

// Snapshots the inputs the match is made from and drops any held design; the design number moves
// here as it does whenever a design is set or dropped.
void DesignDocument::MatchStarted() {
    m_matched = m_inputs;
    m_matchAccepted = false;
    m_design.reset();
    ++m_designNumber;
    Changed();
}

// Keeps a copy of the record as the match left it; this tells observers without moving the
// revision.
void DesignDocument::AcceptMatch() {
    m_matchAccepted = true;
    m_matchedRecord = m_record;
    Tell();
}

// The design's inputs are the match snapshot plus the current line texts, which the design press
// sets after the match; Design() later compares exactly these with m_inputs.
void DesignDocument::DesignCompleted(const DesignState& record, std::string noiseGoal) {
    if (!m_matched) {
        return;  // no match was pressed: nothing says what the record was made from
    }
    DesignInputs inputs = *m_matched;
    inputs.lines = m_inputs.lines;
    m_design = Completed{std::move(inputs), record, std::move(noiseGoal)};
    ++m_designNumber;
    Changed();
}

// Counts and tells only when a design was held, so repeated drops stay silent.
void DesignDocument::DesignDropped() {
    if (m_design) {
        m_design.reset();
        ++m_designNumber;
        Changed();
    }
}

// Empty whenever Design() finds no current design, even if an outdated one is still held.
std::string_view DesignDocument::NoiseDesignGoal() const {
    return Design() != nullptr ? std::string_view(m_design->noiseGoal) : std::string_view();
}

// An edit after the design hides it without discarding it; restoring the inputs it was made from
// makes it current again.
const DesignState* DesignDocument::Design() const {
    return m_design && m_design->inputs == m_inputs ? &m_design->record : nullptr;
}

// Board texts and response settings mark the document modified and tell without moving the
// revision, unlike networks and noise, which go through Changed.
void DesignDocument::SetBoard(BoardTexts board) {
    if (board != m_board) {
        m_board = std::move(board);
        Edited();
        Tell();
    }
}

void DesignDocument::SetResponse(ResponseSettings response) {
    if (response != m_response) {
        m_response = std::move(response);
        Edited();
        Tell();
    }
}

void DesignDocument::SetNetworks(NetworkChoices networks) {
    if (networks != m_networks) {
        m_networks = std::move(networks);
        Edited();
        Changed();
    }
}

void DesignDocument::SetNoise(NoiseSettings noise) {
    if (noise != m_noise) {
        m_noise = std::move(noise);
        Edited();
        Changed();
    }
}

// The board in use moves the revision but does not mark the document modified.
void DesignDocument::UseBoard(std::optional<microstrip::Board> board) {
    if (board != m_boardInUse) {
        m_boardInUse = board;
        Changed();
    }
}

void DesignDocument::Replace(DesignInputs inputs, BoardTexts board, ResponseSettings response) {
    Reset(std::move(inputs), std::move(board), std::move(response));
    Tell();
}

// Resets what belongs to one design file but leaves the path, the match acceptance, the held
// design and the match snapshot; generation and revision both move. It tells no one, so Open can
// set the remaining members before its single Tell.
void DesignDocument::Reset(DesignInputs inputs, BoardTexts board, ResponseSettings response) {
    m_inputs = std::move(inputs);
    m_board = std::move(board);
    m_response = std::move(response);
    m_networks = {};
    m_noise = {};
    m_fileTexts.clear();
    m_data.reset();
    m_boardInUse.reset();
    m_keptFields.clear();
    m_openedLines.reset();
    m_modified = false;
    ++m_generation;
    ++m_revision;
}

// The path and the acceptance are cleared here because Reset keeps them.
void DesignDocument::New() {
    m_path.clear();
    m_matchAccepted = false;
    Replace({}, {}, {});
}

io::Status DesignDocument::Open(const std::filesystem::path& path, std::optional<io::IoError>* transistorError) {
    // The whole file is checked before anything changes.
    io::Result<io::DesignFile> read = io::ReadDesignFile(path);
    if (!read.ok()) {
        return read.error();
    }
    const io::DesignFile& design = read.value();
    DesignInputs inputs;
    for (const auto& [control, text] : DesignFieldTexts(design)) {
        inputs.input.fields[control] = text;
    }
    inputs.input.feedback = design.feedback;
    inputs.lines = DesignLineTexts(design);
    std::optional<io::TouchstoneData> data;
    FieldTexts fileTexts;
    if (design.touchstone) {
        // The transistor file's name is joined to the design file's folder.
        inputs.source =
            io::TouchstoneSource{(path.parent_path() / design.touchstone->file).string(), design.touchstone->fMHz};
        // The fields hold the file's values as the design saved them; its data serves the analyses when it
        // can be read.
        io::Result<io::TouchstoneData> transistor = io::ReadTouchstoneFile(inputs.source->file);
        // A transistor file that cannot be read does not fail the open: the fields keep their
        // saved values and the error goes to transistorError when one is given.
        if (transistor.ok()) {
            data = std::move(transistor).value();
        } else if (transistorError != nullptr) {
            *transistorError = transistor.error();
        }
        // The saved texts of the file's fields are remembered so a later SetInput that changes any
        // of them detaches the file.
        for (const std::string_view control : kTouchstoneFields) {
            fileTexts.emplace_back(control, inputs.input.fields[std::string(control)]);
        }
    }
    const BoardTexts board = DesignBoardTexts(design);
    // Reset comes first because it clears the data, file texts, board in use, networks, noise,
    // kept fields and opened lines that the following lines set.
    Reset(inputs, board, DesignResponseSettings(design));
    m_data = std::move(data);
    m_fileTexts = std::move(fileTexts);
    // The board the design keeps is the one its report and its response take, until another is read.
    m_boardInUse = ReadBoard(board).board;
    m_networks = DesignNetworkChoices(design);
    m_noise = design.noise.value_or(NoiseSettings{});
    m_keptFields = DesignKeptFields(design);
    m_openedLines = inputs.lines;
    m_path = path;
    Tell();
    return io::Done{};
}

io::Status DesignDocument::Save(const std::filesystem::path& path) {
    io::DesignFile design = DocumentDesignFile(*this, m_keptFields);
    // The stored reference is rewritten against the target path, since Open joins it to the design
    // file's folder.
    if (const std::optional<io::TouchstoneSource>& source = m_inputs.source) {
        design.touchstone = io::TouchstoneSource{RelativePath(source->file, path), source->fMHz};
    }
    io::Status saved = io::SaveTextFile(path, io::WriteDesign(design));
    // On failure the path and modified flag stay as they were and no one is told.
    if (saved.ok()) {
        m_path = path;
        m_modified = false;
        Tell();
    }
    return saved;
}

std::uint64_t DesignDocument::Subscribe(Observer observer) {
    // Ids come from a counter that only grows, so an unsubscribed id is not handed out again.
    const std::uint64_t id = ++m_observers.next;
    m_observers.list.emplace(id, std::move(observer));
    return id;
}

void DesignDocument::Unsubscribe(std::uint64_t id) { m_observers.list.erase(id); }

void DesignDocument::Changed() {
    ++m_revision;
    Tell();
}

void DesignDocument::Edited() { m_modified = true; }

void DesignDocument::Tell() {
    // A Tell from inside an observer only asks for another round, so observers are never called
    // nested and the last round sees the latest state.
    if (m_observers.telling) {
        m_observers.again = true;
        return;
    }
    m_observers.telling = true;
    do {
        m_observers.again = false;
        // The ids are copied first so observers may subscribe or unsubscribe during the round; a
        // newly added one is told only in a later round.
        std::vector<std::uint64_t> ids;
        for (const auto& [id, observer] : m_observers.list) {
            ids.push_back(id);
        }
        for (const std::uint64_t id : ids) {
            // One told before may have unsubscribed this one.
            if (const auto it = m_observers.list.find(id); it != m_observers.list.end()) {
                // Copied so an observer that unsubscribes itself is not destroyed while it runs.
                const Observer observer = it->second;
                observer();
            }
        }
    } while (m_observers.again);
    m_observers.telling = false;
}

InputTexts ReadInputTexts(const InputView& view) {
    InputTexts texts;
    for (const FieldSpec& field : kInputFields) {
        texts.fields.emplace(field.control, view.FieldText(field.control));
    }
    // Also "none" when a clearing has left no option selected.
    for (const auto& [feedback, option] : kFeedbackChoices) {
        // With several options selected, the last in kFeedbackChoices order wins.
        if (view.IsOptionSelected(option)) {
            texts.feedback = feedback;
        }
    }
    return texts;
}

std::string_view FeedbackOption(const std::string& feedback) {
    for (const auto& [choice, option] : kFeedbackChoices) {
        if (choice == feedback) {
            return option;
        }
    }
    return control::kNoFeedback;  // a file is read only with a known choice
}

std::optional<response::SweepPlan> ReadBand(const BandTexts& band) {
    const std::optional<double> start = ParseNumber(band.start);
    const std::optional<double> stop = ParseNumber(band.stop);
    const std::optional<std::size_t> points = ParseCount(band.points);
    // An unreadable start, stop or count, or more points than kMaxBandPoints, gives no plan before
    // the plan's own validity check.
    if (!start || !stop || !points || *points > kMaxBandPoints) {
        return std::nullopt;
    }
    const response::SweepPlan plan{*start, *stop, *points, band.scale};
    return response::IsValidPlan(plan) ? std::optional(plan) : std::nullopt;
}

}  // namespace adatta
