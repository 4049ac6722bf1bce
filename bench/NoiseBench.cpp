// The amplifier's noise figure over 10,001 frequencies on microstrip (goal 20 ms), with typed noise
// parameters and with a file's noise block interpolated at each frequency, and what the low-noise
// window's cursor asks at each move: the readout at one Γs (NF, GA, GT, both VSWRs, the verdict).
#include <benchmark/benchmark.h>

#include <complex>
#include <optional>
#include <vector>

#include "bench/BenchSupport.h"
#include "engine/AmplifierNoise.h"
#include "engine/BoardNetwork.h"
#include "engine/LowNoiseDesign.h"
#include "engine/RecordAmplifier.h"
#include "engine/Response.h"
#include "engine/tests/support/DesignedRecord.h"
#include "io/Touchstone.h"

namespace adatta::bench {
namespace {

rf::Cplx Polar(double magnitude, double degrees) { return std::polar(magnitude, degrees * kPi / 180); }

const rf::NoiseParameters kTyped{1.0, Polar(0.45, 75.0), 12.0, 50.0};

// The input window's values with 5 kohm of feedback, designed, with its lines on the default board.
std::optional<rf::Amplifier> OnMicrostrip() {
    return rf::OnBoard(rf::HeldAmplifier(test::Designed(Inputs(kDefaults, 5, 500), 60, 0.547, 0.547)),
                       microstrip::Board{});
}

std::vector<double> Band() { return response::Frequencies({250, 750, 10001, response::SweepScale::Linear}); }

void BM_NoiseSweepMicrostrip10001(benchmark::State& state) {
    const std::optional<rf::Amplifier> amp = OnMicrostrip();
    if (!amp) {
        state.SkipWithError("a line cannot be made on the board");
        return;
    }
    const rf::TransistorNoise noise = rf::TransistorNoise::Held(kTyped);
    const std::vector<double> frequencies = Band();
    for (auto _ : state) {
        benchmark::DoNotOptimize(rf::SweepNoise(*amp, noise, frequencies));
    }
}
BENCHMARK(BM_NoiseSweepMicrostrip10001)->Unit(benchmark::kMillisecond);

// A noise block of 61 points from 200 to 800 MHz, read at each frequency as the commands read it.
void BM_NoiseSweepMicrostripFromFile10001(benchmark::State& state) {
    const std::optional<rf::Amplifier> amp = OnMicrostrip();
    if (!amp) {
        state.SkipWithError("a line cannot be made on the board");
        return;
    }
    io::TouchstoneData data;
    for (int i = 0; i <= 60; ++i) {
        data.noise.push_back(
            {(200.0 + 10.0 * i) * 1e6, 0.8 + 0.01 * i, 0.5 - 0.002 * i, 60.0 + 0.5 * i, 10.0 + 0.1 * i});
    }
    const rf::TransistorNoise noise =
        rf::TransistorNoise::Of([data](double fMHz) -> std::optional<rf::NoiseParameters> {
            const std::optional<io::NoiseAtFrequency> n = io::NoiseAt(data, fMHz * 1e6);
            if (!n) {
                return std::nullopt;
            }
            return rf::NoiseParameters{n->nfMinDb, n->gammaOpt, n->rnOhm, 50.0};
        });
    const std::vector<double> frequencies = Band();
    for (auto _ : state) {
        benchmark::DoNotOptimize(rf::SweepNoise(*amp, noise, frequencies));
    }
}
BENCHMARK(BM_NoiseSweepMicrostripFromFile10001)->Unit(benchmark::kMillisecond);

// The test values' transistor, potentially unstable, as the cursor moves over the chart.
void BM_LowNoiseReadout(benchmark::State& state) {
    const rf::TwoPort s{Polar(0.14, -142.2), Polar(0.07, 76.3), Polar(4.55, 78.0), Polar(0.66, -31.0)};
    const std::optional<rf::LowNoiseDevice> device = rf::MakeLowNoiseDevice(s, 0.0002, kTyped, 1000.0);
    if (!device) {
        state.SkipWithError("no device");
        return;
    }
    int k = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(rf::Readout(*device, Polar(0.5, k++ % 360)));
    }
}
BENCHMARK(BM_LowNoiseReadout)->Unit(benchmark::kMicrosecond);

// A new target noise figure: the circle searched for its highest accepted gain.
void BM_DesignForTargetNoiseFigure(benchmark::State& state) {
    const rf::TwoPort s{Polar(0.14, -142.2), Polar(0.07, 76.3), Polar(4.55, 78.0), Polar(0.66, -31.0)};
    const std::optional<rf::LowNoiseDevice> device = rf::MakeLowNoiseDevice(s, 0.0, kTyped, 1000.0);
    if (!device) {
        state.SkipWithError("no device");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(rf::DesignForNoise(*device, rf::NoiseGoalChoice::TargetNoiseFigure(5.0), 50, 50));
    }
}
BENCHMARK(BM_DesignForTargetNoiseFigure)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace adatta::bench
