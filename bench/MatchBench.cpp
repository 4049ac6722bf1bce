// The conjugate match: the whole checked procedure against its floor, the same iteration in plain
// unchecked arithmetic.
#include <benchmark/benchmark.h>

#include <bit>
#include <cmath>
#include <cstdint>

#include "BenchSupport.h"
#include "engine/TwoPort.h"

namespace adatta::bench {
namespace {

// Adds the Y parameters that SolveConjugateMatch and BareIteration read to the record Inputs
// builds.
DesignState Converted(const Transistor& t, double rfKiloOhm, double fMHz) {
    DesignState s = Inputs(t, rfKiloOhm, fMHz);
    ConvertSToY(s);
    return s;
}

// Each round copies the converted record so every call starts from the same state; the copy sits
// inside the timed loop and counts in the time.
void SolveConjugateMatchOn(benchmark::State& state, const DesignState& converted) {
    for (auto _ : state) {
        DesignState s = converted;
        SolveConjugateMatch(s);
        benchmark::DoNotOptimize(s);
    }
}

void BM_SolveConjugateMatch(benchmark::State& state) { SolveConjugateMatchOn(state, Converted(kDefaults, 0, 500)); }

// At 1000 MHz on kUnsettled the match never settles early, so this is the slowest case of the
// checked procedure.
void BM_SolveConjugateMatchUnsettled(benchmark::State& state) {
    SolveConjugateMatchOn(state, Converted(kUnsettled, 0, 1000));
}

// The iteration of SolveConjugateMatch operation for operation, without a check, on the unsettled
// transistor, all 100001 rounds.
struct Bare {
    double yinRe, yinIm, yoRe, yoIm;
};

// Yo = Y22 + Yf + p / (Y11 + Yf + conj(Yin)), then Yin = Y11 + Yf + p / (Y22 + Yf + conj(Yo)),
// with p = (Yf − Y12)(Y21 − Yf) worked out once because it does not change between rounds; the
// grouping of each sum and pow(c, 2) instead of c·c keep the rounding that BM_BareIteration
// compares bit for bit.
Bare BareIteration(const DesignState& s) {
    const double ar = s.Y21.re - s.Yf.re;
    const double ai = s.Y21.im - s.Yf.im;
    const double br = s.Yf.re - s.Y12.re;
    const double bi = s.Yf.im - s.Y12.im;
    const double pr = br * ar - bi * ai;
    const double pi = bi * ar + br * ai;

    double yinRe = kStartGi;
    double yinIm = 0.0;
    double yoRe = 0.0;
    double yoIm = 0.0;
    // The bound is inclusive: kLastMatchRound + 1 rounds.
    for (int round = 0; round <= kLastMatchRound; ++round) {
        double c = (s.Yf.re + yinRe) + s.Y11.re;
        double d = (-yinIm + s.Yf.im) + s.Y11.im;
        double divisor = std::pow(c, 2) + std::pow(d, 2);
        yoRe = (s.Y22.re + s.Yf.re) + (c * pr + d * pi) / divisor;
        yoIm = (s.Y22.im + s.Yf.im) + (c * pi - d * pr) / divisor;

        c = (yoRe + s.Y22.re) + s.Yf.re;
        d = (-yoIm + s.Y22.im) + s.Yf.im;
        divisor = std::pow(c, 2) + std::pow(d, 2);
        yinRe = (s.Y11.re + s.Yf.re) + (c * pr + d * pi) / divisor;
        yinIm = (s.Y11.im + s.Yf.im) + (c * pi - d * pr) / divisor;
    }
    return {yinRe, yinIm, yoRe, yoIm};
}

// Compares bit patterns, so 0.0 and −0.0 differ and a NaN equals an identical NaN, unlike ==.
bool Same(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

void BM_BareIteration(benchmark::State& state) {
    const DesignState converted = Converted(kUnsettled, 0, 1000);
    DesignState checked = converted;
    SolveConjugateMatch(checked);
    const Bare once = BareIteration(converted);
    // Checked once before timing: a floor measured on different arithmetic would mean nothing.
    if (!Same(once.yinRe, checked.Yin.re) || !Same(once.yinIm, checked.Yin.im) || !Same(once.yoRe, checked.Yo.re) ||
        !Same(once.yoIm, checked.Yo.im)) {
        state.SkipWithError("the bare iteration does not reproduce the match: it measures other arithmetic");
        return;
    }
    for (auto _ : state) {
        DesignState s = converted;
        // Hides the copy's contents from the optimiser so the iteration cannot be folded at
        // compile time.
        benchmark::DoNotOptimize(s);
        Bare result = BareIteration(s);
        benchmark::DoNotOptimize(result);
    }
}

BENCHMARK(BM_SolveConjugateMatch)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareIteration)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SolveConjugateMatchUnsettled)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace adatta::bench
