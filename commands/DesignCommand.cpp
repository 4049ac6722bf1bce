#include <array>
#include <cmath>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "commands/Commands.h"
#include "commands/Fields.h"
#include "commands/Messages.h"
#include "commands/NumberText.h"
#include "engine/ArithmeticFault.h"
#include "engine/NetworkDesign.h"
#include "engine/Verification.h"

namespace adatta {
namespace {

constexpr std::array<std::string_view, 8> kDesignBoxes{"Label28", "Label38", "Label37", "Label2",
                                                       "Label19", "Label3",  "Label1",  "Label20"};
constexpr std::array<std::string_view, 4> kVerificationBoxes{"Label10", "Label11", "Label26", "Label25"};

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
        text += text.empty() ? std::string(messages::kVerificationOpening) : std::string(", ");
        text += std::string(name) + " = " + FormatImpedance(z) + " ohm invece di " + std::string(rName) + " = " +
                FormatNumber(r) + " ohm";
    };
    if (!Agrees(s.Zitot, s.RE)) {
        add("Zitot", s.Zitot, "RE", s.RE);
    }
    if (!Agrees(s.Zotot, s.RL)) {
        add("Zotot", s.Zotot, "RL", s.RL);
    }
    if (!text.empty()) {
        text += messages::kVerificationTail;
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

bool DesignCommand(Session& session, ResultsView& view) {
    session.designCompleted = false;
    session.document.DesignDropped();
    session.document.SetLines({view.FieldText("Text13"), view.FieldText("Text15"), view.FieldText("Text16")});
    // A refused or failed match leaves unsettled admittances in the record: nothing to design from.
    if (!session.lastMatchAccepted) {
        view.ShowMessage(std::string(messages::kMatchNotValid));
        return false;
    }
    DesignState& s = session.record;

    const std::array<double*, kLineFields.size()> targets{&s.Zos, &s.kvs, &s.kva};
    for (std::size_t i = 0; i < kLineFields.size(); ++i) {
        if (!ReadLineParameter(view, kLineFields[i], *targets[i])) {
            return false;
        }
    }

    // Written so that a value that cannot be compared with 0 fails.
    if (!(s.ZoCheck.re >= 0.0 && s.ZiCheck.re >= 0.0)) {
        view.ShowMessage(std::string(messages::kNegativeDesign));
        return false;
    }

    const bool noFeedback = s.feedback == Feedback::None;
    if (noFeedback) {
        view.ShowMessage(std::string(messages::kNoFeedback));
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

    view.SetVisible("Label32", true);
    view.SetVisible("Label28", true);
    view.SetVisible("Label34", true);
    view.SetCaption("Label28", noFeedback ? std::string(messages::kInfinite) : FormatNumber(s.RfShown));
    view.SetToolTip("Label28", messages::FeedbackElement(s));
    view.SetCaption("Label38", FormatNumber(s.PoPi));
    view.SetCaption("Label37", FormatNumber(voVi));
    view.SetCaption("Label2", FormatNumber(s.Zoin));
    view.SetCaption("Label19", FormatNumber(s.Zoout));
    view.SetCaption("Label3", FormatNumber(s.lambdaQuarter));
    view.SetCaption("Label1", FormatNumber(s.LsIn));
    view.SetCaption("Label20", FormatNumber(s.LsOut));

    try {
        VerifyDesign(s);
    } catch (const ArithmeticFault& fault) {
        // The verification boxes would otherwise show an earlier design's values beside this one.
        Clear(view, kVerificationBoxes);
        view.ShowMessage(messages::ArithmeticFaultMessage(fault));
        return false;
    }

    view.SetCaption("Label10", FormatNumber(s.Zitot.re));
    view.SetCaption("Label11", FormatNumber(s.Zitot.im));
    view.SetCaption("Label26", FormatNumber(s.Zotot.re));
    view.SetCaption("Label25", FormatNumber(s.Zotot.im));

    // The boxes keep what the verification found, so the user sees how far it is from the design.
    if (const std::string mismatch = VerificationMismatch(s); !mismatch.empty()) {
        view.ShowMessage(mismatch);
        return false;
    }
    session.designCompleted = true;
    session.document.DesignCompleted(s);
    return true;
}

}  // namespace adatta
