#pragma once

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <optional>
#include <string>

#include "commands/DesignDocument.h"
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

    // Before the field options: the design file's texts and the transistor file it names, then the
    // Touchstone point at --f. False, with the message shown, when a file cannot be used.
    bool ApplyToInput(MemoryInputView& input);

    // After the field options: a transistor file the opened design names no longer stands for fields
    // typed over its values, as in the window.
    void ForgetSourceIfEdited(const MemoryInputView& input);

    // What the opened design holds besides the fields; the windows' initial texts without --open.
    [[nodiscard]] LineTexts Lines() const;
    [[nodiscard]] BoardTexts Board() const;
    [[nodiscard]] ResponseSettings Response() const;
    [[nodiscard]] NoiseSettings Noise() const;

    // After the run: the document's texts into --save. False, with the message shown, when the design
    // could not be saved.
    bool Save(const DesignDocument& document, MessageView& view) const;

    // The "touchstone", "noise" and "bandStability" objects, where a Touchstone file was read; the
    // stability report gives the feedback and Γms.
    void AddToJson(nlohmann::ordered_json& document, const StabilityReport* stability) const;

    // The transistor file as read (from --s2p or the opened design; nothing before ApplyToInput or when
    // unreadable).
    [[nodiscard]] const io::TouchstoneData* TransistorData() const { return m_touchstone ? &*m_touchstone : nullptr; }

    // The Touchstone file the transistor came from (--s2p, or the one --open's design names) and the
    // frequency read from it.
    [[nodiscard]] std::optional<io::TouchstoneSource> TransistorSource() const { return m_source; }

private:
    void OpenSource(const io::TouchstoneSource& named, MemoryInputView& input);

    std::string m_s2p;
    std::string m_open;
    std::string m_save;
    std::optional<io::DesignFile> m_design;
    std::optional<io::TouchstoneData> m_touchstone;
    std::optional<TouchstoneImport> m_imported;
    std::optional<io::TouchstoneSource> m_source;
    bool m_sourceFromDesign = false;
    CLI::Option* m_frequency = nullptr;
};

}  // namespace adatta::cli
