// The noise figure of the amplifier as built: lossless networks add nothing, matched losses follow
// Friis, lossier boards give more noise, and the band says where noise data and stability end.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstddef>
#include <limits>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/AmplifierNoise.h"
#include "engine/BoardNetwork.h"
#include "engine/Constants.h"
#include "engine/LowNoiseDesign.h"
#include "engine/Media.h"
#include "engine/Topology.h"

namespace adatta {
namespace {

using rf::Cplx;

Cplx Polar(double mag, double deg) { return std::polar(mag, deg * kPi / 180.0); }

const rf::TwoPort kTestS{Polar(0.14, -142.2), Polar(0.07, 76.3), Polar(4.55, 78.0), Polar(0.66, -31.0)};
const rf::NoiseParameters kNoise{1.0, Polar(0.45, 75.0), 12.0, 50.0};
constexpr double kF0 = 1000.0;

rf::Part Resistor(double ohm) { return {rf::PartKind::Resistor, ohm, std::nullopt, 0.0, rf::Role::Match}; }

// The test values' transistor with 500 ohm of feedback and stub-quarter networks on ideal lines for the
// minimum-noise design at 1 GHz.
rf::Amplifier MinimumNoiseAmplifier() {
    rf::Amplifier amp;
    amp.transistor = rf::Transistor::Held(kTestS);
    amp.feedback = rf::FeedbackBranch({Resistor(500.0)});
    const std::optional<rf::LowNoiseDevice> device =
        rf::MakeLowNoiseDevice(amp, rf::TransistorNoise::Held(kNoise), kF0);
    const rf::NoiseDesign d = rf::DesignForNoise(*device, rf::NoiseGoalChoice::MinimumNoise(), 50.0, 50.0);
    const std::unique_ptr<rf::Topology> topology = rf::MakeTopology(rf::kStubQuarter);
    amp.input = topology->Design(*d.input, {50.0, 0.7, 0.7}).network;
    amp.output = topology->Design(*d.output, {50.0, 0.7, 0.7}).network;
    return amp;
}

// What the transistor with its feedback gives on its own, fed from the Γs the input network presents.
double DeviceNfDb(const rf::Amplifier& amp, double fMHz) {
    const rf::TransistorNoise noise = rf::TransistorNoise::Held(kNoise);
    const std::optional<rf::LowNoiseDevice> device = rf::MakeLowNoiseDevice(amp, noise, fMHz);
    const std::optional<Cplx> ys = rf::PresentedAdmittance(amp.input, fMHz);
    EXPECT_TRUE(device && ys);
    return rf::Readout(*device, rf::ReflectionOf(*ys, 50.0)).nfDb.value_or(0.0);
}

// Ideal lines have no loss, so the amplifier's noise is the transistor's at the Γs they present: NFmin
// at f0, more away from it.
TEST(AmplifierNoise, LosslessNetworksAddNothing) {
    const rf::Amplifier amp = MinimumNoiseAmplifier();
    const rf::TransistorNoise noise = rf::TransistorNoise::Held(kNoise);
    const std::optional<rf::LowNoiseDevice> device = rf::MakeLowNoiseDevice(amp, noise, kF0);
    ASSERT_TRUE(device && device->parameters);
    for (const double f : {kF0, 0.8 * kF0, 1.25 * kF0}) {
        SCOPED_TRACE(f);
        const rf::AmplifierNoisePoint point = rf::AmplifierNoiseAt(amp, noise, f);
        ASSERT_TRUE(point.nfDb);
        EXPECT_NEAR(*point.nfDb, DeviceNfDb(amp, f), 1e-9);
        if (f == kF0) {
            EXPECT_NEAR(*point.nfDb, device->parameters->nfMinDb, 1e-9);
        } else {
            EXPECT_GT(*point.nfDb, device->parameters->nfMinDb + 0.01);
        }
    }
}

// A T pad of loss L on 50 ohm, K = 10^(L/20): series arms 50 (K − 1)/(K + 1), shunt arm 2·50 K/(K² − 1).
rf::Network Pad(double lossDb) {
    const double k = std::pow(10.0, lossDb / 20.0);
    const double arm = 50.0 * (k - 1.0) / (k + 1.0);
    const double shunt = 2.0 * 50.0 * k / (k * k - 1.0);
    return {50.0,
            kF0,
            {rf::SeriesParts{{Resistor(arm)}}, rf::ShuntParts{{Resistor(shunt)}}, rf::SeriesParts{{Resistor(arm)}}}};
}

// A unilateral transistor matched at its output (S21 = 3, S22 = 0), Γopt = 0 at its reference, NFmin 1 dB,
// between matched losses: a pad or a line before it multiplies its F by the loss, and a pad after it
// adds (L2 − 1)/GA with GA = |S21|² = 9 (Friis). A passive two-port at T0 has F = 1/GA: after the
// transistor, a 3 dB pad then 30 ohm in series has GA = (1/L2) 50/(50 + 30) from the pad's 50 ohm.
TEST(AmplifierNoise, MatchedLossesFollowFriis) {
    const double fmin = std::pow(10.0, 0.1);
    const auto linear = [](double db) { return std::pow(10.0, db / 10.0); };

    const rf::MicrostripMedium strip = rf::MicrostripMedium::Of(microstrip::Board{}, 3.0);
    const double zc = strip.quasiStatic.z0;
    const rf::Network line{zc, kF0, {rf::SeriesLine{{strip, 100.0, 0.0, rf::Role::Match}}}};
    // The line's loss, e^(2 Re(γl)), at each frequency.
    const auto lineLoss = [&](double f) { return std::exp(2.0 * rf::Propagate(strip, f, 100.0).gammaL.real()); };

    rf::Network padThenR = Pad(3.0);  // listed from the load: the resistor first
    padThenR.elements.insert(padThenR.elements.begin(), rf::SeriesParts{{Resistor(30.0)}});

    struct Row {
        const char* name;
        rf::Network input;
        rf::Network output;
        double ro;
        double fMHz;
        double f;
    };
    const Row rows[] = {
        {"PadBefore", Pad(2.0), {50.0, kF0, {}}, 50.0, kF0, linear(2.0) * fmin},
        {"PadAfter", {50.0, kF0, {}}, Pad(3.0), 50.0, kF0, fmin + (linear(3.0) - 1.0) / 9.0},
        {"PadsOnBothSides", Pad(2.0), Pad(3.0), 50.0, kF0, linear(2.0) * (fmin + (linear(3.0) - 1.0) / 9.0)},
        {"PadThenSeriesRAfter", {50.0, kF0, {}}, padThenR, 50.0, kF0, fmin + (linear(3.0) * 80.0 / 50.0 - 1.0) / 9.0},
        {"StripBefore", line, {zc, kF0, {}}, zc, kF0, lineLoss(kF0) * fmin},
        {"StripBeforeAt2GHz", line, {zc, kF0, {}}, zc, 2.0 * kF0, lineLoss(2.0 * kF0) * fmin},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        rf::Amplifier amp;
        amp.transistor = rf::Transistor::Held({Polar(0.3, -60.0), Cplx(0.0), Cplx(3.0), Cplx(0.0), {row.ro, row.ro}});
        amp.input = row.input;
        amp.output = row.output;
        const rf::TransistorNoise noise = rf::TransistorNoise::Held({1.0, Cplx(0.0), 10.0, row.ro});
        const std::optional<double> nf = rf::AmplifierNoiseAt(amp, noise, row.fMHz).nfDb;
        ASSERT_TRUE(nf);
        EXPECT_NEAR(*nf, 10.0 * std::log10(row.f), 1e-9);
    }
    EXPECT_GT(lineLoss(2.0 * kF0), lineLoss(kF0));
    EXPECT_GT(lineLoss(kF0), 1.01);
}

// The same design on a board without loss, with dielectric loss, and with copper as well: the noise
// figure rises with each, at f0 and over the band; without loss it is the transistor's at the Γs the
// strips present. The sweep gives what each point gives.
TEST(AmplifierNoise, NoiseRisesWithTheLinesLoss) {
    const rf::Amplifier ideal = MinimumNoiseAmplifier();
    microstrip::Board lossless;
    lossless.tand = 0.0;
    lossless.sigmaSm = std::numeric_limits<double>::infinity();
    microstrip::Board dielectric = lossless;
    dielectric.tand = 0.02;
    const microstrip::Board copper = microstrip::Board{};
    std::vector<rf::Amplifier> boards;
    for (const microstrip::Board& b : {lossless, dielectric, copper}) {
        const std::optional<rf::Amplifier> amp = rf::OnBoard(ideal, b);
        ASSERT_TRUE(amp);
        boards.push_back(*amp);
    }
    const rf::TransistorNoise noise = rf::TransistorNoise::Held(kNoise);
    const std::vector<double> band{0.8 * kF0, 0.9 * kF0, kF0, 1.1 * kF0, 1.2 * kF0};
    std::vector<rf::AmplifierNoiseSweep> sweeps;
    for (const rf::Amplifier& amp : boards) {
        sweeps.push_back(rf::SweepNoise(amp, noise, band));
        EXPECT_TRUE(sweeps.back().noiseHeldConstant);
        for (std::size_t i = 0; i < band.size(); ++i) {
            const rf::AmplifierNoisePoint one = rf::AmplifierNoiseAt(amp, noise, band[i]);
            EXPECT_EQ(sweeps.back().points[i].nfDb, one.nfDb);
            EXPECT_EQ(sweeps.back().points[i].gammaInMag, one.gammaInMag);
            EXPECT_EQ(sweeps.back().points[i].gammaOutMag, one.gammaOutMag);
        }
    }
    for (std::size_t i = 0; i < band.size(); ++i) {
        SCOPED_TRACE(band[i]);
        const std::optional<double> none = sweeps[0].points[i].nfDb;
        const std::optional<double> some = sweeps[1].points[i].nfDb;
        const std::optional<double> more = sweeps[2].points[i].nfDb;
        ASSERT_TRUE(none && some && more);
        EXPECT_NEAR(*none, DeviceNfDb(boards[0], band[i]), 1e-9);
        EXPECT_GT(*some, *none + 0.01);
        EXPECT_GT(*more, *some + 0.01);
    }
}

// A tabulated transistor with S12 = 0 between matched terminations: |Γin| = |S11| and |Γout| = |S22|,
// interpolated between 100, 200 and 300 MHz: S11 0.5, 1.5, 0.5 is above 1 from 150 to 250 MHz, S22 0.2,
// 0.2, 1.2 from 280 MHz. Noise data from 120 to 260 MHz only. The band is 105, 115, ... 295 MHz.
TEST(AmplifierNoise, BandMarksAndNoiseRange) {
    rf::TwoPortTable table;
    table.fMHz = {100.0, 200.0, 300.0};
    table.s = {{Cplx(0.5), Cplx(0.0), Cplx(2.0), Cplx(0.2)},
               {Cplx(1.5), Cplx(0.0), Cplx(2.0), Cplx(0.2)},
               {Cplx(0.5), Cplx(0.0), Cplx(2.0), Cplx(1.2)}};
    rf::Amplifier amp;
    amp.transistor = rf::Transistor::Tabulated(table);
    amp.input.terminationOhm = 50.0;
    amp.output.terminationOhm = 50.0;
    const rf::NoiseParameters p{1.0, Cplx(0.2), 10.0, 50.0};
    const rf::TransistorNoise file = rf::TransistorNoise::Of(
        [p](double f) { return f >= 120.0 && f <= 260.0 ? std::optional<rf::NoiseParameters>(p) : std::nullopt; });
    std::vector<double> band(20);
    for (std::size_t i = 0; i < band.size(); ++i) {
        band[i] = 105.0 + 10.0 * static_cast<double>(i);
    }
    const rf::AmplifierNoiseSweep sweep = rf::SweepNoise(amp, file, band);
    EXPECT_FALSE(sweep.noiseHeldConstant);
    const std::vector<std::pair<double, double>> marks{{155.0, 245.0}, {285.0, 295.0}};
    EXPECT_EQ(sweep.reachesOneMHz, marks);
    for (const rf::AmplifierNoisePoint& point : sweep.points) {
        SCOPED_TRACE(point.fMHz);
        EXPECT_EQ(point.nfDb.has_value(), point.fMHz >= 120.0 && point.fMHz <= 260.0);
        ASSERT_TRUE(point.gammaInMag && point.gammaOutMag);
        EXPECT_NEAR(*point.gammaInMag, 0.5 + 0.01 * (100.0 - std::abs(point.fMHz - 200.0)), 1e-12);
    }
}

}  // namespace
}  // namespace adatta
