// A sweep of 1,000,000 points as the charts take it: thinned to a few points a pixel column of a 1366
// pixel wide screen, the three curves of the gain chart in one pass (goal, with the window's other work:
// the chart drawn in under 1 s). The sweep itself is measured beside it, for what the user waits in all.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "bench/BenchSupport.h"
#include "commands/Decimation.h"
#include "engine/RecordAmplifier.h"
#include "engine/Response.h"
#include "engine/tests/support/DesignedRecord.h"

namespace adatta::bench {
namespace {

constexpr std::size_t kMillion = 1000000;
constexpr int kScreenColumns = 1366;

const response::Sweep& MillionPointSweep() {
    static const response::Sweep sweep = [] {
        const DesignState design = test::Designed(Inputs(kDefaults, 0, 500), 60, 0.547, 0.547);
        return response::RunSweep(rf::HeldAmplifier(design),
                                  response::Frequencies({250, 750, kMillion, response::SweepScale::Linear}));
    }();
    return sweep;
}

void BM_SweepMillion(benchmark::State& state) {
    const rf::Amplifier amp = rf::HeldAmplifier(test::Designed(Inputs(kDefaults, 0, 500), 60, 0.547, 0.547));
    const std::vector<double> frequencies = response::Frequencies({250, 750, kMillion, response::SweepScale::Linear});
    for (auto _ : state) {
        benchmark::DoNotOptimize(response::RunSweep(amp, frequencies));
    }
}
BENCHMARK(BM_SweepMillion)->Unit(benchmark::kMillisecond);

// GT, |S11| and |S22| in dB, as the gain chart draws them.
void BM_DecimateMillion(benchmark::State& state) {
    const response::Points& points = MillionPointSweep().points;
    using Y = std::function<std::optional<double>(std::size_t)>;
    const auto level = [&points](rf::Cplx rf::TwoPort::*s) {
        return Y([&points, s](std::size_t i) -> std::optional<double> {
            const double power = std::norm(points[i].s.*s);
            return power > 0.0 ? std::optional<double>(10.0 * std::log10(power)) : std::nullopt;
        });
    };
    const std::vector<Y> curves{[&points](std::size_t i) { return points[i].gainDb; }, level(&rf::TwoPort::s11),
                                level(&rf::TwoPort::s22)};
    const std::function<double(std::size_t)> x = [&points](std::size_t i) { return points[i].fMHz; };
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            DecimateColumns(points.size(), x, curves, 250, 750, kScreenColumns, PlotScale::Linear));
    }
}
BENCHMARK(BM_DecimateMillion)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace adatta::bench
