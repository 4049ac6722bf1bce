/*
 * Handles the files around one command-line run: an opened design file, a Touchstone transistor
 * file and a design file to save. ApplyToInput runs before the field options and writes the
 * design's texts, then the Touchstone point, into the input. ForgetSourceIfEdited runs after the
 * field options; Save and AddToJson run at the end. The opened design, the read data, the imported
 * point and its source are optional members that these later calls read. m_sourceFromDesign
 * records that the source came from --open rather than --s2p.
 */
#include "cli/FileOptions.h"

#include <algorithm>
#include <filesystem>

#include "cli/SweepCli.h"
#include "commands/NumberText.h"
#include "commands/ResponseCommand.h"

namespace adatta::cli {
namespace {

namespace fs = std::filesystem;

// A path as a design file keeps it: relative to the design file's folder.
std::string RelativeTo(const fs::path& file, const fs::path& designFile) {
    std::error_code error;
    const fs::path folder = fs::absolute(designFile, error).parent_path();
    const fs::path relative = fs::absolute(file, error).lexically_relative(folder);
    // For example, /work/parts/t.s2p saved beside /work/amp.adatta becomes "parts/t.s2p". When no
    // relative path exists, lexically_relative gives an empty path and the file is kept as given.
    return relative.empty() ? file.string() : relative.generic_string();
}

}  // namespace

void FileOptions::Add(CLI::App& app) {
    // --f is looked up, not added, so it must already be an option; ApplyToInput reads its text
    // later.
    m_frequency = app.get_option("--f");
    app.add_option("--s2p", m_s2p,
                   "Take the eight S fields and Ro from this Touchstone file (.s2p, .ts) at the frequency of --f, "
                   "interpolated between the file's points when needed")
        ->type_name("FILE")
        ->needs(m_frequency)
        ->group("Files");
    app.add_option("--open", m_open,
                   "Start from this design file (.adatta): its texts, board, response band and lines, and the "
                   "transistor file it names; the other options then apply on top of them")
        ->type_name("FILE")
        ->group("Files");
    app.add_option("--save", m_save, "Write the design's texts to this design file after the run")
        ->type_name("FILE")
        ->group("Files");
}

bool FileOptions::ApplyToInput(MemoryInputView& input) {
    if (!m_open.empty()) {
        io::Result<io::DesignFile> design = io::ReadDesignFile(m_open);
        if (!design.ok()) {
            ShowFileError(design.error(), input);
            return false;
        }
        for (const auto& [field, text] : DesignFieldTexts(design.value())) {
            input.SetFieldText(field, text);
        }
        input.SelectOption(FeedbackOption(design->feedback));
        // Kept after its texts are applied, since Lines, Board, Response, Noise and Save read it.
        m_design = std::move(design).value();
    }
    // Without --s2p, any transistor file the design names is opened. With --s2p that file wins and
    // the design's is never opened.
    if (m_s2p.empty()) {
        if (m_design && m_design->touchstone) {
            OpenSource(*m_design->touchstone, input);
        }
        return true;
    }
    io::Result<io::TouchstoneData> data = io::ReadTouchstoneFile(m_s2p);
    if (!data.ok()) {
        ShowFileError(data.error(), input);
        return false;
    }
    m_touchstone = std::move(data).value();
    // A frequency that is no number is left to the field's own check.
    const std::optional<double> fMHz = ParseNumber(m_frequency->as<std::string>());
    if (!fMHz) {
        return true;
    }
    io::Result<TouchstoneImport> imported = ImportTouchstonePoint(*m_touchstone, *fMHz);
    if (!imported.ok()) {
        ShowFileError(imported.error(), input);
        return false;
    }
    for (const auto& [field, text] : imported->fields) {
        input.SetFieldText(field, text);
    }
    for (const std::string& notice : imported->notices) {
        input.ShowMessage(notice);
    }
    // Only a fully imported point records --s2p as the source.
    m_source = io::TouchstoneSource{m_s2p, *fMHz};
    m_imported = std::move(imported).value();
    return true;
}

// The fields hold the file's values as the design saved them; its band and noise serve the analyses when
// it can be read, as in the window.
void FileOptions::OpenSource(const io::TouchstoneSource& named, MemoryInputView& input) {
    // The named file is resolved against the opened design's folder, the reverse of RelativeTo in
    // Save.
    const std::string file = (fs::path(m_open).parent_path() / named.file).string();
    // Source and flag are set before reading, so TransistorSource still names the file when it
    // cannot be read.
    m_source = io::TouchstoneSource{file, named.fMHz};
    m_sourceFromDesign = true;
    io::Result<io::TouchstoneData> data = io::ReadTouchstoneFile(file);
    if (!data.ok()) {
        ShowFileError(data.error(), input);
        return;
    }
    m_touchstone = std::move(data).value();
    // A failed import is not shown: the fields already hold the saved values, and only the band
    // and noise data are missing.
    if (io::Result<TouchstoneImport> imported = ImportTouchstonePoint(*m_touchstone, named.fMHz); imported.ok()) {
        m_imported = std::move(imported).value();
    }
}

void FileOptions::ForgetSourceIfEdited(const MemoryInputView& input) {
    // Only a source from the opened design is dropped, and m_design always holds a value here
    // because only OpenSource sets the flag.
    if (!m_sourceFromDesign) {
        return;
    }
    const FieldTexts saved = DesignFieldTexts(*m_design);
    for (const auto& [field, text] : saved) {
        const bool fromFile =
            std::find(kTouchstoneFields.begin(), kTouchstoneFields.end(), field) != kTouchstoneFields.end();
        // The first Touchstone field whose text differs from the saved one drops data, point,
        // source and flag together, so AddToJson then writes nothing.
        if (fromFile && input.FieldText(field) != text) {
            m_source.reset();
            m_touchstone.reset();
            m_imported.reset();
            m_sourceFromDesign = false;
            return;
        }
    }
}

LineTexts FileOptions::Lines() const { return m_design ? DesignLineTexts(*m_design) : LineTexts{}; }

BoardTexts FileOptions::Board() const { return m_design ? DesignBoardTexts(*m_design) : BoardTexts{}; }

ResponseSettings FileOptions::Response() const {
    return m_design ? DesignResponseSettings(*m_design) : ResponseSettings{};
}

NoiseSettings FileOptions::Noise() const { return m_design && m_design->noise ? *m_design->noise : NoiseSettings{}; }

bool FileOptions::Save(const DesignDocument& document, MessageView& view) const {
    if (m_save.empty()) {
        return true;
    }
    // Fields the opened design kept are carried into the new file; without --open there are none.
    io::DesignFile design =
        DocumentDesignFile(document, m_design ? DesignKeptFields(*m_design) : std::map<std::string, std::string>{});
    if (const std::optional<io::TouchstoneSource>& source = document.Inputs().source) {
        design.touchstone = io::TouchstoneSource{RelativeTo(source->file, m_save), source->fMHz};
    }
    const io::Status saved = io::SaveTextFile(m_save, io::WriteDesign(design));
    if (!saved.ok()) {
        ShowFileError(saved.error(), view);
        return false;
    }
    return true;
}

void FileOptions::AddToJson(nlohmann::ordered_json& document, const StabilityReport* stability) const {
    // All three are needed, so a read file whose point could not be imported adds nothing.
    if (!m_touchstone || !m_imported || !m_source) {
        return;
    }
    document["touchstone"] = {
        {"file", m_source->file},
        {"fMHz", m_source->fMHz},
        {"interpolated", m_imported->at.interpolated},
        {"points", m_touchstone->points.size()},
        {"noisePoints", m_touchstone->noise.size()},
        {"version", m_touchstone->version},
    };
    const bool feedback = stability != nullptr && stability->inputs.rfKohm.has_value();
    if (const std::optional<io::NoiseAtFrequency>& noise = m_imported->noise) {
        document["noise"] = {
            {"NFmindB", noise->nfMinDb},
            {"gammaOpt", {noise->gammaOpt.real(), noise->gammaOpt.imag()}},
            {"RnOhm", noise->rnOhm},
        };
        // The noise parameters describe the bare device: with feedback they no longer apply.
        if (stability != nullptr && !feedback) {
            const stability::NoiseParams params{noise->nfMinDb, noise->gammaOpt, noise->rnOhm,
                                                m_imported->at.referenceOhm};
            const std::optional<rf::Cplx>& gammaMS = stability->bare.figures.gammaMS;
            // Without Γms the figure is null but the key is written; without a report, or with
            // feedback, the key is absent.
            const std::optional<double> nf = gammaMS ? stability::NoiseFigureDb(params, *gammaMS) : std::nullopt;
            document["noise"]["NFdBAtGammaMS"] = nf ? nlohmann::ordered_json(*nf) : nlohmann::ordered_json(nullptr);
        }
    }
    // The whole element at each of the file's frequencies, as the stability window shows the file's band.
    const stability::BandFeedback yf =
        stability != nullptr ? BandFeedback(*stability) : [](double) { return std::optional<rf::Cplx>(rf::Cplx()); };
    document["bandStability"] = BandStabilityToJson(FileBandStability(*m_touchstone, yf));
}

}  // namespace adatta::cli
