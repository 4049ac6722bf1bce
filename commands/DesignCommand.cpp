#include <array>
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

// A line parameter is stored as soon as it is read; a text that is no number stops the press there.
bool ReadLineParameter(ResultsView& view, const FieldSpec& field, double& target) {
    const std::optional<double> value = ParseNumber(view.FieldText(field.control));
    if (!value) {
        view.ShowMessage(messages::Invalid(field.subject));
        return false;
    }
    target = *value;
    return true;
}

template <std::size_t N>
void Clear(ResultsView& view, const std::array<std::string_view, N>& boxes) {
    for (const std::string_view box : boxes) {
        view.SetCaption(box, std::string());
    }
}

}  // namespace

void DesignCommand(Session& session, ResultsView& view) {
    // A refused or failed match leaves unsettled admittances in the record: nothing to design from.
    if (!session.lastMatchAccepted) {
        view.ShowMessage(std::string(messages::kMatchNotValid));
        return;
    }
    DesignState& s = session.record;

    const std::array<double*, kLineFields.size()> targets{&s.Zos, &s.kvs, &s.kva};
    for (std::size_t i = 0; i < kLineFields.size(); ++i) {
        if (!ReadLineParameter(view, kLineFields[i], *targets[i])) {
            return;
        }
    }

    // Written so that a value that cannot be compared with 0 fails.
    if (!(s.ZoCheck.re >= 0.0 && s.ZiCheck.re >= 0.0)) {
        view.ShowMessage(std::string(messages::kNegativeDesign));
        return;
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
        return;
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
        return;
    }

    view.SetCaption("Label10", FormatNumber(s.Zitot.re));
    view.SetCaption("Label11", FormatNumber(s.Zitot.im));
    view.SetCaption("Label26", FormatNumber(s.Zotot.re));
    view.SetCaption("Label25", FormatNumber(s.Zotot.im));
}

}  // namespace adatta
