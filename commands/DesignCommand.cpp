#include <array>
#include <cmath>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "commands/Catalogue.h"
#include "commands/Commands.h"
#include "commands/Controls.h"
#include "commands/Fields.h"
#include "commands/Messages.h"
#include "commands/NumberText.h"
#include "engine/ArithmeticFault.h"
#include "engine/NetworkDesign.h"
#include "engine/Verification.h"

namespace adatta {
namespace {

constexpr std::array<std::string_view, 8> kDesignBoxes{control::kRfBox,   control::kPoPiBox,  control::kVoViBox,
                                                       control::kZoinBox, control::kZooutBox, control::kQuarterWaveBox,
                                                       control::kLsInBox, control::kLsOutBox};
constexpr std::array<std::string_view, 4> kVerificationBoxes{control::kReZitotBox, control::kImZitotBox,
                                                             control::kReZototBox, control::kImZototBox};

// A line parameter is stored as soon as it is read; a text that is no number, or no possible value of
// the line, stops the press there.
bool ReadLineParameter(ResultsView& view, const FieldSpec& field, double& target) {
    const FieldReading reading = ReadFieldValue(field, view.FieldText(field.control));
    if (!reading.value) {
        view.ShowMessage(reading.message);
        return false;
    }
    target = *reading.value;
    return true;
}

// "1.02E+01 - j6.54E+01"
std::string FormatImpedance(const Complex& z) {
    const bool negative = z.im < 0.0;
    return FormatNumber(z.re) + (negative ? " - j" : " + j") + FormatNumber(negative ? -z.im : z.im);
}

// Whether z lies within 1 % of the real resistance r, as a complex difference. Written so that a value
// that cannot be compared fails.
bool Agrees(const Complex& z, double r) {
    const double difference = std::hypot(z.re - r, z.im);
    return difference <= 0.01 * r;
}

// Empty when the verification finds the terminations the design promises; otherwise the message.
std::string VerificationMismatch(const DesignState& s) {
    std::string text;
    const auto add = [&](std::string_view name, const Complex& z, std::string_view rName, double r) {
        text += text.empty() ? std::string(catalogue::Tr(messages::kVerificationOpening)) : std::string(", ");
        text += catalogue::Fill(messages::kVerificationPart, {name, FormatImpedance(z), rName, FormatNumber(r)});
    };
    if (!Agrees(s.Zitot, s.RE)) {
        add("Zitot", s.Zitot, "RE", s.RE);
    }
    if (!Agrees(s.Zotot, s.RL)) {
        add("Zotot", s.Zotot, "RL", s.RL);
    }
    if (!text.empty()) {
        text += catalogue::Tr(messages::kVerificationTail);
    }
    return text;
}

template <std::size_t N>
void Clear(ResultsView& view, const std::array<std::string_view, N>& boxes) {
    for (const std::string_view box : boxes) {
        view.SetCaption(box, std::string());
    }
}

}  // namespace

bool DesignCommand(DesignDocument& document, ResultsView& view) {
    document.DesignDropped();
    document.SetLines({view.FieldText(control::kZos), view.FieldText(control::kKvs), view.FieldText(control::kKva)});
    // A refused or failed match leaves unsettled admittances in the record: nothing to design from.
    if (!document.HasAcceptedMatch()) {
        view.ShowMessage(std::string(catalogue::Tr(messages::kMatchNotValid)));
        return false;
    }
    DesignState& s = document.Record();

    const std::array<double*, kLineFields.size()> targets{&s.Zos, &s.kvs, &s.kva};
    for (std::size_t i = 0; i < kLineFields.size(); ++i) {
        if (!ReadLineParameter(view, kLineFields[i], *targets[i])) {
            return false;
        }
    }

    // Written so that a value that cannot be compared with 0 fails.
    if (!(s.ZoCheck.re >= 0.0 && s.ZiCheck.re >= 0.0)) {
        view.ShowMessage(std::string(catalogue::Tr(messages::kNegativeDesign)));
        return false;
    }

    const bool noFeedback = s.feedback == Feedback::None;
    if (noFeedback) {
        view.ShowMessage(std::string(catalogue::Tr(messages::kNoFeedback)));
    }

    double voVi = 0.0;
    try {
        voVi = DesignMatchingNetworks(s);
    } catch (const ArithmeticFault& fault) {
        // The boxes would otherwise show an earlier design as if it were this one.
        Clear(view, kDesignBoxes);
        Clear(view, kVerificationBoxes);
        view.ShowMessage(messages::ArithmeticFaultMessage(fault));
        return false;
    }

    view.SetVisible(control::kRfCaption, true);
    view.SetVisible(control::kRfBox, true);
    view.SetVisible(control::kRfUnit, true);
    view.SetCaption(control::kRfBox,
                    noFeedback ? std::string(catalogue::Tr(messages::kInfinite)) : FormatNumber(s.RfShown));
    view.SetToolTip(control::kRfBox, messages::FeedbackElement(s));
    view.SetCaption(control::kPoPiBox, FormatNumber(s.PoPi));
    view.SetCaption(control::kVoViBox, FormatNumber(voVi));
    view.SetCaption(control::kZoinBox, FormatNumber(s.Zoin));
    view.SetCaption(control::kZooutBox, FormatNumber(s.Zoout));
    view.SetCaption(control::kQuarterWaveBox, FormatNumber(s.lambdaQuarter));
    view.SetCaption(control::kLsInBox, FormatNumber(s.LsIn));
    view.SetCaption(control::kLsOutBox, FormatNumber(s.LsOut));

    try {
        VerifyDesign(s);
    } catch (const ArithmeticFault& fault) {
        // The verification boxes would otherwise show an earlier design's values beside this one.
        Clear(view, kVerificationBoxes);
        view.ShowMessage(messages::ArithmeticFaultMessage(fault));
        return false;
    }

    view.SetCaption(control::kReZitotBox, FormatNumber(s.Zitot.re));
    view.SetCaption(control::kImZitotBox, FormatNumber(s.Zitot.im));
    view.SetCaption(control::kReZototBox, FormatNumber(s.Zotot.re));
    view.SetCaption(control::kImZototBox, FormatNumber(s.Zotot.im));

    // The boxes keep what the verification found, so the user sees how far it is from the design.
    if (const std::string mismatch = VerificationMismatch(s); !mismatch.empty()) {
        view.ShowMessage(mismatch);
        return false;
    }
    document.DesignCompleted(s);
    return true;
}

}  // namespace adatta
