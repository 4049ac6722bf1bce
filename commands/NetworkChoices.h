#pragma once

#include <optional>
#include <string>
#include <string_view>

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

// The bias feed's kind as files and the command line name it: "choke" or "line".
[[nodiscard]] inline std::string_view BiasFeedName(rf::BiasFeedKind kind) {
    return kind == rf::BiasFeedKind::QuarterWaveLine ? "line" : "choke";
}
[[nodiscard]] inline std::optional<rf::BiasFeedKind> BiasFeedNamed(std::string_view name) {
    if (name == "choke") {
        return rf::BiasFeedKind::Choke;
    }
    if (name == "line") {
        return rf::BiasFeedKind::QuarterWaveLine;
    }
    return std::nullopt;
}

}  // namespace adatta
