#include "commands/ResponseCommand.h"

#include <array>
#include <charconv>
#include <cmath>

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

response::SweepPlan DefaultPlan(double f0MHz) {
    return {f0MHz / 2.0, 3.0 * f0MHz / 2.0, 401, response::SweepScale::Linear};
}

std::string ExactNumber(double value) {
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return {buffer.data(), result.ptr};
}

std::string ResponseCsv(const response::Sweep& sweep) {
    std::string out;
    if (sweep.transistorHeldConstant) {
        out += "# ";
        out += messages::kTransistorHeldConstant;
        out += '\n';
    }
    out += "f_MHz,GT_dB,S11_dB,S22_dB,K,mu\n";
    for (const response::ResponsePoint& p : sweep.points) {
        out += ExactNumber(p.fMHz);
        AppendField(out, p.gainDb);
        AppendField(out, LevelDb(p, p.s.s11));
        AppendField(out, LevelDb(p, p.s.s22));
        AppendField(out, p.k);
        AppendField(out, p.mu);
        out += '\n';
    }
    return out;
}

}  // namespace adatta
