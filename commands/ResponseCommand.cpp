/*
 * Gathers what the response of the designed amplifier needs: the amplifier held by the document's
 * design, the board it sits on, and its realisation on microstrip. It also draws the transistor's
 * S table, band points, noise and sweep plans from the points of the Touchstone file. A plan drawn
 * from the file is clamped to the file's frequency range, and SweepCutMessage reports any cut.
 * Finished sweeps are exported as Touchstone or CSV text, with comment lines naming the board and
 * anything held constant.
 */
#include "commands/ResponseCommand.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "commands/BoardCommand.h"
#include "commands/Catalogue.h"
#include "commands/Messages.h"
#include "commands/NumberText.h"
#include "engine/BoardNetwork.h"
#include "engine/RecordAmplifier.h"
#include "io/TextNumbers.h"

namespace adatta {
namespace {

// Each field gets its comma even when the value is empty, so the columns of every CSV row stay
// aligned under the header.
void AppendField(std::string& out, const std::optional<double>& value) {
    out += ',';
    if (value) {
        out += ExactNumber(*value);
    }
}

}  // namespace

std::optional<rf::Amplifier> DesignedAmplifier(const DesignDocument& document) {
    const DesignState* design = document.Design();
    if (design == nullptr) {
        return std::nullopt;
    }
    return rf::HeldAmplifier(*design);
}

microstrip::Board ResponseBoard(const DesignDocument& document) {
    if (document.BoardInUse()) {
        return *document.BoardInUse();
    }
    // Without a board in use, the board comes from the default board texts. If those do not read
    // as a board, a default-constructed Board is used.
    return ReadBoard(BoardTexts{}).board.value_or(microstrip::Board{});
}

std::string BoardSummary(const microstrip::Board& board) {
    return catalogue::Fill(messages::kBoardPattern, {ExactNumber(board.er), ExactNumber(board.hMm),
                                                     ExactNumber(board.tUm), ExactNumber(board.tand)});
}

std::string LinesSummary(const response::Sweep& sweep) {
    return sweep.board ? BoardSummary(*sweep.board) : std::string(catalogue::Tr(messages::kIdealLines));
}

BoardAmplifier OnBoard(const rf::Amplifier& amp, const microstrip::Board& board) {
    BoardAmplifier out;
    rf::AmplifierOnBoard realised = rf::RealiseAmplifier(amp, board);
    // An arithmetic fault ends the realisation before any line is checked. The amplifier is left
    // empty, with only the message.
    if (realised.fault) {
        out.message = catalogue::Fill(messages::kMicrostripUnavailablePattern,
                                      {messages::ArithmeticFaultMessage(*realised.fault)});
        return out;
    }
    for (const rf::AmplifierLine& line : realised.lines) {
        // The first line that cannot be built decides the message, which gives its place and its
        // z0.
        if (!line.strip.realisable) {
            out.message = catalogue::Fill(messages::kLineNotRealisablePattern,
                                          {rf::LineTitle(line.place), FormatNumber(line.strip.z0)});
            return out;
        }
    }
    out.amplifier = std::move(realised.amplifier);
    return out;
}

rf::TwoPortTable TransistorTableOf(const io::TouchstoneData& data) {
    rf::TwoPortTable table;
    for (const io::NetworkPoint& point : data.points) {
        // Points that SAt refuses are skipped together, so fMHz and s stay paired index by index.
        const io::Result<io::SAtFrequency> at = io::SAt(data, point.fHz);
        if (!at.ok()) {
            continue;
        }
        table.fMHz.push_back(point.fHz / 1e6);
        table.s.push_back(at->s);
    }
    return table;
}

rf::Amplifier WithTransistorData(rf::Amplifier amp, const io::TouchstoneData& data) {
    rf::TwoPortTable table = TransistorTableOf(data);
    // The file's points are taken at the design's Ro, the reference they were imported at.
    if (!amp.transistor.Table().s.empty()) {
        for (rf::TwoPort& s : table.s) {
            s.reference = amp.transistor.Table().s.front().reference;
        }
    }
    amp.transistor = rf::Transistor::Tabulated(std::move(table));
    return amp;
}

std::vector<double> FileFrequenciesMHz(const io::TouchstoneData& data) {
    std::vector<double> f;
    f.reserve(data.points.size());
    for (const io::NetworkPoint& point : data.points) {
        f.push_back(point.fHz / 1e6);
    }
    return f;
}

response::SweepPlan FilePlan(const io::TouchstoneData& data) {
    const std::vector<double> f = FileFrequenciesMHz(data);
    if (f.empty()) {
        return {};
    }
    // Uses 401 linear points over the file's first to last frequency. A file without points gives
    // a default-constructed plan.
    return {f.front(), f.back(), 401, response::SweepScale::Linear};
}

std::optional<response::SweepPlan> LimitToFile(response::SweepPlan plan, const io::TouchstoneData& data) {
    const std::vector<double> f = FileFrequenciesMHz(data);
    if (f.empty()) {
        return std::nullopt;
    }
    // For example, a plan of 100 to 3000 MHz on a file of 500 to 2000 MHz becomes 500 to 2000. A
    // plan of 100 to 300 MHz becomes 500 to 300, and then it is accepted only if IsValidPlan
    // accepts it.
    plan.startMHz = std::max(plan.startMHz, f.front());
    plan.stopMHz = std::min(plan.stopMHz, f.back());
    if (!response::IsValidPlan(plan)) {
        return std::nullopt;
    }
    return plan;
}

std::string SweepCutMessage(const response::SweepPlan& asked, const response::SweepPlan& used) {
    // Exact comparison works because LimitToFile either keeps each bound or replaces it with the
    // file's value.
    if (asked.startMHz == used.startMHz && asked.stopMHz == used.stopMHz) {
        return {};
    }
    return catalogue::Fill(
        "La banda richiesta va oltre l'intervallo di frequenze del file del transistor: la risposta è "
        "calcolata da %1 a %2 MHz.",
        {ExactNumber(used.startMHz), ExactNumber(used.stopMHz)});
}

std::string ResponseTouchstone(const response::Sweep& sweep, const std::string& date) {
    io::TouchstoneWriteInput input;
    input.reference = {sweep.RE, sweep.RL};
    input.date = date;
    input.comment = catalogue::Tr(messages::kDesignedAmplifier);
    if (sweep.board) {
        input.comment += ", " + BoardSummary(*sweep.board);
    }
    if (sweep.transistorHeldConstant) {
        input.comment += ", " + std::string(catalogue::Tr(messages::kTransistorHeldConstant));
    }
    for (const response::ResponsePoint& p : sweep.points) {
        // Invalid points are left out of the file, not written as empty rows.
        if (!p.valid) {
            continue;
        }
        input.points.push_back({p.fMHz * 1e6, p.s, std::nullopt});
    }
    return io::WriteTouchstone(input);
}

std::vector<stability::BandPoint> FileBand(const io::TouchstoneData& data) {
    std::vector<stability::BandPoint> band;
    for (const io::NetworkPoint& point : data.points) {
        const io::Result<io::SAtFrequency> at = io::SAt(data, point.fHz);
        if (at.ok()) {
            band.push_back({point.fHz / 1e6, at->s});
        }
    }
    return band;
}

namespace {

// Every point SAt gives shares one reference: the file's when its ports agree, 50 ohm otherwise.
double FileReferenceOhm(const io::TouchstoneData& data) {
    // Compares the two ports' references, for example 50 and 75 ohm give 50.
    return data.reference[0] == data.reference[1] ? data.reference[0] : 50.0;
}

}  // namespace

std::optional<stability::NoiseParams> FileNoise(const io::TouchstoneData& data, double fMHz) {
    const std::optional<io::NoiseAtFrequency> noise = io::NoiseAt(data, fMHz * 1e6);
    if (!noise) {
        return std::nullopt;
    }
    // Γopt is tagged with the same reference as the file's S points, so both agree when the noise
    // is used with them.
    return stability::NoiseParams{noise->nfMinDb, noise->gammaOpt, noise->rnOhm, FileReferenceOhm(data)};
}

stability::BandStability FileBandStability(const io::TouchstoneData& data, const stability::BandFeedback& yf) {
    return stability::AnalyzeBand(FileBand(data), yf, FileReferenceOhm(data));
}

response::SweepPlan DefaultPlan(double f0MHz) {
    // For example, f0 = 1000 MHz sweeps from 500 to 1500 MHz.
    return {f0MHz / 2.0, 3.0 * f0MHz / 2.0, 401, response::SweepScale::Linear};
}

std::string ExactNumber(double value) { return io::WriteShortest(value); }

std::optional<double> ReflectionDb(const response::ResponsePoint& p, const rf::Cplx& s) {
    const double magnitude = std::abs(s);
    // A zero magnitude would give minus infinity in dB, so it becomes an empty field, like an
    // invalid point.
    if (!p.valid || magnitude == 0.0 || !std::isfinite(magnitude)) {
        return std::nullopt;
    }
    return 20.0 * std::log10(magnitude);
}

std::string ResponseCsv(const response::Sweep& sweep, const rf::AmplifierNoiseSweep* noise) {
    std::string out;
    if (sweep.transistorHeldConstant) {
        out += "# ";
        out += catalogue::Tr(messages::kTransistorHeldConstant);
        out += '\n';
    }
    if (sweep.board) {
        out += "# " + BoardSummary(*sweep.board) + '\n';
    }
    if (noise != nullptr && noise->noiseHeldConstant) {
        out += "# ";
        out += catalogue::Tr(messages::kNoiseHeldConstant);
        out += '\n';
    }
    // The NF column appears only when a noise sweep is given.
    out += noise != nullptr ? "f_MHz,GT_dB,S11_dB,S22_dB,K,mu,NF_dB" : "f_MHz,GT_dB,S11_dB,S22_dB,K,mu";
    out += ",GammaIn_mag,GammaOut_mag\n";
    for (std::size_t i = 0; i < sweep.points.size(); ++i) {
        const response::ResponsePoint& p = sweep.points[i];
        out += ExactNumber(p.fMHz);
        AppendField(out, p.gainDb);
        AppendField(out, ReflectionDb(p, p.s.s11));
        AppendField(out, ReflectionDb(p, p.s.s22));
        AppendField(out, p.k);
        AppendField(out, p.mu);
        if (noise != nullptr) {
            // Noise points pair with sweep points by index. at() throws std::out_of_range if the
            // noise sweep is shorter.
            AppendField(out, noise->points.at(i).nfDb);
        }
        AppendField(out, p.GammaInMag());
        AppendField(out, p.GammaOutMag());
        out += '\n';
    }
    return out;
}

}  // namespace adatta
