#pragma once

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <optional>
#include <string>

#include "commands/FileCommands.h"
#include "commands/MemoryViews.h"
#include "commands/StabilityReport.h"
#include "io/DesignFile.h"
#include "io/Touchstone.h"

namespace adatta::cli {

// --s2p, --open and --save: the files around one run.
class FileOptions {
public:
    // Adds the options; --s2p needs --f, which must already be an option of the app.
    void Add(CLI::App& app);

    // Before the field options: the design file's texts, then the Touchstone point at --f.
    // False, with the message shown, when a file cannot be used.
    bool ApplyToInput(MemoryInputView& input);

    // The design file's line texts, into a freshly opened results window.
    void ApplyToResults(MemoryResultsView& results) const;

    // After the run. False, with the message shown, when the design could not be saved.
    bool Save(MemoryInputView& input, MemoryResultsView* results) const;

    // The "touchstone", "noise" and "bandStability" objects, where a Touchstone file was read; the
    // stability report gives the feedback and Γms.
    void AddToJson(nlohmann::ordered_json& document, const StabilityReport* stability) const;

    // Whether --s2p was given, and the file as read (nothing before ApplyToInput or when unreadable).
    [[nodiscard]] bool TransistorFileGiven() const { return m_s2pOption->count() > 0; }
    [[nodiscard]] const io::TouchstoneData* TransistorData() const { return m_touchstone ? &*m_touchstone : nullptr; }

    // The Touchstone file the transistor came from (--s2p, or the one --open's design names) and the
    // frequency read from it.
    [[nodiscard]] std::optional<io::TouchstoneSource> TransistorSource() const;

private:
    std::string m_s2p;
    std::string m_open;
    std::string m_save;
    std::optional<io::DesignFile> m_design;
    std::optional<io::TouchstoneData> m_touchstone;
    std::optional<TouchstoneImport> m_imported;
    double m_fMHz = 0.0;
    CLI::Option* m_frequency = nullptr;
    CLI::Option* m_s2pOption = nullptr;
};

}  // namespace adatta::cli
