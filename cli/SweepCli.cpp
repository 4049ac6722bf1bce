/*
 * Handles the frequency-response options of the command line and writes a sweep as JSON and as
 * text. ParseSweep serves both as the --sweep check and as the parser used later, so
 * FileFrequenciesAsked can dereference it once CLI11 has accepted the text. SweepToJson walks the
 * sweep's points alongside an optional noise sweep indexed the same way, then adds the band
 * figures; PrintSweepText prints the figures and a table of evenly spaced rows. Requested reads
 * the option pointers that AddSweepOptions stores, so AddSweepOptions must run first.
 */
#include "cli/SweepCli.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <ctime>
#include <vector>

#include "commands/Catalogue.h"
#include "commands/NumberText.h"
#include "commands/ResponseCommand.h"

namespace adatta::cli {
namespace {

using Json = nlohmann::ordered_json;

// Splits at every colon and keeps empty pieces: "a::b" gives "a", "" and "b", and a text with no
// colon gives a single part.
std::vector<std::string> SplitColons(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t colon = text.find(':'); colon != std::string::npos; colon = text.find(':', start)) {
        parts.push_back(text.substr(start, colon - start));
        start = colon + 1;
    }
    parts.push_back(text.substr(start));
    return parts;
}

Json Value(const std::optional<double>& v) { return v ? Json(*v) : Json(nullptr); }

// An invalid point writes null for each S-parameter instead of its stored values.
Json Pair(const response::ResponsePoint& p, const rf::Cplx& z) {
    return p.valid ? Json::array({z.real(), z.imag()}) : Json(nullptr);
}

Json BandJson(const std::optional<response::Band>& band) {
    return band ? Json::array({band->loMHz, band->hiMHz}) : Json(nullptr);
}

std::string Shown(const std::optional<double>& v) { return v ? FormatNumber(*v) : std::string("-"); }

// An absent band prints the catalogue's translation in place of figures.
std::string BandText(const std::optional<response::Band>& band) {
    return band ? FormatNumber(band->loMHz) + " - " + FormatNumber(band->hiMHz) + " MHz"
                : std::string(catalogue::Tr("non definita"));
}

}  // namespace

// "file" is tested before splitting; any other text must split into exactly three parts, e.g.
// "100:200:11", and ReadBand then judges the numbers on a linear scale.
std::optional<SweepRequest> ParseSweep(const std::string& text) {
    if (text == "file") {
        return SweepRequest{FileFrequencies{}};
    }
    const std::vector<std::string> parts = SplitColons(text);
    if (parts.size() != 3) {
        return std::nullopt;
    }
    // As the response window reads its band.
    const std::optional<response::SweepPlan> plan =
        ReadBand(BandTexts{parts[0], parts[1], parts[2], response::SweepScale::Linear});
    if (!plan) {
        return std::nullopt;
    }
    return SweepRequest{*plan};
}

// Any one of the four options counts, so an export alone asks for a sweep.
bool SweepOptions::Requested() const {
    return sweepOption->count() > 0 || csvOption->count() > 0 || s2pOption->count() > 0 || linesOption->count() > 0;
}

bool SweepOptions::FileFrequenciesAsked() const {
    // The && order matters: ParseSweep is dereferenced only once --sweep was given, and by then
    // the option's check has accepted the text.
    return sweepOption->count() > 0 && std::holds_alternative<FileFrequencies>(*ParseSweep(sweep));
}

// The current date in UTC as YYYY-MM-DD; the 16-character buffer holds the 10 characters and the
// terminator.
std::string TodayText() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    std::array<char, 16> text{};
    std::strftime(text.data(), text.size(), "%Y-%m-%d", &utc);
    return text.data();
}

Json BandStabilityToJson(const stability::BandStability& band) {
    Json ranges = Json::array();
    for (const auto& [lo, hi] : band.unstableRangesMHz) {
        ranges.push_back({lo, hi});
    }
    return {
        {"minMu", Value(band.minMu)},
        {"atMHz", band.minMu ? Json(band.atMHz) : Json(nullptr)},
        {"unstableRangesMHz", std::move(ranges)},
    };
}

