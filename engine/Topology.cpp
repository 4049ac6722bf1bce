/*
 * Checks every target before a topology sees it, turns a topology's arithmetic fault into an
 * unrealisable design, and finds topologies by name through a list of factories generated from
 * Topologies.inc.
 */
#include "engine/Topology.h"

#include <cmath>
#include <utility>

#include "engine/Texts.h"

namespace adatta::rf {

// Topologies.inc is read twice: here each line declares a factory, below each becomes a pointer,
// so both lists keep the same order.
#define ADATTA_TOPOLOGY(factory) std::unique_ptr<Topology> factory();
#include "engine/Topologies.inc"
#undef ADATTA_TOPOLOGY

namespace {

using Factory = std::unique_ptr<Topology> (*)();

constexpr Factory kFactories[] = {
#define ADATTA_TOPOLOGY(factory) &(factory),
#include "engine/Topologies.inc"
#undef ADATTA_TOPOLOGY
};

constexpr const char* kNotPositive = "La resistenza di terminazione e la frequenza della rete devono essere positive.";
constexpr const char* kNoConductance =
    "Nessuna rete passiva presenta al transistor questa ammettenza: la sua parte reale non è positiva.";
constexpr const char* kFault = "Errore di calcolo nel progetto della rete: questi valori non danno una rete valida.";

// NaN already fails the comparison; isfinite is what turns away infinity.
bool IsPositive(double x) { return x > 0.0 && std::isfinite(x); }

}  // namespace

PortDesign Topology::Design(const PortTarget& target, const TopologyParameters& parameters) const {
    if (!IsPositive(target.terminationOhm) || !IsPositive(target.f0MHz)) {
        return Unrealisable(std::string(text::Tr(kNotPositive)));
    }
    if (!IsPositive(target.admittance.real()) || !std::isfinite(target.admittance.imag())) {
        return Unrealisable(std::string(text::Tr(kNoConductance)));
    }
    // A fault keeps its details in `fault` beside the generic message; any other exception passes
    // through.
    try {
        return Run(target, parameters);
    } catch (const ArithmeticFault& fault) {
        PortDesign design = Unrealisable(std::string(text::Tr(kFault)));
        design.fault = fault;
        return design;
    }
}

std::unique_ptr<Topology> MakeTopology(std::string_view name) {
    for (const Factory make : kFactories) {
        // Each factory builds a whole topology just to read its name; the first match is returned
        // and the others are destroyed at once.
        if (std::unique_ptr<Topology> topology = make(); topology->Name() == name) {
            return topology;
        }
    }
    return nullptr;
}

std::vector<std::string_view> TopologyNames() {
    std::vector<std::string_view> names;
    for (const Factory make : kFactories) {
        names.push_back(make()->Name());
    }
    return names;
}

PortDesign Unrealisable(std::string message) {
    PortDesign design;
    design.message = std::move(message);
    return design;
}

}  // namespace adatta::rf
