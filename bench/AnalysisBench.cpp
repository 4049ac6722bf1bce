// The analyses that follow the user's typing or a completed design: the feedback suggestion's scan
// (goal 2 ms), the response over 10,001 frequencies (goal 10 ms), and the read of a Touchstone file of
// 100,000 points (goal 100 ms).
#include <benchmark/benchmark.h>

#include <complex>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "engine/BoardNetwork.h"
#include "engine/FeedbackSuggestion.h"
#include "engine/Microstrip.h"
#include "engine/RecordAmplifier.h"
#include "engine/Response.h"
#include "engine/tests/support/DesignedRecord.h"
#include "io/Touchstone.h"

namespace adatta::bench {
namespace {

rf::Cplx Polar(double magnitude, double degrees) { return std::polar(magnitude, degrees * kPi / 180); }

// The transistor that needs feedback, so the scan has stable spans to refine and a value to choose.
void BM_SuggestFeedback(benchmark::State& state) {
    const Transistor& t = kUnsettled;
    const rf::TwoPort s{Polar(t.mag11, t.deg11), Polar(t.mag12, t.deg12), Polar(t.mag21, t.deg21),
                        Polar(t.mag22, t.deg22)};
    for (auto _ : state) {
        benchmark::DoNotOptimize(stability::SuggestFeedback(s, 50));
    }
}
BENCHMARK(BM_SuggestFeedback)->Unit(benchmark::kMillisecond);

// The input window's values, matched, designed and verified as the commands leave them.
DesignState Designed() { return test::Designed(Inputs(kDefaults, 0, 500), 60, 0.547, 0.547); }

void BM_ResponseSweep10001(benchmark::State& state) {
    const rf::Amplifier amp = rf::HeldAmplifier(Designed());
    const std::vector<double> frequencies = response::Frequencies({250, 750, 10001, response::SweepScale::Linear});
    for (auto _ : state) {
        benchmark::DoNotOptimize(response::RunSweep(amp, frequencies));
    }
}
BENCHMARK(BM_ResponseSweep10001)->Unit(benchmark::kMillisecond);

// The same with the lines as microstrip on FR-4: each point analyses every strip again.
void BM_ResponseSweepMicrostrip10001(benchmark::State& state) {
    const std::optional<rf::Amplifier> amp = rf::OnBoard(rf::HeldAmplifier(Designed()), microstrip::Board{});
    if (!amp) {
        state.SkipWithError("a line cannot be made on the board");
        return;
    }
    const std::vector<double> frequencies = response::Frequencies({250, 750, 10001, response::SweepScale::Linear});
    for (auto _ : state) {
        benchmark::DoNotOptimize(response::RunSweep(*amp, frequencies));
    }
}
BENCHMARK(BM_ResponseSweepMicrostrip10001)->Unit(benchmark::kMillisecond);

// With the transistor from a table of 201 points, as a file gives it, nothing is the same at every
// frequency: each point interpolates and works out the transistor.
rf::TwoPortTable Table(const DesignState& d) {
    rf::TwoPortTable table;
    const rf::Cplx typed[] = {{d.S11.re, d.S11.im}, {d.S12.re, d.S12.im}, {d.S21.re, d.S21.im}, {d.S22.re, d.S22.im}};
    for (int i = 0; i <= 200; ++i) {
        const rf::Cplx turn = std::polar(1.0 - 0.001 * i, -0.005 * i);
        table.fMHz.push_back(200.0 + 3.0 * i);
        table.s.push_back({typed[0] * turn, typed[1] * turn, typed[2] * turn * turn, typed[3] * turn, {d.Ro, d.Ro}});
    }
    return table;
}

void BM_ResponseSweepTable10001(benchmark::State& state) {
    const DesignState design = Designed();
    rf::Amplifier amp = rf::HeldAmplifier(design);
    amp.transistor = rf::Transistor::Tabulated(Table(design));
    const std::vector<double> frequencies = response::Frequencies({250, 750, 10001, response::SweepScale::Linear});
    for (auto _ : state) {
        benchmark::DoNotOptimize(response::RunSweep(amp, frequencies));
    }
}
BENCHMARK(BM_ResponseSweepTable10001)->Unit(benchmark::kMillisecond);

// A version 1 file in RI format, as a network analyser writes it, one point a line.
std::string TouchstoneText(int points) {
    std::string text = "! 100000 points\n# Hz S RI R 50\n";
    char line[256];
    for (int i = 1; i <= points; ++i) {
        std::snprintf(line, sizeof line, "%d %.9f %.9f %.9f %.9f %.9f %.9f %.9f %.9f\n", i * 1000, 0.5 - i * 1e-6,
                      -0.25, 3.5, 1.25 + i * 1e-6, 0.05, 0.02, 0.4, -0.3);
        text += line;
    }
    return text;
}

void BM_ReadTouchstone100000(benchmark::State& state) {
    const std::string text = TouchstoneText(100000);
    for (auto _ : state) {
        const auto data = io::ReadTouchstone(text, 2);
        if (!data) {
            state.SkipWithError("the file was refused");
            break;
        }
        benchmark::DoNotOptimize(data);
    }
}
BENCHMARK(BM_ReadTouchstone100000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace adatta::bench
