#include "engine/AmplifierNoise.h"

#include <cmath>
#include <cstddef>

#include "engine/ArithmeticFault.h"

namespace adatta::rf {
namespace {

// The transistor with its feedback at one frequency: its ABCD, and its noise where it has noise
// parameters there.
struct Device {
    Abcd abcd;
    std::optional<ChainNoise> noise;
    double ro = 0.0;  // the reference of its S
};

Device DeviceAt(const TwoPort& s, Cplx yf, const std::optional<NoiseParameters>& p) {
    if (p) {
        if (const std::optional<NoisyTwoPort> noisy = TransistorWithFeedback(s, yf, *p)) {
            return {noisy->abcd, noisy->noise, s.reference[0]};
        }
    }
    return {TransistorAbcd(s, yf), std::nullopt, s.reference[0]};
}

// |(N - Ro D) / (N + Ro D)| of an impedance N / D.
std::optional<double> ReflectionMag(Cplx numerator, Cplx denominator, double ro) {
    const double mag = std::abs((numerator - ro * denominator) / (numerator + ro * denominator));
    return std::isfinite(mag) ? std::optional<double>(mag) : std::nullopt;
}

// The network's admittance at its transistor end, its far end in r.
Cplx Presented(const Abcd& m, double r) { return (m.a + r * m.c) / (m.b + r * m.d); }

AmplifierNoisePoint PointWith(const Amplifier& amp, const TransistorNoise& noise, double fMHz,
                              const std::optional<Device>& held) {
    AmplifierNoisePoint point;
    point.fMHz = fMHz;
    try {
        Device device;
        if (held) {
            device = *held;
        } else {
            const std::optional<TwoPort> s = amp.transistor.At(fMHz);
            if (!s) {
                return point;
            }
            device = DeviceAt(*s, amp.feedback.AdmittanceAt(fMHz), noise.At(fMHz));
        }
        const Abcd in = AbcdAt(amp.input, fMHz);
        const Abcd out = AbcdAt(amp.output, fMHz);  // from the load toward the transistor
        const Cplx ys = Presented(in, amp.input.terminationOhm);
        const Cplx yl = Presented(out, amp.output.terminationOhm);
        const Abcd& t = device.abcd;
        point.gammaInMag = ReflectionMag(t.a + t.b * yl, t.c + t.d * yl, device.ro);
        point.gammaOutMag = ReflectionMag(t.d + t.b * ys, t.c + t.a * ys, device.ro);
        point.reachesOne =
            (point.gammaInMag && *point.gammaInMag >= 1.0) || (point.gammaOutMag && *point.gammaOutMag >= 1.0);
        if (device.noise) {
            // Each element is reciprocal and symmetric, so the output network read from the transistor
            // is its ABCD with A and D exchanged.
            const ChainNoise after = Cascade(*device.noise, t, PassiveNoise({out.d, out.b, out.c, out.a}));
            const ChainNoise whole = Cascade(PassiveNoise(in), in, after);
            point.nfDb = FactorToDb(NoiseFactor(whole, 1.0 / amp.input.terminationOhm));
        }
    } catch (const ArithmeticFault&) {
        AmplifierNoisePoint none;
        none.fMHz = fMHz;
        return none;
    }
    return point;
}

}  // namespace

AmplifierNoisePoint AmplifierNoiseAt(const Amplifier& amp, const TransistorNoise& noise, double fMHz) {
    return PointWith(amp, noise, fMHz, std::nullopt);
}

AmplifierNoiseSweep SweepNoise(const Amplifier& amp, const TransistorNoise& noise, std::span<const double> fMHz) {
    AmplifierNoiseSweep sweep;
    sweep.noiseHeldConstant = noise.HeldConstant();
    std::optional<Device> held;
    if (amp.transistor.HeldConstant() && amp.feedback.Constant() && noise.HeldConstant() && !fMHz.empty()) {
        if (const std::optional<TwoPort> s = amp.transistor.At(fMHz.front())) {
            held = DeviceAt(*s, amp.feedback.AdmittanceAt(fMHz.front()), noise.At(fMHz.front()));
        }
    }
    // Each point stands alone, so a long band is shared among the cores with the same values.
    constexpr std::size_t kPointsPerThread = 20000;
    sweep.points.resize(fMHz.size());  // unwritten: every point is written below
    ShareAmongCores(fMHz.size(), kPointsPerThread, [&](std::size_t begin, std::size_t count) {
        for (std::size_t i = begin; i < begin + count; ++i) {
            sweep.points[i] = PointWith(amp, noise, fMHz[i], held);
        }
    });
    bool inRun = false;
    for (const AmplifierNoisePoint& point : sweep.points) {
        if (point.reachesOne) {
            if (inRun) {
                sweep.reachesOneMHz.back().second = point.fMHz;
            } else {
                sweep.reachesOneMHz.emplace_back(point.fMHz, point.fMHz);
            }
        }
        inRun = point.reachesOne;
    }
    return sweep;
}

}  // namespace adatta::rf
