#include "commands/ResponseCommand.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "commands/BoardCommand.h"
#include "commands/NumberText.h"

namespace adatta {
namespace {

void AppendField(std::string& out, const std::optional<double>& value) {
    out += ',';
    if (value) {
        out += ExactNumber(*value);
    }
}

// 20 log10 |S|; a zero reflection has no level in dB.
std::optional<double> LevelDb(const response::ResponsePoint& p, const response::Cplx& s) {
    const double magnitude = std::abs(s);
    if (!p.valid || magnitude == 0.0) {
        return std::nullopt;
    }
    return 20.0 * std::log10(magnitude);
}

}  // namespace

std::optional<response::Amplifier> DesignedAmplifier(const Session& session) {
    if (!session.designCompleted) {
        return std::nullopt;
    }
    return response::HeldAmplifier(session.record);
}

microstrip::Board ResponseBoard(const Session& session) {
    if (session.board) {
        return *session.board;
    }
    return ReadBoard(BoardTexts{}).board.value_or(microstrip::Board{});
}

std::string BoardSummary(const microstrip::Board& board) {
    return "Microstriscia su er " + ExactNumber(board.er) + ", h " + ExactNumber(board.hMm) + " mm, t " +
           ExactNumber(board.tUm) + " um, tand " + ExactNumber(board.tand);
}

std::string LinesSummary(const response::Sweep& sweep) {
    return sweep.board ? BoardSummary(*sweep.board) : std::string(messages::kIdealLines);
}

BoardAmplifier OnBoard(response::Amplifier amp, const DesignState& design, const microstrip::Board& board) {
    BoardAmplifier out;
    const BoardRealization realization = RealizeOnBoard(design, board);
    if (!realization.lines) {
        out.message = "Risposta in microstriscia non disponibile: " + realization.message;
        return out;
    }
    for (const microstrip::Line& line : *realization.lines) {
        if (!line.realisable) {
            out.message = "Risposta in microstriscia non disponibile: la linea \"" +
                          std::string(microstrip::LineTitle(line.name)) + "\" (Z0 = " + FormatNumber(line.z0) +
                          " ohm) non si può realizzare su questa scheda.";
            return out;
        }
    }
    amp.board = response::OnBoard(*realization.lines, board);
    out.amplifier = std::move(amp);
    return out;
}

response::TransistorTable TransistorTableOf(const io::TouchstoneData& data) {
    response::TransistorTable table;
    for (const io::NetworkPoint& point : data.points) {
        const io::Result<io::SAtFrequency> at = io::SAt(data, point.fHz);
        if (!at.ok()) {
            continue;
        }
        const io::SMatrix& s = at->s;
        table.fMHz.push_back(point.fHz / 1e6);
        table.s.push_back({s.s11, s.s12, s.s21, s.s22});
    }
    return table;
}

response::Amplifier WithTransistorData(response::Amplifier amp, const io::TouchstoneData& data) {
    amp.transistor = [table = TransistorTableOf(data)](double fMHz) { return response::Interpolate(table, fMHz); };
    amp.transistorHeldConstant = false;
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
    return {f.front(), f.back(), 401, response::SweepScale::Linear};
}

std::optional<response::SweepPlan> LimitToFile(response::SweepPlan plan, const io::TouchstoneData& data) {
    const std::vector<double> f = FileFrequenciesMHz(data);
    if (f.empty()) {
        return std::nullopt;
    }
    plan.startMHz = std::max(plan.startMHz, f.front());
    plan.stopMHz = std::min(plan.stopMHz, f.back());
    if (!response::IsValidPlan(plan)) {
        return std::nullopt;
    }
    return plan;
}

std::string SweepCutMessage(const response::SweepPlan& asked, const response::SweepPlan& used) {
    if (asked.startMHz == used.startMHz && asked.stopMHz == used.stopMHz) {
        return {};
    }
    return "La banda richiesta va oltre l'intervallo di frequenze del file del transistor: la risposta è "
           "calcolata da " +
           ExactNumber(used.startMHz) + " a " + ExactNumber(used.stopMHz) + " MHz.";
}

std::string ResponseTouchstone(const response::Sweep& sweep, const std::string& date) {
    io::TouchstoneWriteInput input;
    input.reference = {sweep.RE, sweep.RL};
    input.date = date;
    input.comment = "Amplificatore progettato";
    if (sweep.board) {
        input.comment += ", " + BoardSummary(*sweep.board);
    }
    if (sweep.transistorHeldConstant) {
        input.comment += ", " + std::string(messages::kTransistorHeldConstant);
    }
    for (const response::ResponsePoint& p : sweep.points) {
        if (!p.valid) {
            continue;
        }
        io::NetworkPoint point;
        point.fHz = p.fMHz * 1e6;
        point.s = {p.s.s11, p.s.s12, p.s.s21, p.s.s22};
        input.points.push_back(point);
    }
    return io::WriteTouchstone(input);
}

std::vector<stability::BandPoint> FileBand(const io::TouchstoneData& data) {
    std::vector<stability::BandPoint> band;
    for (const io::NetworkPoint& point : data.points) {
        const io::Result<io::SAtFrequency> at = io::SAt(data, point.fHz);
        if (at.ok()) {
            const io::SMatrix& s = at->s;
            band.push_back({point.fHz / 1e6, {s.s11, s.s12, s.s21, s.s22}});
        }
    }
    return band;
}

namespace {

// Every point SAt gives shares one reference: the file's when its ports agree, 50 ohm otherwise.
double FileReferenceOhm(const io::TouchstoneData& data) {
    return data.reference[0] == data.reference[1] ? data.reference[0] : 50.0;
}

}  // namespace

std::optional<stability::NoiseParams> FileNoise(const io::TouchstoneData& data, double fMHz) {
    const std::optional<io::NoiseAtFrequency> noise = io::NoiseAt(data, fMHz * 1e6);
    if (!noise) {
        return std::nullopt;
    }
    return stability::NoiseParams{noise->nfMinDb, noise->gammaOpt, noise->rnOhm, FileReferenceOhm(data)};
}

stability::BandStability FileBandStability(const io::TouchstoneData& data, const stability::BandFeedback& yf) {
    return stability::AnalyzeBand(FileBand(data), yf, FileReferenceOhm(data));
}

response::SweepPlan DefaultPlan(double f0MHz) {
    return {f0MHz / 2.0, 3.0 * f0MHz / 2.0, 401, response::SweepScale::Linear};
}

std::string ExactNumber(double value) {
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return {buffer.data(), result.ptr};
}

std::string ResponseCsv(const response::Sweep& sweep, const rf::AmplifierNoiseSweep* noise) {
    std::string out;
    if (sweep.transistorHeldConstant) {
        out += "# ";
        out += messages::kTransistorHeldConstant;
        out += '\n';
    }
    if (sweep.board) {
        out += "# " + BoardSummary(*sweep.board) + '\n';
    }
    if (noise != nullptr && noise->noiseHeldConstant) {
        out += "# ";
        out += messages::kNoiseHeldConstant;
        out += '\n';
    }
    out += noise != nullptr ? "f_MHz,GT_dB,S11_dB,S22_dB,K,mu,NF_dB\n" : "f_MHz,GT_dB,S11_dB,S22_dB,K,mu\n";
    for (std::size_t i = 0; i < sweep.points.size(); ++i) {
        const response::ResponsePoint& p = sweep.points[i];
        out += ExactNumber(p.fMHz);
        AppendField(out, p.gainDb);
        AppendField(out, LevelDb(p, p.s.s11));
        AppendField(out, LevelDb(p, p.s.s22));
        AppendField(out, p.k);
        AppendField(out, p.mu);
        if (noise != nullptr) {
            AppendField(out, noise->points.at(i).nfDb);
        }
        out += '\n';
    }
    return out;
}

}  // namespace adatta
