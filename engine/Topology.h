#pragma once

// A topology designs one port's matching network: the way its elements are arranged, with the values
// that make it present a target admittance to the transistor at f0.
//
// The contract every topology keeps:
//  - Design is const and deterministic, and may be called from any thread.
//  - It never throws. A target it cannot reach, parameters it cannot use or an arithmetic fault give
//    realisable = false, no elements, and a message saying why in the program's language; a fault is
//    also kept in `fault`.
//  - A realisable network, its termination at its far end, presents target.admittance to the
//    transistor at target.f0MHz, to the rounding of its arithmetic with exact values.
//  - Its elements are listed from the termination toward the transistor, each line with the electrical
//    length at f0 it was designed for, every element and part with its role.
//  - `alternatives` holds the other solutions of the same topology, best first, each as realisable as
//    the design; the design is the one the topology prefers.
//  - It reads only the parameters it needs; the others may hold anything.
//
// Before a topology sees it, every target is checked: a positive termination and frequency, and a
// finite admittance with a positive real part, since no passive network terminated in a resistance
// presents anything else.
//
// Adding one: a file TopologyName.cpp that defines a class derived from Topology and a factory
// `std::unique_ptr<Topology> MakeName()`, and one line in Topologies.inc.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Amplifier.h"
#include "engine/ArithmeticFault.h"

namespace adatta::rf {

struct PortTarget {
    Cplx admittance;              // what the network must present to the transistor [S]
    double terminationOhm = 0.0;  // RE or RL at the network's far end
    double f0MHz = 0.0;
};

// The user's choices a topology may read; each new topology adds the fields it needs.
struct TopologyParameters {
    double Zos = 0.0;      // characteristic impedance of the stubs [ohm]
    double kvs = 0.0;      // velocity factor in the stubs
    double kva = 0.0;      // velocity factor in the quarter-wave transformers
    double loadedQ = 0.0;  // of the Pi and T networks
};

struct PortDesign {
    bool realisable = false;
    std::string message;
    std::optional<ArithmeticFault> fault;
    Network network;
    std::vector<Network> alternatives;
};

class Topology {
public:
    Topology() = default;
    Topology(const Topology&) = delete;
    Topology& operator=(const Topology&) = delete;
    Topology(Topology&&) = delete;
    Topology& operator=(Topology&&) = delete;
    virtual ~Topology() = default;

    // The name files and the command line use, e.g. "stub-quarter".
    [[nodiscard]] virtual std::string_view Name() const = 0;

    [[nodiscard]] PortDesign Design(const PortTarget& target, const TopologyParameters& parameters) const;

private:
    // Called with a checked target; may throw ArithmeticFault, which Design turns into its result.
    [[nodiscard]] virtual PortDesign Run(const PortTarget& target, const TopologyParameters& parameters) const = 0;
};

// The topology of that name; none for a name no topology has.
[[nodiscard]] std::unique_ptr<Topology> MakeTopology(std::string_view name);
// Every topology's name, in the order of Topologies.inc (the default first).
[[nodiscard]] std::vector<std::string_view> TopologyNames();

inline constexpr std::string_view kStubQuarter = "stub-quarter";

// A network that cannot be: realisable false, with the message.
[[nodiscard]] PortDesign Unrealisable(std::string message);

}  // namespace adatta::rf
