/*
 * Turns the typed board fields into a microstrip::Board and realises the document's designed
 * amplifier on it. ReadBoard checks er, h, t and the loss tangent in that order, each against a
 * BoardField's bounds, and stops at the first refusal with a translated message. RealizeOnBoard
 * needs a completed design and designs the chosen networks itself when the caller has not. It
 * builds the amplifier and passes it to rf::RealiseAmplifier, reporting a refused network or an
 * arithmetic fault as the message.
 */
#include "commands/BoardCommand.h"

#include <string_view>
#include <tuple>

#include "commands/Catalogue.h"
#include "commands/DesignDocument.h"
#include "commands/Messages.h"
#include "commands/NetworksCommand.h"
#include "commands/NumberText.h"
#include "engine/ArithmeticFault.h"

namespace adatta {
namespace {

// Upper bound for fields limited only from below; it is excluded, so values of 1e300 and above are
// refused.
constexpr double kHuge = 1e300;

// Bounds and texts of one board field; the subject and range sentence are Italian keys that go
// through the catalogue.
struct BoardField {
    std::string_view subject;  // as the messages name it
    std::string_view range;    // the sentence for a value outside the allowed range
    double min;
    bool minIncluded;
    double max;
    bool maxIncluded;
};

// The formulas hold for er up to 128; a strip thicker than its substrate is no microstrip, and that
// bound is checked apart because it depends on h.
constexpr BoardField kEr{"la costante dielettrica er",
                         "La costante dielettrica er deve essere almeno 1 e non più di 128",
                         1.0,
                         true,
                         128.0,
                         true};
// Zero is refused, since the lower bound is excluded.
constexpr BoardField kH{"lo spessore del substrato h",
                        "Lo spessore del substrato h deve essere maggiore di zero",
                        0.0,
                        false,
                        kHuge,
                        false};
// t is typed in micrometres; the check that it is thinner than h is done in ReadBoard once h is
// known.
constexpr BoardField kT{"lo spessore del rame t",
                        "Lo spessore del rame t deve essere zero o positivo e minore dello spessore del substrato",
                        0.0,
                        true,
                        kHuge,
                        false};
// Lossless (0) is allowed; 1 and above are refused.
constexpr BoardField kTand{
    "la tangente di perdita", "La tangente di perdita deve essere almeno 0 e minore di 1", 0.0, true, 1.0, false};

// Writes `message` only on a refusal. An empty text gets the "forgot" pattern filled with the
// translated subject, text that does not parse gets the invalid-number message, and a value out of
// bounds gets the field's range sentence.
std::optional<double> ReadField(const std::string& text, const BoardField& field, std::string& message) {
    if (text.empty()) {
        message = catalogue::Fill(messages::kForgotPattern, {catalogue::Tr(field.subject)});
        return std::nullopt;
    }
    const std::optional<double> value = ParseNumber(text);
    if (!value) {
        message = messages::Invalid(field.subject);
        return std::nullopt;
    }
    // Each end is compared as included or excluded by its flag. For example, h = 0 fails because
    // kH's minimum is excluded.
    const bool aboveMin = field.minIncluded ? *value >= field.min : *value > field.min;
    const bool belowMax = field.maxIncluded ? *value <= field.max : *value < field.max;
    if (!aboveMin || !belowMax) {
        message = std::string(catalogue::Tr(field.range));
        return std::nullopt;
    }
    return value;
}

}  // namespace

// On success the message stays empty and the board is set; on any refusal the board stays empty.
BoardReading ReadBoard(const BoardTexts& texts) {
    BoardReading reading;
    const std::optional<double> er = ReadField(texts.er, kEr, reading.message);
    if (!er) {
        return reading;
    }
    const std::optional<double> h = ReadField(texts.hMm, kH, reading.message);
    if (!h) {
        return reading;
    }
    const std::optional<double> t = ReadField(texts.tUm, kT, reading.message);
    if (!t) {
        return reading;
    }
    // t is in micrometres and h in millimetres, hence the division by 1000. For example, 35 um on
    // 1.6 mm gives 0.035 < 1.6 and is accepted, while t = 1600 on h = 1.6 is refused with t's own
    // range sentence.
    if (!(*t / 1000.0 < *h)) {
        reading.message = std::string(catalogue::Tr(kT.range));
        return reading;
    }
    const std::optional<double> tand = ReadField(texts.tand, kTand, reading.message);
    if (!tand) {
        return reading;
    }
    reading.board = microstrip::Board{.er = *er, .hMm = *h, .tUm = *t, .tand = *tand};
    return reading;
}

BoardRealization RealizeOnBoard(const DesignDocument& document, const microstrip::Board& board,
                                const NetworksDesign* networks) {
    BoardRealization out;
    // Without a completed design nothing can be realised.
    const DesignState* design = document.Design();
    if (design == nullptr) {
        out.message = std::string(catalogue::Tr(messages::kDesignFirst));
        return out;
    }
    const NetworkChoices& choices = document.Networks();
    std::optional<NetworksDesign> designed;
    // The default networks are the record's own; designing them again would only cost time.
    if (networks == nullptr &&
        (choices.inputTopology != rf::kStubQuarter || choices.outputTopology != rf::kStubQuarter)) {
        designed = DesignNetworks(document, choices, std::nullopt);
        // `designed` lives until the function returns, so the pointer into it stays valid below. A
        // failed design leaves networks null.
        networks = designed ? &*designed : nullptr;
    }
    // The networks, if any, are copied into the optional argument.
    const std::optional<rf::Amplifier> amp =
        AmplifierOf(document, networks != nullptr ? std::optional(*networks) : std::nullopt, AmplifierAs::Designed);
    // The per-port reasons are added only when networks exist; if designing them here failed, only
    // the general sentence is given.
    if (!amp) {
        out.networksRefused = true;
        out.message = catalogue::Tr("Le reti scelte non si possono progettare.");
        if (networks != nullptr) {
            // Each tuple holds the translated-port key and pointers into *networks, and only ports
            // whose design is not realisable add their topology and reason.
            for (const auto& [port, topology, portDesign] :
                 {std::tuple{messages::kInputNetwork, &networks->choices.inputTopology, &networks->input},
                  {messages::kOutputNetwork, &networks->choices.outputTopology, &networks->output}}) {
                if (!portDesign->realisable) {
                    out.message +=
                        " " + std::string(catalogue::Tr(port)) + " (" + *topology + "): " + portDesign->message;
                }
            }
        }
        return out;
    }
    rf::AmplifierOnBoard realised = rf::RealiseAmplifier(*amp, board);
    // A fault leaves `lines` empty and explains it in `message`; otherwise the realised lines are
    // moved out whole.
    if (realised.fault) {
        out.message = messages::ArithmeticFaultMessage(*realised.fault);
    } else {
        out.lines = std::move(realised);
    }
    return out;
}

}  // namespace adatta
