/*
 * Reads a transistor's S, reference impedance and feedback element, either from the input fields
 * or from a matched record, and analyses it. AnalyzeStability runs AnalyzeDevice on the bare S
 * and, when a feedback element is chosen and its admittance can be computed, again on the S with
 * that feedback added; it then asks for a feedback suggestion on the bare S. AnalyzeDevice
 * collects the figures, the source and load stability regions, and the gain circles. The remaining
 * functions turn these results into text: catalogue verdicts, resistances with k or M prefixes,
 * and fixed-point numbers that fall back to "—".
 */
#include "commands/StabilityReport.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string_view>

#include "commands/Catalogue.h"
#include "commands/Controls.h"
#include "commands/Fields.h"
#include "commands/Messages.h"
#include "commands/NumberText.h"
#include "engine/ArithmeticFault.h"
#include "engine/Feedback.h"
#include "engine/RecordAmplifier.h"
#include "engine/Response.h"
#include "io/TextNumbers.h"

namespace adatta {
namespace {

// Degrees are turned into radians with a literal pi, so std::polar gives magnitude·e^(jθ) from the
// fields' degrees.
rf::Cplx Polar(double magnitude, double degrees) { return std::polar(magnitude, degrees * 3.14159265358979 / 180.0); }

std::string Shortest(double value) { return io::WriteShortest(value); }

// Rounded to four significant digits, then written as briefly as it reads back.
std::string FourDigits(double value) {
    // Zero and non-finite values have no logarithm to scale by, so they are written unchanged.
    if (value == 0.0 || !std::isfinite(value)) {
        return Shortest(value);
    }
    // The scale puts the leading digit in the thousands place. For 0.0123456, floor(log10) is -2
    // and the scale is 10^5, giving 1234.56; that rounds to 1235, and dividing back gives 0.01235.
    const double scale = std::pow(10.0, 3 - static_cast<int>(std::floor(std::log10(std::fabs(value)))));
    return Shortest(std::round(value * scale) / scale);
}

// Gives circles at fixed steps below MAG, or below MSG when MAG is empty, and none when neither
// converts to decibels. For a MAG of 12 dB the circles are at 11, 10 and 9 dB, and 9 dB asks for a
// linear gain of 10^0.9 ≈ 7.94.
std::vector<GainCircle> GainCircles(const rf::TwoPort& s, const stability::Figures& f) {
    std::vector<GainCircle> circles;
    const std::optional<double> top = stability::ToDecibels(f.MAG ? f.MAG : f.MSG);
    if (!top) {
        return circles;
    }
    const std::array<double, 3> belowMag{1.0, 2.0, 3.0};
    const std::array<double, 2> belowMsg{3.0, 6.0};
    const auto add = [&](double below) {
        const double db = *top - below;
        // A level with no circle is skipped, so fewer circles than steps can come back.
        if (const auto circle = stability::AvailableGainCircle(s, std::pow(10.0, db / 10.0))) {
            circles.push_back({db, *circle});
        }
    };
    if (f.MAG) {
        for (const double below : belowMag) {
            add(below);
        }
    } else {
        for (const double below : belowMsg) {
            add(below);
        }
    }
    return circles;
}

}  // namespace

// Stops at the first used field that is empty or unreadable and names that control. A field that
// is not used is skipped and keeps 0 in `values`.
StabilityInputsRead ReadStabilityInputs(const InputView& view) {
    // The same fields, order, messages and ranges as the match, so this reads exactly what it accepts.
    std::array<double, kInputFields.size()> values{};
    for (std::size_t i = 0; i < kInputFields.size(); ++i) {
        const FieldSpec& field = kInputFields[i];
        if (!IsFieldUsed(field, view)) {
            continue;
        }
        const std::string text = view.FieldText(field.control);
        if (text.empty()) {
            return {std::nullopt, InputProblem{std::string(field.control), std::string(field.missing)}};
        }
        const FieldReading reading = ReadFieldValue(field, text);
        if (!reading.value) {
            return {std::nullopt, InputProblem{std::string(field.control), reading.message}};
        }
        values[i] = *reading.value;
    }
    // FindField returns an entry of kInputFields, so the pointer difference is its index in
    // `values`. The control must be one of those fields.
    const auto value = [&](std::string_view control) {
        return values[static_cast<std::size_t>(&FindField(control) - kInputFields.data())];
    };
    StabilityInputs inputs;
    inputs.feedback = SelectedFeedback(view);
    inputs.s = {Polar(value(control::kS11Magnitude), value(control::kS11Phase)),
                Polar(value(control::kS12Magnitude), value(control::kS12Phase)),
                Polar(value(control::kS21Magnitude), value(control::kS21Phase)),
                Polar(value(control::kS22Magnitude), value(control::kS22Phase))};
    inputs.fMHz = value(control::kFrequency);
    inputs.z0 = value(control::kRo);
    inputs.s.reference = {inputs.z0, inputs.z0};
    // Rf, Lf and Cf are read only when a feedback element is selected. Without one, rfKohm stays
    // empty, and that empty value is what FeedbackAdmittance and FeedbackText test. An unused Lf
    // or Cf field reads as 0.
    if (inputs.feedback != Feedback::None) {
        inputs.rfKohm = value(control::kRf);
        inputs.lfUh = value(control::kLf);
        inputs.cfPf = value(control::kCf);
    }
    return {inputs, std::nullopt};
}

StabilityInputs StabilityInputsOf(const DesignState& record) {
    StabilityInputs inputs;
    // The record keeps the phases in radians, converted as Polar converts the fields' degrees.
    const auto s = [&](std::size_t k) { return std::polar(record.Smag[k], record.Sphase[k]); };
    inputs.z0 = record.Ro;
    inputs.s = {s(kS11), s(kS12), s(kS21), s(kS22), {inputs.z0, inputs.z0}};
    inputs.fMHz = record.fMHz;
    inputs.feedback = record.feedback;
    if (record.feedback != Feedback::None) {
        inputs.rfKohm = record.Rf;
        inputs.lfUh = record.Lf;
        inputs.cfPf = record.Cf;
    }
    return inputs;
}

// An ArithmeticFault from the element's admittance becomes an empty result. AnalyzeStability then
// reports the feedback as failed.
std::optional<rf::Cplx> FeedbackAdmittance(const StabilityInputs& inputs) {
    if (inputs.feedback == Feedback::None || !inputs.rfKohm) {
        return std::nullopt;
    }
    try {
        const Complex yf =
            FeedbackAdmittanceAt({inputs.feedback, *inputs.rfKohm, inputs.lfUh, inputs.cfPf}, inputs.fMHz);
        return rf::Cplx(yf.re, yf.im);
    } catch (const ArithmeticFault&) {
        return std::nullopt;
    }
}

std::string FeedbackText(const StabilityInputs& inputs) {
    if (inputs.feedback == Feedback::None || !inputs.rfKohm) {
        return {};
    }
    // rfKohm is in kohm and ResistanceText takes ohm: 1.1 becomes 1100, which prints as "1.1
    // kohm".
    std::string text = "Rf = " + ResistanceText(*inputs.rfKohm * 1000.0);
    if (inputs.feedback == Feedback::RfLf) {
        text += " + Lf = " + FourDigits(inputs.lfUh) + " uH";
    } else if (inputs.feedback == Feedback::RfCf) {
        text += " + Cf = " + FourDigits(inputs.cfPf) + " pF";
    }
    return text;
}

DeviceStability AnalyzeDevice(const rf::TwoPort& s) {
    DeviceStability d;
    d.s = s;
    d.figures = stability::Analyze(s);
    d.source = stability::SourceStabilityRegion(s);
    d.load = stability::LoadStabilityRegion(s);
    d.gainCircles = GainCircles(s, d.figures);
    return d;
}

// The feedback analysis fails when either the admittance or AddFeedback gives nothing. In that
// case withFeedback stays empty, so Chosen() falls back to the bare device.
StabilityReport AnalyzeStability(const StabilityInputs& inputs) {
    StabilityReport report;
    report.inputs = inputs;
    report.bare = AnalyzeDevice(inputs.s);
    if (inputs.feedback != Feedback::None) {
        report.yf = FeedbackAdmittance(inputs);
        const std::optional<rf::TwoPort> s =
            report.yf ? stability::AddFeedback(inputs.s, *report.yf, inputs.z0) : std::nullopt;
        if (s) {
            report.withFeedback = AnalyzeDevice(*s);
        } else {
            report.feedbackFailed = true;
        }
    }
    report.suggestion = stability::SuggestFeedback(inputs.s, inputs.z0);
    return report;
}

std::string KText(const stability::Figures& f, int decimals) {
    // K is printed whenever it exists, the device is not unilateral, or no sign is known; Fixed
    // turns an empty K into "—". Only a unilateral device with a known sign shows an infinity.
    if (f.K || !f.unilateral || f.unilateralKSign == 0) {
        return Fixed(f.K, decimals);
    }
    return f.unilateralKSign > 0 ? "∞" : "−∞";
}

stability::BandFeedback BandFeedback(const StabilityReport& report) {
    // Without an admittance at f0, every frequency gets zero admittance, which is the bare device.
    if (!report.yf) {
        return [](double) { return std::optional<rf::Cplx>(rf::Cplx(0.0, 0.0)); };
    }
    const StabilityInputs& in = report.inputs;
    const rf::FeedbackBranch::Admittance yf =
        rf::FeedbackOverFrequency({in.feedback, in.rfKohm.value_or(0.0), in.lfUh, in.cfPf}, in.fMHz, *report.yf);
    return [yf](double fMHz) -> std::optional<rf::Cplx> {
        const rf::Cplx y = yf(fMHz);
        // A non-finite admittance becomes no feedback value at that frequency.
        if (!std::isfinite(y.real()) || !std::isfinite(y.imag())) {
            return std::nullopt;
        }
        return y;
    };
}

std::string StabilityVerdict(const stability::Figures& f) {
    // Checks run in order: stable first, then no K, then K not above 1 (a NaN K lands here too),
    // and otherwise the |Δ| reason. Every unstable sentence ends with the suffix saying that no
    // simultaneous conjugate match exists.
    if (f.unconditionallyStable) {
        return std::string(catalogue::Tr("Stabile incondizionatamente: l'adattamento coniugato simultaneo esiste"));
    }
    const std::string_view none = catalogue::Tr("; l'adattamento coniugato simultaneo non esiste");
    if (!f.K) {
        return std::string(catalogue::Tr(
                   "Potenzialmente instabile: senza trasferimento inverso, |S11| o |S22| non è minore di 1")) +
               std::string(none);
    }
    if (!(*f.K > 1.0)) {
        return catalogue::Fill(
                   "Potenzialmente instabile: K = %1 ≤ 1, alcuni carichi o generatori passivi lo fanno oscillare",
                   {Fixed(f.K, 4)}) +
               std::string(none);
    }
    return catalogue::Fill("Potenzialmente instabile: K > 1 ma |Δ| = %1 ≥ 1", {Fixed(f.deltaMag, 4)}) +
           std::string(none);
}

std::string SuggestionVerdict(const stability::FeedbackSuggestion& s) {
    using stability::FeedbackVerdict;
    switch (s.verdict) {
    case FeedbackVerdict::kNotNeeded:
        return catalogue::Fill(
            "Nessuna retroazione necessaria: il transistore è già stabile incondizionatamente (μ = %1)",
            {Fixed(s.bareMu, 3)});
    case FeedbackVerdict::kNotNeededSmallMargin:
        return catalogue::Fill("Nessuna retroazione necessaria, ma il margine è piccolo: μ = %1 < %2",
                               {Fixed(s.bareMu, 3), Fixed(stability::kMargin, 2)});
    case FeedbackVerdict::kSuggested:
        // This case reads s.suggested directly, so it relies on a suggestion being present with
        // this verdict.
        return catalogue::Fill("Rf consigliata: %1 (μ = %2, μ′ = %3, MAG = %4 dB)",
                               {ResistanceText(s.suggested->rfOhm), Fixed(s.suggested->mu, 3),
                                Fixed(s.suggested->muPrime, 3), Fixed(stability::ToDecibels(s.suggested->MAG), 2)});
    case FeedbackVerdict::kNoMargin:
        return catalogue::Fill("Alcune Rf rendono il transistore stabile, ma nessun valore E24 con μ e μ′ ≥ %1",
                               {Fixed(stability::kMargin, 2)});
    // kNoneWorks, and any verdict not listed, reaches the sentence after the switch.
    case FeedbackVerdict::kNoneWorks: break;
    }
    return std::string(
        catalogue::Tr("Nessuna Rf tra 10 ohm e 1 Mohm rende il transistore stabile incondizionatamente"));
}

std::string SuggestionText(const stability::FeedbackSuggestion& s) {
    std::string ranges;
    for (const auto& [lo, hi] : s.stableRangesOhm) {
        // Spans are joined with ", ", each written as "lo – hi". The sentence gets no span part
        // when there are no spans.
        ranges += (ranges.empty() ? "" : ", ") + ResistanceText(lo) + " – " + ResistanceText(hi);
    }
    return SuggestionVerdict(s) + (ranges.empty() ? "" : catalogue::Fill(". Stabile con Rf in: %1", {ranges}));
}

std::string ResistanceText(double ohm) {
    // The prefix is chosen before rounding. So 999.96 stays in ohm and rounds to "1000 ohm", while
    // 14400 gives "14.4 kohm".
    if (std::fabs(ohm) >= 1.0e6) {
        return FourDigits(ohm / 1.0e6) + " Mohm";
    }
    if (std::fabs(ohm) >= 1.0e3) {
        return FourDigits(ohm / 1.0e3) + " kohm";
    }
    return FourDigits(ohm) + " ohm";
}

// 1100 ohm gives "1.1", the shortest text that reads back to 1.1.
std::string RfFieldText(double ohm) { return Shortest(ohm / 1000.0); }

std::string Fixed(std::optional<double> value, int decimals) {
    if (!value || !std::isfinite(*value)) {
        return "—";
    }
    // to_chars ignores the locale. A value whose fixed text does not fit in the buffer reports an
    // error and prints as "—".
    std::array<char, 400> buffer{};
    const auto [end, error] =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), *value, std::chars_format::fixed, decimals);
    return error == std::errc() ? std::string(buffer.data(), end) : "—";
}

}  // namespace adatta
