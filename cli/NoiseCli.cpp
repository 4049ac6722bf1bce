/*
 * Binds the low-noise options to a CLI11 app, and turns what was typed, or what an opened design
 * kept, into the goal, the chosen Γs and the typed noise parameters the noise design needs. It
 * also writes that design's result as a JSON object and as text. AddNoiseOptions must run before
 * any member is used, since Asked, Typed, KeepFrom, Settings and Choice all call count() on the
 * option pointers it stores. After parsing, KeepFrom fills goal, gammaS and typed from a design
 * file only where no option covered them, and sets the kept flags that Settings and Choice then
 * treat like a given option.
 */
#include "cli/NoiseCli.h"

#include <cmath>
#include <complex>

#include "commands/Catalogue.h"
#include "commands/NumberText.h"
#include "engine/Constants.h"

namespace adatta::cli {
namespace {

using Json = nlohmann::ordered_json;

// The help heading that all five options of AddNoiseOptions are listed under.
constexpr const char* kGroup = "Low-noise design";

// A missing figure becomes JSON null rather than 0, so a reader can tell an absent value from a
// real zero.
Json Value(const std::optional<double>& v) { return v ? Json(*v) : Json(nullptr); }
Json Pair(rf::Cplx z) { return Json::array({z.real(), z.imag()}); }
Json Pair(const std::optional<rf::Cplx>& z) { return z ? Pair(*z) : Json(nullptr); }

// The text output shows a missing figure as a dash.
std::string Shown(const std::optional<double>& v) { return v ? FormatNumber(*v) : std::string("-"); }
std::string Polar(const std::optional<rf::Cplx>& z) {
    if (!z) {
        return "-";
    }
    return FormatNumber(std::abs(*z)) + " / " + FormatNumber(std::arg(*z) * 180.0 / kPi) + " " +
           std::string(catalogue::Tr("gradi"));
}

// A CLI11 check from a text predicate.
CLI::Validator Check(bool (*valid)(const std::string&), const std::string& expected, const std::string& name) {
    // Turns a yes/no predicate into a CLI11 validator: an empty string accepts the text, and
    // `expected` is the error shown otherwise.
    return {[valid, expected](const std::string& text) { return valid(text) ? std::string() : expected; }, name};
}

// Refuses a failed parse, NaN, infinities and negatives, so "0" passes and "-0.1" does not.
bool NonNegativeNumber(const std::string& text) {
    const std::optional<double> v = ParseNumber(text);
    return v && std::isfinite(*v) && *v >= 0.0;
}

// Strictly below 1, so a reflection of magnitude exactly 1 is refused while magnitude 0 passes.
bool InsideUnitCircle(const std::string& text) {
    const std::optional<rf::Cplx> z = ParsePolar(text);
    return z && std::abs(*z) < 1.0;
}

// Only whether ParseGoal accepts the text; Choice parses it again to get the goal itself.
bool Goal(const std::string& text) { return ParseGoal(text).has_value(); }

}  // namespace

// Kept choices count as asked, so a design file with a noise goal still gets the low-noise design
// without any option.
bool NoiseOptions::Asked() const {
    return goalOption->count() > 0 || keptGoal || gammaSOption->count() > 0 || keptGammaS || Typed();
}

// Either goal option blocks both kinds of kept goal, because --gamma-s is itself a goal; the
// file's goal or Γs applies only when neither option was typed.
bool NoiseOptions::KeepFrom(const NoiseSettings& kept, std::string& message) {
    if (goalOption->count() == 0 && gammaSOption->count() == 0) {
        // The file marks a chosen Γs by the goal text "gammaS" and keeps the reflection beside it.
        if (kept.goal == "gammaS") {
            gammaS = kept.gammaS;
            keptGammaS = true;
            // A kept text passes the same predicate as the option, which is what lets Choice
            // dereference ParsePolar without a check.
            if (!InsideUnitCircle(gammaS)) {
                message = catalogue::Fill("Il file di progetto ha un Γs scelto non valido: \"%1\".", {gammaS});
                return false;
            }
        } else {
            goal = kept.goal;
            // A kept "gain" is the default and is not flagged, so a file that chose no noise
            // design leaves Asked false.
            keptGoal = goal != "gain";
            if (!Goal(goal)) {
                message = catalogue::Fill("Il file di progetto ha un obiettivo di rumore non valido: \"%1\".", {goal});
                return false;
            }
        }
    }
    // Any one of the three kept texts is enough for all three to be taken and checked together by
    // ReadTypedNoise.
    const bool keptNoise = !kept.nfMinDb.empty() || !kept.gammaOpt.empty() || !kept.rnOhm.empty();
    // Only --nfmin is tested, because the three typed options need each other: one given means all
    // three were.
    if (nfMinOption->count() == 0 && keptNoise) {
        typed = {kept.nfMinDb, kept.gammaOpt, kept.rnOhm};
        keptTyped = true;
        // The texts are read with a 50 ohm reference only to check them; on failure the reader's
        // own message is put into the file error.
        if (const TypedNoiseReading reading = ReadTypedNoise(typed, 50.0); !reading.parameters) {
            message = catalogue::Fill("Il file di progetto ha dati di rumore non validi: %1", {reading.message});
            return false;
        }
    }
    return true;
}

// Produces the shape KeepFrom reads back: a chosen Γs as goal "gammaS" with its text, otherwise
// the goal text (possibly "gain"); the noise texts are copied only when typed.
NoiseSettings NoiseOptions::Settings() const {
    NoiseSettings settings;
    if (gammaSOption->count() > 0 || keptGammaS) {
        settings.goal = "gammaS";
        settings.gammaS = gammaS;
    } else {
        settings.goal = goal;
    }
    if (Typed()) {
        settings.nfMinDb = typed.nfMinDb;
        settings.gammaOpt = typed.gammaOpt;
        settings.rnOhm = typed.rnOhm;
    }
    return settings;
}

// A chosen Γs becomes a ChosenSource goal carrying the parsed Γs. Both dereferences rely on the
// option checks or KeepFrom having already accepted the texts.
NoiseChoice NoiseOptions::Choice() const {
    if (gammaSOption->count() > 0 || keptGammaS) {
        return {rf::NoiseGoal::ChosenSource, 0.0, *ParsePolar(gammaS)};
    }
    return *ParseGoal(goal);
}

// Parses again on each call with a 50 ohm reference. Returns nothing when no parameters were
// typed, or when the reader returns none.
std::optional<rf::NoiseParameters> NoiseOptions::TypedParameters() const {
    if (!Typed()) {
        return std::nullopt;
    }
    return ReadTypedNoise(typed, 50.0).parameters;
}

// The strings bound here are filled by CLI11 when it parses; the stored pointers let the members
// read later which options were actually given.
void AddNoiseOptions(CLI::App& app, NoiseOptions& options) {
    options.goalOption =
        app.add_option("--goal", options.goal,
                       "What the source reflection is chosen for: 'gain', the simultaneous conjugate match (the "
                       "default); 'noise', the transistor's Γopt; 'nf:X', the highest available gain on the X dB "
                       "noise figure circle. With a noise goal the conjugate match is not run: both networks are "
                       "designed for Γs and ΓL = Γout(Γs)*, accepted when |Γout(Γs)| and |Γin(ΓL)| are at most "
                       "0.95. Needs noise data: the --s2p file's noise block at --f, or --nfmin/--gopt/--rn")
            ->type_name("gain|noise|nf:X")
            ->default_str("gain")
            ->check(Check(Goal, "expected gain, noise or nf:X with X a number of dB", "GOAL"))
            ->group(kGroup);
    // --gamma-s is a goal of its own, so it excludes --goal.
    options.gammaSOption =
        app.add_option("--gamma-s", options.gammaS,
                       "Design for this source reflection (at Ro), magnitude below 1 and angle in degrees; a goal of "
                       "its own, so it cannot be given with --goal")
            ->type_name("MAG:DEG")
            ->check(Check(InsideUnitCircle, "expected MAG:DEG with 0 <= MAG < 1", "GAMMA"))
            ->excludes(options.goalOption)
            ->group(kGroup);
    // --nfmin, --gopt and --rn write straight into `typed`, the same NoiseTexts that KeepFrom
    // fills from a design file.
    options.nfMinOption = app.add_option("--nfmin", options.typed.nfMinDb,
                                         "The transistor's minimum noise figure, dB (typed noise data take the place "
                                         "of the file's noise block and hold at every frequency)")
                              ->type_name("DB")
                              ->check(Check(NonNegativeNumber, "expected a number of dB from 0", "NFMIN"))
                              ->group(kGroup);
    options.gammaOptOption =
        app.add_option("--gopt", options.typed.gammaOpt, "The transistor's optimum source reflection at Ro")
            ->type_name("MAG:DEG")
            ->check(Check(InsideUnitCircle, "expected MAG:DEG with 0 <= MAG < 1", "GAMMA"))
            ->group(kGroup);
    options.rnOption =
        app.add_option("--rn", options.typed.rnOhm, "The transistor's equivalent noise resistance, ohm (0 is allowed)")
            ->type_name("OHM")
            ->check(Check(NonNegativeNumber, "expected a number of ohm from 0", "RN"))
            ->group(kGroup);
    // The three describe the transistor only together.
    for (CLI::Option* option : {options.nfMinOption, options.gammaOptOption, options.rnOption}) {
        // Each of the three needs the other two, six links in all, so CLI11 refuses any partial
        // set.
        for (CLI::Option* other : {options.nfMinOption, options.gammaOptOption, options.rnOption}) {
            if (other != option) {
                option->needs(other);
            }
        }
    }
}

// Every readout figure is null when the design has no readout; NFampdB and NFbuiltdB come from the
// caller, and NFampBasis is written just as passed.
Json NoiseDesignToJson(const NoiseOutcome& noise, std::optional<double> nfAmpDb, std::string_view basis,
                       std::optional<double> nfBuiltDb) {
    const std::optional<rf::SourceReadout>& at = noise.design.at;
    Json parameters = nullptr;
    // The key holds null unless the device carries noise parameters.
    if (noise.device && noise.device->parameters) {
        const rf::NoiseParameters& p = *noise.device->parameters;
        parameters = {
            {"NFmindB", p.nfMinDb},
            {"gammaOpt", p.rnOhm > 0.0 ? Pair(p.gammaOpt) : Json(nullptr)},
            {"RnOhm", p.rnOhm},
        };
    }
    // Each NF and GA circle becomes its level in dB, its centre as [re, im] and its radius, in the
    // outcome's own order.
    Json nf = Json::array();
    for (const rf::NoiseFigureCircleAt& c : noise.nfCircles) {
        nf.push_back({{"NFdB", c.nfDb}, {"center", Pair(c.circle.center)}, {"radius", c.circle.radius}});
    }
    Json ga = Json::array();
    for (const rf::GainCircleAt& c : noise.gaCircles) {
        ga.push_back({{"GAdB", c.gaDb}, {"center", Pair(c.circle.center)}, {"radius", c.circle.radius}});
    }
    return {
        {"goal", noise.goal},
        {"gammaS", at ? Pair(at->gammaS) : Json(nullptr)},
        {"gammaL", at ? Pair(at->gammaL) : Json(nullptr)},
        {"stable", at ? Json(at->Stable()) : Json(nullptr)},
        {"NFdB", at ? Value(at->nfDb) : Json(nullptr)},
        {"NFampdB", Value(nfAmpDb)},
        {"NFampBasis", basis},
        {"NFbuiltdB", Value(nfBuiltDb)},
        {"GAdB", at ? Value(at->gaDb) : Json(nullptr)},
        {"GTdB", at ? Value(at->gtDb) : Json(nullptr)},
        {"inputVSWR", at ? Value(at->inputVswr) : Json(nullptr)},
        {"outputVSWR", at ? Value(at->outputVswr) : Json(nullptr)},
        {"noiseParameters", std::move(parameters)},
        {"circles", {{"nf", std::move(nf)}, {"ga", std::move(ga)}}},
        {"message", noise.message},
    };
}

// The heading is always printed; each later block appears only when its data exist, and the
// record's line figures only when noise.designed is set.
void PrintNoiseText(std::ostream& out, const NoiseOutcome& noise, std::optional<double> nfAmpDb,
                    const DesignState& record) {
    out << '\n' << catalogue::Fill("Progetto a basso rumore (obiettivo %1)", {noise.goal}) << '\n';
    if (noise.device && noise.device->parameters) {
        const rf::NoiseParameters& p = *noise.device->parameters;
        // Gopt shows a dash when Rn is not positive, matching the JSON.
        out << catalogue::Tr("con la reazione") << ": NFmin = " << FormatNumber(p.nfMinDb)
            << " dB, Gopt = " << (p.rnOhm > 0.0 ? Polar(p.gammaOpt) : std::string("-"))
            << ", Rn = " << FormatNumber(p.rnOhm) << " ohm\n";
    }
    // |Gout| and |Gin| are magnitudes of the readout's Γout and Γin, a dash where it has none,
    // followed by the readout's own stability verdict.
    if (const std::optional<rf::SourceReadout>& at = noise.design.at) {
        out << "Gs = " << Polar(at->gammaS) << ", GL = " << Polar(at->gammaL) << '\n'
            << "NF = " << Shown(at->nfDb) << " dB, " << catalogue::Tr("NF amplificatore") << " = " << Shown(nfAmpDb)
            << " dB, GA = " << Shown(at->gaDb) << " dB, GT = " << Shown(at->gtDb) << " dB\n"
            << catalogue::Tr("ROS ingresso") << " = " << Shown(at->inputVswr) << ", " << catalogue::Tr("ROS uscita")
            << " = " << Shown(at->outputVswr) << '\n'
            << "|Gout| = " << Shown(at->gammaOut ? std::optional(std::abs(*at->gammaOut)) : std::nullopt)
            << ", |Gin| = " << Shown(at->gammaIn ? std::optional(std::abs(*at->gammaIn)) : std::nullopt) << ", "
            << catalogue::Tr(at->Stable() ? "stabile" : "può oscillare") << '\n';
    }
    if (!noise.message.empty()) {
        out << catalogue::Tr("rumore") << ": " << noise.message << '\n';
    }
    if (noise.designed) {
        out << "Zoin = " << FormatNumber(record.Zoin) << " ohm, Zoout = " << FormatNumber(record.Zoout)
            << " ohm, lambda/4 = " << FormatNumber(record.lambdaQuarter) << " mm, LsIn = " << FormatNumber(record.LsIn)
            << " mm, LsOut = " << FormatNumber(record.LsOut) << " mm\n";
    }
}

}  // namespace adatta::cli
