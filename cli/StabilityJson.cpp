/*
 * Reads the stability figures from the input fields and writes them as JSON and as lines of text.
 * StabilityOf is the way in: it yields a report only when the inputs read. StabilityToJson and
 * StabilityText then give null or empty text when the report's feedback failed, and otherwise
 * describe the device the report chose. SuggestionToJson writes the feedback suggestion on its
 * own, converting ohms to kilohms.
 */
#include "cli/StabilityJson.h"

namespace adatta::cli {
namespace {

using Json = nlohmann::ordered_json;

Json Value(std::optional<double> x) { return x ? Json(*x) : Json(nullptr); }

Json Complex(std::optional<rf::Cplx> z) { return z ? Json::array({z->real(), z->imag()}) : Json(nullptr); }

// Only a circle shape gets a centre and radius; any other shape gives nulls and stableInside
// false, whatever the region holds.
Json Circle(const stability::StabilityRegion& region) {
    const bool circle = region.shape == stability::StabilityRegion::Shape::kCircle;
    return {
        {"center", circle ? Complex(region.circle.center) : Json(nullptr)},
        {"radius", circle ? Json(region.circle.radius) : Json(nullptr)},
        {"stableInside", circle && region.stableInside},
    };
}

}  // namespace

// The reader's messages are dropped here; the caller learns only whether a report exists.
std::optional<StabilityReport> StabilityOf(const InputView& input) {
    const StabilityInputsRead read = ReadStabilityInputs(input);
    if (!read.inputs) {
        return std::nullopt;
    }
    return AnalyzeStability(*read.inputs);
}

Json StabilityToJson(const StabilityReport& report) {
    // A failed feedback gives null for the whole object, not an object of nulls.
    if (report.feedbackFailed) {
        return nullptr;
    }
    const DeviceStability& d = report.Chosen();
    const stability::Figures& f = d.figures;
    Json json{{"K", Value(f.K)}};
    // K is null for want of a value, or because it is infinite: say which.
    if (f.unilateral) {
        // The key exists only when the flag is set; update then appends the remaining keys after K
        // and this one.
        json["unilateral"] = true;
    }
    json.update(Json{
        {"deltaMag", Value(f.deltaMag)},
        {"B1", Value(f.B1)},
        {"mu", Value(f.mu)},
        {"muPrime", Value(f.muPrime)},
        {"MAGdB", Value(stability::ToDecibels(f.MAG))},
        {"MSGdB", Value(stability::ToDecibels(f.MSG))},
        {"unconditionallyStable", f.unconditionallyStable},
        {"gammaMS", Complex(f.gammaMS)},
        {"gammaML", Complex(f.gammaML)},
        {"sourceCircle", Circle(d.source)},
        {"loadCircle", Circle(d.load)},
    });
    return json;
}

Json SuggestionToJson(const stability::FeedbackSuggestion& suggestion) {
    Json ranges = Json::array();
    for (const auto& [lo, hi] : suggestion.stableRangesOhm) {
        // Each stable span goes from ohm to kohm, e.g. 470 to 2200 ohm gives [0.47, 2.2].
        ranges.push_back({lo / 1000.0, hi / 1000.0});
    }
    const auto& chosen = suggestion.suggested;
    return {
        {"stableWithoutFeedback", suggestion.stableWithoutFeedback},
        {"stableRangesKohm", ranges},
        {"RfKohm", chosen ? Json(chosen->rfOhm / 1000.0) : Json(nullptr)},
        {"mu", chosen ? Value(chosen->mu) : Json(nullptr)},
        {"MAGdB", chosen ? Value(stability::ToDecibels(chosen->MAG)) : Json(nullptr)},
    };
}

std::string StabilityText(const StabilityReport& report) {
    if (report.feedbackFailed) {
        return {};
    }
    const stability::Figures& f = report.Chosen().figures;
    // Only one gain line is printed: MAG when it exists, MSG otherwise, both to 2 decimals in dB.
    std::string text = "K = " + KText(f, 4) + "\nmu = " + Fixed(f.mu, 4) + "\n";
    if (f.MAG) {
        text += "MAG = " + Fixed(stability::ToDecibels(f.MAG), 2) + " dB\n";
    } else {
        text += "MSG = " + Fixed(stability::ToDecibels(f.MSG), 2) + " dB\n";
    }
    return text;
}

}  // namespace adatta::cli
