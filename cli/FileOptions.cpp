#include "cli/FileOptions.h"

#include "cli/SweepCli.h"
#include "commands/FileCommands.h"
#include "commands/NumberText.h"
#include "commands/ResponseCommand.h"

namespace adatta::cli {

void FileOptions::Add(CLI::App& app) {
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

bool FileOptions::ApplyToInput(DesignDocument& document, MemoryInputView& input) const {
    if (!m_open.empty()) {
        std::optional<io::IoError> transistorError;
        if (const io::Status opened = document.Open(m_open, &transistorError); !opened.ok()) {
            ShowFileError(opened.error(), input);
            return false;
        }
        input.SetTexts(document.Inputs().input);
        if (!m_s2p.empty()) {
            // The file given on the command line takes the place of the one the design names.
            document.SetTransistor(std::nullopt, std::nullopt);
        } else if (transistorError) {
            ShowFileError(*transistorError, input);
        }
    }
    if (m_s2p.empty()) {
        return true;
    }
    io::Result<io::TouchstoneData> data = io::ReadTouchstoneFile(m_s2p);
    if (!data.ok()) {
        ShowFileError(data.error(), input);
        return false;
    }
    // A frequency that is no number is left to the field's own check.
    const std::optional<double> fMHz = ParseNumber(m_frequency->as<std::string>());
    if (!fMHz) {
        document.SetTransistor(std::nullopt, std::move(data).value());
        return true;
    }
    const io::Result<TouchstoneImport> imported = ImportTouchstonePoint(data.value(), *fMHz);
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
    document.SetTransistor(io::TouchstoneSource{m_s2p, *fMHz}, std::move(data).value());
    return true;
}

bool FileOptions::Save(DesignDocument& document, MessageView& view) const {
    if (m_save.empty()) {
        return true;
    }
    if (const io::Status saved = document.Save(m_save); !saved.ok()) {
        ShowFileError(saved.error(), view);
        return false;
    }
    return true;
}

void FileOptions::AddToJson(nlohmann::ordered_json& json, const DesignDocument& document,
                            const StabilityReport* stability) {
    const io::TouchstoneData* data = document.TransistorData();
    const std::optional<io::TouchstoneSource>& source = document.Inputs().source;
    if (data == nullptr || !source) {
        return;
    }
    const io::Result<TouchstoneImport> imported = ImportTouchstonePoint(*data, source->fMHz);
    if (!imported.ok()) {
        return;
    }
    json["touchstone"] = {
        {"file", source->file},
        {"fMHz", source->fMHz},
        {"interpolated", imported->at.interpolated},
        {"points", data->points.size()},
        {"noisePoints", data->noise.size()},
        {"version", data->version},
    };
    const bool feedback = stability != nullptr && stability->inputs.rfKohm.has_value();
    if (const std::optional<io::NoiseAtFrequency>& noise = imported->noise) {
        json["noise"] = {
            {"NFmindB", noise->nfMinDb},
            {"gammaOpt", {noise->gammaOpt.real(), noise->gammaOpt.imag()}},
            {"RnOhm", noise->rnOhm},
        };
        // The noise parameters describe the bare device: with feedback they no longer apply.
        if (stability != nullptr && !feedback) {
            const stability::NoiseParams params{noise->nfMinDb, noise->gammaOpt, noise->rnOhm,
                                                imported->at.referenceOhm};
            const std::optional<rf::Cplx>& gammaMS = stability->bare.figures.gammaMS;
            const std::optional<double> nf = gammaMS ? stability::NoiseFigureDb(params, *gammaMS) : std::nullopt;
            json["noise"]["NFdBAtGammaMS"] = nf ? nlohmann::ordered_json(*nf) : nlohmann::ordered_json(nullptr);
        }
    }
    // The whole element at each of the file's frequencies, as the stability window shows the file's band.
    const stability::BandFeedback yf =
        stability != nullptr ? BandFeedback(*stability) : [](double) { return std::optional<rf::Cplx>(rf::Cplx()); };
    json["bandStability"] = BandStabilityToJson(FileBandStability(*data, yf));
}

}  // namespace adatta::cli