void AddSweepOptions(CLI::App& app, SweepOptions& options) {
    options.sweepOption =
        app.add_option("--sweep", options.sweep,
                       "After the design, the frequency response of the whole amplifier over START:STOP:POINTS "
                       "(MHz, 0 < START < STOP, 2 <= POINTS), linear; 'file' takes the frequencies of the "
                       "transistor file given with --s2p. Without it, an export sweeps f0/2 to 3*f0/2 in 401 points")
            ->type_name("START:STOP:POINTS|file")
            ->group("Frequency response")
            ->check(
                [](const std::string& text) -> std::string {
                    // The check passes exactly what ParseSweep accepts, so this check and the
                    // later parse cannot disagree.
                    return ParseSweep(text) ? std::string()
                                            : std::string(
                                                  "expected START:STOP:POINTS with 0 < START < STOP "
                                                  "and 2 <= POINTS <= 1000000, or file");
                },
                "SWEEP");
    options.linesOption =
        app.add_option("--sweep-lines", options.lines,
                       "The lines of the response: 'ideal', lossless with the design's velocity factors, or "
                       "'microstrip', the four lines realised on the --er/--h-mm/--t-um/--tand board, each with "
                       "its own dispersion and loss at every frequency")
            ->type_name("ideal|microstrip")
            ->default_str("ideal")
            ->check(CLI::IsMember({"ideal", "microstrip"}))
            ->group("Frequency response");
    options.csvOption =
        app.add_option("--export-csv", options.exportCsv,
                       "Write the sweep to FILE as CSV: f_MHz,GT_dB,S11_dB,S22_dB,K,mu (NF_dB with noise "
                       "data),GammaIn_mag,GammaOut_mag")
            ->type_name("FILE")
            ->group("Frequency response");
    options.s2pOption =
        app.add_option("--export-s2p", options.exportS2p,
                       "Write the amplifier's S over the sweep to FILE as Touchstone (1.1 when RE = RL, 2.0 "
                       "with [Reference] RE RL otherwise)")
            ->type_name("FILE")
            ->group("Frequency response");
}

// When `noise` is given it needs a point for each sweep point, because at() throws
// std::out_of_range past its end.
Json SweepToJson(const response::Sweep& sweep, const rf::AmplifierNoiseSweep* noise) {
    Json points = Json::array();
    for (std::size_t i = 0; i < sweep.points.size(); ++i) {
        const response::ResponsePoint& p = sweep.points[i];
        points.push_back(Json{
            {"fMHz", p.fMHz},
            {"S11", Pair(p, p.s.s11)},
            {"S21", Pair(p, p.s.s21)},
            {"S12", Pair(p, p.s.s12)},
            {"S22", Pair(p, p.s.s22)},
            {"GTdB", Value(p.gainDb)},
            {"inputReturnLossdB", Value(p.inputReturnLossDb)},
            {"outputReturnLossdB", Value(p.outputReturnLossDb)},
            {"K", Value(p.k)},
            {"mu", Value(p.mu)},
        });
        if (noise != nullptr) {
            // NFdB goes between mu and the Γ magnitudes, the same place NF_dB takes among the
            // --export-csv columns in its help.
            points.back()["NFdB"] = Value(noise->points.at(i).nfDb);
        }
        points.back()["gammaInMag"] = Value(p.GammaInMag());
        points.back()["gammaOutMag"] = Value(p.GammaOutMag());
    }
    const response::Figures& fig = sweep.figures;
    Json out{
        {"referenceOhm", Json::array({sweep.RE, sweep.RL})},
        {"transistorHeldConstant", sweep.transistorHeldConstant},
        {"lines", sweep.board ? "microstrip" : "ideal"},
    };
    // The board's constants appear only for microstrip lines; ideal lines give no "board" key.
    if (const std::optional<microstrip::Board>& b = sweep.board) {
        out["board"] = {{"er", b->er}, {"hMm", b->hMm}, {"tUm", b->tUm}, {"tand", b->tand}, {"sigmaSm", b->sigmaSm}};
    }
    // Both noise keys are added only with noise data; each reachesOneMHz span becomes a [lo, hi]
    // pair.
    if (noise != nullptr) {
        Json reachesOne = Json::array();
        for (const auto& [lo, hi] : noise->reachesOneMHz) {
            reachesOne.push_back({lo, hi});
        }
        out["noiseHeldConstant"] = noise->noiseHeldConstant;
        out["reachesOneMHz"] = std::move(reachesOne);
    }
    out["points"] = std::move(points);
    out["bandwidthMHz"] = Json{
        {"gain1dB", BandJson(fig.gain1Db)},
        {"gain3dB", BandJson(fig.gain3Db)},
        {"inputRL10dB", BandJson(fig.inputRl10Db)},
        {"outputRL10dB", BandJson(fig.outputRl10Db)},
    };
    out["gainRippledB"] = Value(fig.rippleDb);
    out["gainFlatnessdB"] = Value(fig.gainFlatnessDb);
    // A fixed label for the span that gainFlatnessdB covers, matching the text output's wording of
    // the whole computed band.
    out["gainFlatnessOver"] = "sweep";
    Json risk = Json::array();
    for (const response::RiskRange& range : fig.oscillationRisk) {
        risk.push_back({{"side", range.side == response::Side::Input ? "input" : "output"},
                        {"fromMHz", range.fromMHz},
                        {"toMHz", range.toMHz}});
    }
    out["oscillationRisk"] = std::move(risk);
    return out;
}

