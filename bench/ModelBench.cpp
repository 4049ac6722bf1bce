// The amplifier model's sweep beside today's response sweep (AnalysisBench.cpp): the same 10,001 points
// of the same design, each turned into the same figures, on ideal lines and on microstrip, and with the
// transistor from a table. The model must not be more than 10 % slower.
#include <benchmark/benchmark.h>

#include <cmath>
#include <complex>
#include <cstddef>
#include <optional>
#include <vector>

#include "bench/BenchSupport.h"
#include "engine/Amplifier.h"
#include "engine/BoardNetwork.h"
#include "engine/RecordAmplifier.h"
#include "engine/Response.h"
#include "engine/Stability.h"
#include "engine/tests/support/DesignedRecord.h"

namespace adatta::bench {
namespace {

// Infinities and NaNs become empty, so such a figure shows as missing rather than as a number.
std::optional<double> Finite(double x) { return std::isfinite(x) ? std::optional<double>(x) : std::nullopt; }

// What the response makes of each point's S.
response::ResponsePoint PointOf(double fMHz, const std::optional<rf::TwoPort>& s) {
    response::ResponsePoint p;
    p.fMHz = fMHz;
    // Without S only fMHz is set: valid and every figure keep their defaults.
    if (!s) {
        return p;
    }
    p.valid = true;
    p.s = {s->s11, s->s12, s->s21, s->s22};
    const double m11 = std::abs(s->s11);
    const double m21 = std::abs(s->s21);
    const double m22 = std::abs(s->s22);
    // 10·log10 of |S21|² is 20·log10 |S21|: |S21| = 6.02 gives about 15.6 dB; a zero magnitude
    // leaves gainDb at its default.
    if (m21 > 0.0) {
        p.gainDb = Finite(10.0 * std::log10(std::pow(m21, 2)));
    }
    // −20·log10 |S11|: |S11| = 0.5 gives about 6.0 dB; a zero magnitude is empty rather than
    // infinite.
    p.inputReturnLossDb = m11 == 0.0 ? std::nullopt : Finite(-20.0 * std::log10(m11));
    p.outputReturnLossDb = m22 == 0.0 ? std::nullopt : Finite(-20.0 * std::log10(m22));
    // (1 + |S|) / (1 − |S|): |S| = 0.5 gives 3.0; at a magnitude of 1 or more there is no finite
    // ratio, so the VSWR stays empty.
    p.inputVswr = m11 < 1.0 ? Finite((1.0 + m11) / (1.0 - m11)) : std::nullopt;
    p.outputVswr = m22 < 1.0 ? Finite((1.0 + m22) / (1.0 - m22)) : std::nullopt;
    const stability::Figures stab = stability::Analyze({s->s11, s->s12, s->s21, s->s22});
    p.k = stab.K;
    p.mu = stab.mu;
    return p;
}

// rf::Sweep gives one optional S per frequency in the same order, so s[i] belongs to
// frequencies[i]; the gain at f0 comes from its own Evaluate, as f0 need not lie on the grid.
response::Sweep ModelSweep(const rf::Amplifier& amp, double f0MHz, const std::vector<double>& frequencies) {
    response::Sweep sweep;
    const std::vector<std::optional<rf::TwoPort>> s = rf::Sweep(amp, frequencies);
    // Reserving first keeps reallocations out of the timed work.
    sweep.points.reserve(frequencies.size());
    for (std::size_t i = 0; i < frequencies.size(); ++i) {
        sweep.points.push_back(PointOf(frequencies[i], s[i]));
    }
    sweep.figures = response::ComputeFigures(sweep.points, f0MHz, PointOf(f0MHz, rf::Evaluate(amp, f0MHz)).gainDb);
    return sweep;
}

DesignState Designed() { return test::Designed(Inputs(kDefaults, 0, 500), 60, 0.547, 0.547); }

void BM_ModelSweep10001(benchmark::State& state) {
    const rf::Amplifier amp = rf::HeldAmplifier(Designed());
    // 10,001 linear points from 250 to 750 MHz: a step of 0.05 MHz.
    const std::vector<double> frequencies = response::Frequencies({250, 750, 10001, response::SweepScale::Linear});
    for (auto _ : state) {
        benchmark::DoNotOptimize(ModelSweep(amp, 500, frequencies));
    }
}
BENCHMARK(BM_ModelSweep10001)->Unit(benchmark::kMillisecond);

void BM_ModelSweepMicrostrip10001(benchmark::State& state) {
    // OnBoard is empty when a line cannot be made on the board, and the benchmark is then skipped
    // instead of measured.
    const std::optional<rf::Amplifier> amp = rf::OnBoard(rf::HeldAmplifier(Designed()), microstrip::Board{});
    if (!amp) {
        state.SkipWithError("a line cannot be made on the board");
        return;
    }
    const std::vector<double> frequencies = response::Frequencies({250, 750, 10001, response::SweepScale::Linear});
    for (auto _ : state) {
        benchmark::DoNotOptimize(ModelSweep(*amp, 500, frequencies));
    }
}
BENCHMARK(BM_ModelSweepMicrostrip10001)->Unit(benchmark::kMillisecond);

// With the transistor from a table of 201 points, as a file gives it, nothing is the same at every
// frequency: both interpolate and work out the transistor at each point.
response::TransistorTable Table(const DesignState& d) {
    response::TransistorTable table;
    const response::Cplx typed[] = {
        {d.S11.re, d.S11.im}, {d.S12.re, d.S12.im}, {d.S21.re, d.S21.im}, {d.S22.re, d.S22.im}};
    // 201 points from 200 to 800 MHz, 3 MHz apart, enclosing the 250 to 750 MHz sweep; point i
    // turns each parameter by magnitude 1 − 0.001·i and angle −0.005·i rad, S21 twice: at i = 200
    // that is 0.8 at −1 rad, and 0.64 at −2 rad for S21.
    for (int i = 0; i <= 200; ++i) {
        const response::Cplx turn = std::polar(1.0 - 0.001 * i, -0.005 * i);
        table.fMHz.push_back(200.0 + 3.0 * i);
        table.s.push_back({typed[0] * turn, typed[1] * turn, typed[2] * turn * turn, typed[3] * turn});
    }
    return table;
}

void BM_ResponseSweepTable10001(benchmark::State& state) {
    const DesignState design = Designed();
    response::Amplifier amp = response::HeldAmplifier(design);
    // The init-capture moves a copy of the table into the callable, so it lives as long as
    // amp.transistor; each frequency interpolates again.
    amp.transistor = [table = Table(design)](double f) { return response::Interpolate(table, f); };
    const std::vector<double> frequencies = response::Frequencies({250, 750, 10001, response::SweepScale::Linear});
    for (auto _ : state) {
        benchmark::DoNotOptimize(response::RunSweep(amp, frequencies));
    }
}
BENCHMARK(BM_ResponseSweepTable10001)->Unit(benchmark::kMillisecond);

void BM_ModelSweepTable10001(benchmark::State& state) {
    const DesignState design = Designed();
    rf::Amplifier amp = rf::HeldAmplifier(design);
    // The same 201 points rebuilt in rf's table, each given design.Ro twice as its fifth member,
    // so both table benchmarks interpolate the same S.
    rf::TwoPortTable table;
    const response::TransistorTable t = Table(design);
    table.fMHz = t.fMHz;
    for (const response::SMatrix& s : t.s) {
        table.s.push_back({s.s11, s.s12, s.s21, s.s22, {design.Ro, design.Ro}});
    }
    amp.transistor = rf::Transistor::Tabulated(table);
    const std::vector<double> frequencies = response::Frequencies({250, 750, 10001, response::SweepScale::Linear});
    for (auto _ : state) {
        // f0 is 500 MHz, the frequency the design was made for.
        benchmark::DoNotOptimize(ModelSweep(amp, 500, frequencies));
    }
}
BENCHMARK(BM_ModelSweepTable10001)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace adatta::bench
