// The topologies and the amplifier as built. Goals: designing every topology at both ports and buying
// their parts under 1 ms; a 10,001-point response of the amplifier as built with lumped parts under
// 10 ms.
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "bench/BenchSupport.h"
#include "engine/BuiltAmplifier.h"
#include "engine/RecordAmplifier.h"
#include "engine/Response.h"
#include "engine/Topology.h"
#include "engine/tests/support/DesignedRecord.h"

namespace adatta::bench {
namespace {

// The initial values at 500 MHz with a 5 kohm feedback resistor.
DesignState Matched() {
    DesignState s = Inputs(kDefaults, 5, 500);
    s.feedback = Feedback::Rf;
    s.Rf = 5;
    return test::Designed(s, 60, 0.547, 0.547);
}

rf::PartChoices Choices(const DesignState& s) {
    rf::PartChoices c;
    c.series = rf::PartSeries::E24;
    c.qL = 40;
    c.qC = 200;
    c.lineKv = s.kvs;
    return c;
}

rf::Amplifier Designed(const DesignState& s, const rf::Network& in, const rf::Network& out) {
    return {in, rf::Transistor::Held(rf::TypedS(s)), rf::FeedbackBranch::Held(rf::FeedbackParts(s), {s.Yf.re, s.Yf.im}),
            out};
}

// Every topology at both ports, each pair built: its parts bought, its DC parts, its figures at f0.
void BM_DesignEveryTopologyAndBuild(benchmark::State& state) {
    const DesignState s = Matched();
    rf::TopologyParameters p = rf::LineParameters(s);
    p.loadedQ = 5;
    const rf::PartChoices choices = Choices(s);
    std::vector<std::unique_ptr<rf::Topology>> topologies;
    for (const std::string_view name : rf::TopologyNames()) {
        topologies.push_back(rf::MakeTopology(name));
    }
    for (auto _ : state) {
        for (const auto& t : topologies) {
            const rf::PortDesign in = t->Design(rf::InputTarget(s), p);
            const rf::PortDesign out = t->Design(rf::OutputTarget(s), p);
            benchmark::DoNotOptimize(rf::Build(Designed(s, in.network, out.network), choices, std::nullopt));
        }
    }
}
BENCHMARK(BM_DesignEveryTopologyAndBuild)->Unit(benchmark::kMicrosecond);

// Lowpass L at the input, Pi at the output, parts with Q, a choke, Rf with its block: the feedback now
// changes with frequency, so the transistor is worked out at every point.
void BM_BuiltSweepLumped10001(benchmark::State& state) {
    const DesignState s = Matched();
    rf::TopologyParameters p = rf::LineParameters(s);
    p.loadedQ = 5;
    const rf::PortDesign in = rf::MakeTopology("l-lowpass")->Design(rf::InputTarget(s), p);
    const rf::PortDesign out = rf::MakeTopology("pi")->Design(rf::OutputTarget(s), p);
    const rf::BuiltAmplifier built = rf::Build(Designed(s, in.network, out.network), Choices(s), std::nullopt);
    if (!built.amplifier) {
        state.SkipWithError("the amplifier could not be built");
        return;
    }
    const std::vector<double> frequencies = response::Frequencies({250, 750, 10001, response::SweepScale::Linear});
    for (auto _ : state) {
        benchmark::DoNotOptimize(rf::Sweep(*built.amplifier, frequencies));
    }
}
BENCHMARK(BM_BuiltSweepLumped10001)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace adatta::bench
