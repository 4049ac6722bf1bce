#pragma once

// The amplifier as it is built, from its exact design: the matching parts bought in a series with their
// Q at f0, the DC and bias parts, the lines on a board; what building it costs at f0; the bill of
// materials.
//
//   bought          each matching part's value snapped (PartValues.h), its series resistance X(f0)/Q
//   built           bought, with the DC and bias parts (DcParts.h)
//   on the board    each line of both as a strip keeping its electrical length at f0 (BoardNetwork.h)
//   presented       what the bought network, terminated in RE or RL, presents to the transistor at f0
//   presentedBuilt  the same of the built network
//   GT              |S21|^2 at f0 of the whole, referred to RE and RL, in dB: as designed (the exact
//                   design's amplifier as given) and as built (the built networks and feedback element)
//   mismatch        GT as designed - GT as built [dB]: what the bought values, the parts' loss, the DC
//                   parts and the board cost
//
// The feedback element keeps the values the user gave; its inductor or capacitor takes the parts' Q, and
// a resistor without a capacitor takes a DC block (DcParts.h).
//
// The bill of materials lists every lumped part, numbered per letter (C, L, R) in signal order: the
// input network from the generator, the feedback element, the output network from the transistor; each
// shunt branch from the signal path to ground.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Amplifier.h"
#include "engine/ArithmeticFault.h"
#include "engine/BoardNetwork.h"
#include "engine/DcParts.h"
#include "engine/Elements.h"
#include "engine/Microstrip.h"
#include "engine/PartValues.h"

namespace adatta::rf {

struct PartChoices {
    PartSeries series = PartSeries::Exact;
    std::optional<double> qL;  // of every inductor at f0; none for ideal ones
    std::optional<double> qC;  // of every capacitor at f0
    BiasFeedKind biasFeed = BiasFeedKind::Choke;
    double lineKv = 1.0;  // a bias line's velocity factor off the board (the stubs' kvs)
};

// "match", "dcBlock", "bypass", "biasFeed", "feedback", "feedbackBlock".
[[nodiscard]] std::string_view RoleName(Role role);

// An element or a part as lists show it.
struct ListedElement {
    // "seriesL", "seriesC", "seriesR", "shuntL", "shuntC", "shuntR", "seriesLine", "shortStub", "openStub"
    std::string_view kind;
    Role role = Role::Match;
    double value = 0.0;       // as bought, or a line's length as built (on the board when there is one)
    double exact = 0.0;       // as designed
    std::string_view unit;    // "pF", "nH", "ohm", "mm"
    std::string reference;    // the part's in the bill of materials; empty for a line and a designed list
    std::optional<double> q;  // a part's at f0
    // A line's: the impedance it was made for, its velocity factor (on the board, at f0), its electrical
    // length at f0.
    std::optional<double> z0;
    std::optional<double> kv;
    std::optional<double> electricalDeg;
};

struct BomRow {
    std::string reference;  // "C1", "L2", "R1"
    PartKind kind = PartKind::Capacitor;
    double value = 0.0;     // in unit, the decimal it is sold as
    std::string_view unit;  // "pF", "nH", "ohm"
    PartSeries series = PartSeries::Exact;
    bool step = false;    // a 0.1 pF or 0.1 nH step
    Tolerance tolerance;  // percent, or in unit
    Role role = Role::Match;
};

struct BuiltPort {
    Network bought;  // the matching elements as bought, no DC part; lines as designed
    Network built;   // with the DC and bias parts
    // With a board: the built network's lines as strips. Both networks as they are built, lines on the
    // board when there is one; none when a line cannot be made there.
    NetworkOnBoard board;
    std::optional<Network> boughtAsBuilt;
    std::optional<Network> asBuilt;
    std::optional<Cplx> presented;
    std::optional<Cplx> presentedBuilt;
    DcPaths dc;                           // of the built network
    std::vector<ListedElement> elements;  // the matching elements, from the termination
    std::vector<ListedElement> dcParts;   // the DC and bias parts, in the same order
};

struct BuiltAmplifier {
    BuiltPort input;
    BuiltPort output;
    std::vector<Part> feedbackParts;  // the feedback element as built, with its block
    std::vector<ListedElement> feedback;
    bool feedbackCarriesDc = false;
    // The amplifier as built: the asBuilt networks, the transistor, the feedback parts. None when a
    // line cannot be made on the board.
    std::optional<Amplifier> amplifier;
    std::optional<double> gtDb;       // as designed, at f0
    std::optional<double> gtBuiltDb;  // as built, at f0
    std::optional<double> mismatchDb;
    std::vector<BomRow> bom;
    // An arithmetic fault while buying or sizing the parts: then nothing else is filled in.
    std::optional<ArithmeticFault> fault;
};

// The amplifier as built from the exact design (its networks as the topologies designed them, its
// transistor, its feedback element with the user's parts). Never throws.
[[nodiscard]] BuiltAmplifier Build(const Amplifier& designed, const PartChoices& choices,
                                   const std::optional<microstrip::Board>& board);

// A designed network's elements with their exact values, as lists show them (an alternative's).
[[nodiscard]] std::vector<ListedElement> ListDesigned(const Network& network);

// GT at fMHz in dB, |S21|^2 of the amplifier's S; none where it has none.
[[nodiscard]] std::optional<double> GainDb(const Amplifier& amp, double fMHz);

}  // namespace adatta::rf
