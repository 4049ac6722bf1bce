/*
 * Adds the DC parts a board needs around one matching network, and reports where DC can go through
 * it. NodeStart finds the port's DC node, the elements on the transistor's side of the last series
 * element that holds a capacitor; index 0 is the termination's end and the last element sits at
 * the transistor. WithDcParts works on a copy of that node: it turns shorted stubs into bypassed
 * ones and puts a bypass below grounded shunt branches. It then adds a bias feed when no branch is
 * already a bias way, and a block at the termination when the node reaches it. DcPathsOf applies
 * the same branch tests without changing anything.
 */
#include "engine/DcParts.h"

#include <algorithm>
#include <cmath>
#include <variant>

#include "engine/ArithmeticFault.h"
#include "engine/Checked.h"
#include "engine/Constants.h"
#include "engine/Media.h"
#include "engine/PartValues.h"

namespace adatta::rf {
namespace {

constexpr const char* kProcedure = "AddDcParts";

bool IsCapacitor(const Part& part) { return part.kind == PartKind::Capacitor; }

// The bypass or block for a reactance or resistance `of` at f0.
Part Serving(double of, Role role, std::optional<double> qC, double f0MHz) {
    const checked::Ops ops(kProcedure);
    // The target reactance is 2 % of `of`: a 50 ohm termination asks for 1 ohm. Without qC the
    // capacitor is ideal and its Q frequency stays 0.
    return {PartKind::Capacitor, SmallestE12Capacitance(f0MHz, ops.Mul(kBypassShare, of)), qC, qC ? f0MHz : 0.0, role};
}

// A shunt element's conductors to ground (its line, if any, then its parts in order).
struct Branch {
    bool line = false;
    std::span<const Part> parts;
};

// A series element, or a stub with an open end, gives no path to ground and so no branch. A
// shorted stub is a line with no parts, which counts as a wire to ground.
std::optional<Branch> BranchOf(const Element& element) {
    if (const auto* stub = std::get_if<ShuntStub>(&element)) {
        if (stub->end == StubEnd::Open) {
            return std::nullopt;  // ends in no conductor
        }
        return Branch{true, stub->end == StubEnd::Parts ? std::span<const Part>(stub->load) : std::span<const Part>()};
    }
    if (const auto* shunt = std::get_if<ShuntParts>(&element)) {
        return Branch{false, shunt->parts};
    }
    return std::nullopt;
}

// Only the parts decide; the line, when there is one, is a conductor.
bool Grounds(const Branch& branch) { return CarriesDc(branch.parts); }

// A conductor from the signal path, then a bypass as the first capacitor.
bool BiasWay(const Branch& branch) {
    // For {choke, bypass} this finds the bypass second and returns true. A lone {bypass} hangs
    // straight from the signal path, so it fails unless a line comes before it.
    const auto capacitor = std::find_if(branch.parts.begin(), branch.parts.end(), IsCapacitor);
    if (capacitor == branch.parts.end() || capacitor->role != Role::Bypass) {
        return false;
    }
    return branch.line || capacitor != branch.parts.begin();
}

// A series line conducts, so only series parts with a capacitor end the node.
bool BlocksDc(const Element& element) {
    const auto* series = std::get_if<SeriesParts>(&element);
    return series != nullptr && !CarriesDc(series->parts);
}

// The first element of the port's DC node: the one after the last series element that blocks DC.
std::size_t NodeStart(const std::vector<Element>& elements) {
    // For [SeriesParts{C}, ShuntParts{L}, SeriesLine] this stops at 1. With no block anywhere it
    // reaches 0, which means the node runs on to the termination.
    std::size_t start = elements.size();
    while (start > 0 && !BlocksDc(elements[start - 1])) {
        --start;
    }
    return start;
}

Element BiasFeed(const DcChoices& choices, double f0MHz, Cplx presented) {
    const checked::Ops ops(kProcedure);
    if (choices.feed == BiasFeedKind::QuarterWaveLine) {
        // Quarter-wave length in mm: kv * 300000 / (4 f0). With kv = 1 and f0 = 1000 MHz this
        // gives 75 mm.
        const double quarter = ops.Div(ops.Mul(choices.lineKv, 300000.0), ops.Mul(f0MHz, 4.0));
        return ShuntStub{{IdealMedium{kBiasLineOhm, choices.lineKv}, quarter, 90.0, Role::BiasFeed},
                         StubEnd::Parts,
                         {Serving(kBiasLineOhm, Role::Bypass, choices.qC, f0MHz)}};
    }
    // `presented` is taken as an admittance, so z is the magnitude of its impedance. At 0.02 S, z
    // is 50 ohm and the choke must reach 500 ohm. A zero admittance raises DivisionByZero here.
    const double z = ops.Div(1.0, std::abs(presented));
    const double henry = SmallestE12Inductance(f0MHz, ops.Mul(kChokeRatio, z));
    const Part choke{PartKind::Inductor, henry, choices.qL, choices.qL ? f0MHz : 0.0, Role::BiasFeed};
    // The bypass is sized from w L of the E12 inductor actually chosen, not from the target.
    const double wl = ops.Mul(ops.Mul(ops.Mul(ops.Mul(2.0, kPi), f0MHz), 1e6), henry);
    return ShuntParts{{choke, Serving(wl, Role::Bypass, choices.qC, f0MHz)}};
}

}  // namespace

bool CarriesDc(std::span<const Part> inSeries) { return std::none_of(inSeries.begin(), inSeries.end(), IsCapacitor); }

// An empty feedback list is an open circuit, not a wire.
bool FeedbackCarriesDc(std::span<const Part> feedback) { return !feedback.empty() && CarriesDc(feedback); }

Network WithDcParts(const Network& network, const DcChoices& choices, Cplx presented) {
    const double f0 = network.f0MHz;
    Network out = network;
    std::vector<Element>& elements = out.elements;
    const std::size_t start = NodeStart(elements);
    bool biasWay = false;
    for (std::size_t i = start; i < elements.size(); ++i) {
        Element& e = elements[i];
        // Once a shorted stub ends in its bypass, the BiasWay test below sees line then bypass,
        // and the stub becomes the bias way.
        if (auto* stub = std::get_if<ShuntStub>(&e); stub != nullptr && stub->end == StubEnd::Short) {
            stub->end = StubEnd::Parts;
            stub->load = {Serving(NominalImpedance(stub->line.medium), Role::Bypass, choices.qC, f0)};
        } else if (auto* shunt = std::get_if<ShuntParts>(&e); shunt != nullptr && Grounds({false, shunt->parts})) {
            // The bypass is sized from |X| of the whole branch at f0. A single shunt L of 50 ohm
            // gets a 1 ohm capacitor below it.
            const double x = std::fabs(SeriesImpedance(shunt->parts, f0).imag());
            shunt->parts.push_back(Serving(x, Role::Bypass, choices.qC, f0));
        } else if (auto* loaded = std::get_if<ShuntStub>(&e);
                   loaded != nullptr && loaded->end == StubEnd::Parts && Grounds({true, loaded->load})) {
            loaded->load.push_back(Serving(NominalImpedance(loaded->line.medium), Role::Bypass, choices.qC, f0));
        }
        // The test runs after any change, so a branch bypassed in this same pass counts as a way
        // in.
        const std::optional<Branch> branch = BranchOf(e);
        biasWay = biasWay || (branch && BiasWay(*branch));
    }
    if (!biasWay) {
        elements.push_back(BiasFeed(choices, f0, presented));
    }
    // The block goes in after the loop, because the loop's indices count from start in the list as
    // it was before any insertion.
    if (start == 0) {
        elements.insert(elements.begin(),
                        SeriesParts{{Serving(network.terminationOhm, Role::DcBlock, choices.qC, f0)}});
    }
    return out;
}

std::vector<Part> WithDcBlock(std::vector<Part> feedback, double f0MHz, std::optional<double> qC) {
    if (!FeedbackCarriesDc(feedback)) {
        return feedback;
    }
    // Only resistors add to the sum; an inductor or a lossy part's loss resistance adds nothing.
    double resistance = 0.0;
    for (const Part& part : feedback) {
        if (part.kind == PartKind::Resistor) {
            resistance += part.value;
        }
    }
    feedback.push_back(Serving(resistance, Role::FeedbackBlock, qC, f0MHz));
    return feedback;
}

DcPaths DcPathsOf(const Network& network) {
    const std::vector<Element>& elements = network.elements;
    const std::size_t start = NodeStart(elements);
    DcPaths paths;
    // When no series block stands between them, the port's node reaches the termination.
    paths.toTermination = start == 0;
    for (std::size_t i = start; i < elements.size(); ++i) {
        if (const std::optional<Branch> branch = BranchOf(elements[i])) {
            paths.toGround = paths.toGround || Grounds(*branch);
            paths.biasWay = paths.biasWay || BiasWay(*branch);
        }
    }
    return paths;
}

}  // namespace adatta::rf
