#pragma once

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <string>

#include "commands/DesignDocument.h"
#include "commands/MemoryViews.h"
#include "commands/StabilityReport.h"

namespace adatta::cli {

// --s2p, --open and --save: the files around one run.
class FileOptions {
public:
    // Adds the options; --s2p needs --f, which must already be an option of the app.
    void Add(CLI::App& app);

    // Before the field options: the design file into the document and the input window, with the transistor
    // file it names, then the Touchstone point at --f, whose file then stands whatever options are typed
    // over its values. False, with the message shown, when a file cannot be used.
    bool ApplyToInput(DesignDocument& document, MemoryInputView& input) const;

    // After the run: the document into --save. False, with the message shown, when it could not be saved.
    bool Save(DesignDocument& document, MessageView& view) const;

    // The "touchstone", "noise" and "bandStability" objects, where the document's transistor file was read;
    // the stability report gives the feedback and Γms.
    static void AddToJson(nlohmann::ordered_json& json, const DesignDocument& document,
                          const StabilityReport* stability);

private:
    std::string m_s2p;
    std::string m_open;
    std::string m_save;
    CLI::Option* m_frequency = nullptr;
};

}  // namespace adatta::cli