// `rows` is how many sampled rows of the table to print; 0, or a sweep with no points, prints the
// figures only.
void PrintSweepText(std::ostream& out, const response::Sweep& sweep, std::size_t rows) {
    const response::Figures& fig = sweep.figures;
    out << '\n'
        << catalogue::Fill("Risposta in frequenza (riferimenti RE = %1 ohm, RL = %2 ohm)",
                           {FormatNumber(sweep.RE), FormatNumber(sweep.RL)})
        << '\n';
    out << LinesSummary(sweep) << '\n';
    if (sweep.transistorHeldConstant) {
        out << catalogue::Tr(messages::kTransistorHeldConstant) << '\n';
    }
    out << "GT(f0) = " << Shown(fig.gainAtF0Db) << " dB\n"
        << catalogue::Tr("banda a -1 dB") << ": " << BandText(fig.gain1Db) << '\n'
        << catalogue::Tr("banda a -3 dB") << ": " << BandText(fig.gain3Db) << '\n'
        << catalogue::Tr("banda RL ingresso > 10 dB") << ": " << BandText(fig.inputRl10Db) << '\n'
        << catalogue::Tr("banda RL uscita > 10 dB") << ": " << BandText(fig.outputRl10Db) << '\n'
        << catalogue::Tr("ondulazione nella banda a -3 dB") << " = " << Shown(fig.rippleDb) << " dB\n";
    for (const response::RiskRange& range : fig.oscillationRisk) {
        out << catalogue::Tr(range.side == response::Side::Input ? "|Γin| ≥ 1 (ingresso può oscillare)"
                                                                 : "|Γout| ≥ 1 (uscita può oscillare)")
            << ": " << BandText(response::Band{range.fromMHz, range.toMHz}) << '\n';
    }
    // The flatness line names the first and last points' frequencies as its band, so it needs at
    // least one point.
    if (!sweep.points.empty()) {
        out << catalogue::Fill("piattezza di GT su tutta la banda calcolata (%1)",
                               {BandText(response::Band{sweep.points.front().fMHz, sweep.points.back().fMHz})})
            << " = " << Shown(fig.gainFlatnessDb) << " dB\n";
    }

    const std::size_t n = sweep.points.size();
    if (n == 0 || rows == 0) {
        return;
    }
    out << "f [MHz]   GT [dB]   RLin [dB] RLout [dB] K         mu\n";
    // At least 2 rows whenever any are asked, and never more than n: rows 1 with n 401 shows 2,
    // and rows 5 with n 3 shows 3.
    const std::size_t shown = std::min(n, std::max<std::size_t>(rows, 2));
    for (std::size_t r = 0; r < shown; ++r) {
        // Rows are spread evenly, first and last points included: with n 401 and shown 5, i is 0,
        // 100, 200, 300 and 400. shown is 1 only when n is 1.
        const std::size_t i = shown == 1 ? 0 : r * (n - 1) / (shown - 1);
        const response::ResponsePoint& p = sweep.points[i];
        char line[128];
        // Left-aligned fixed-width columns; a longer value pushes the rest along, and snprintf
        // truncates the line to 127 characters.
        std::snprintf(line, sizeof line, "%-9s %-9s %-9s %-10s %-9s %s", FormatNumber(p.fMHz).c_str(),
                      Shown(p.gainDb).c_str(), Shown(p.inputReturnLossDb).c_str(), Shown(p.outputReturnLossDb).c_str(),
                      Shown(p.k).c_str(), Shown(p.mu).c_str());
        out << line << '\n';
    }
}

}  // namespace adatta::cli
