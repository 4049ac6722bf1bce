#pragma once

#include <optional>
#include <string>

#include "engine/DcParts.h"
#include "engine/PartValues.h"
#include "engine/Topology.h"

namespace adatta {

// What the user chose for the networks. The defaults give the design the results window shows.
struct NetworkChoices {
    std::string inputTopology{rf::kStubQuarter};
    std::string outputTopology{rf::kStubQuarter};
    double loadedQ = 5.0;  // of the Pi and T networks
    rf::PartSeries series = rf::PartSeries::Exact;
    std::optional<double> qL;  // of the inductors at f0; none for ideal ones
    std::optional<double> qC;  // of the capacitors at f0
    rf::BiasFeedKind biasFeed = rf::BiasFeedKind::Choke;
    bool operator==(const NetworkChoices&) const = default;
};

}  // namespace adatta
