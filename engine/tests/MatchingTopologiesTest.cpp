// The topologies beyond stub-quarter: the published check values, every network presenting its target,
// and what each says when it cannot.
//
// The framing: a network terminated in R presents Y to the transistor at f0. A textbook example matches a
// load ZL to a line of Z0 instead; the same lossless network, with Z0 at its line end, presents ZL* at its
// load end (every cut of a conjugate match sees conjugates both ways). So an example's load becomes the
// target Y = 1 / conj(ZL) with R = Z0, its load side the transistor's side, and its element values are
// the network's.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "ModelSupport.h"
#include "engine/Constants.h"
#include "engine/RecordAmplifier.h"
#include "engine/Topology.h"

namespace adatta {
namespace {

using rf::Cplx;

rf::PortDesign Design(std::string_view topology, const rf::PortTarget& target, const rf::TopologyParameters& p) {
    const std::unique_ptr<rf::Topology> t = rf::MakeTopology(topology);
    EXPECT_TRUE(t) << topology;
    return t ? t->Design(target, p) : rf::PortDesign{};
}

const rf::Part& OnlyPart(const rf::Element& e) {
    const std::span<const rf::Part> parts = rf::PartsOf(e);
    EXPECT_EQ(parts.size(), 1U);
    return parts.front();
}

// Pozar, Microwave Engineering, Example 5.1: ZL = 200 - j100 ohm matched to a 100 ohm line at 500 MHz.
// Its load is inside the 1 + jx circle, so both solutions put the shunt element beside the load (here
// the transistor): shunt C 0.923 pF with series L 38.98 nH, and shunt L 46.14 nH with series C 2.599 pF.
// The shunt element beside the line would need a target series resistance below 100 ohm: none.
TEST(LTopologies, PozarExample51) {
    const rf::PortTarget target{1.0 / std::conj(Cplx(200, -100)), 100, 500};
    struct Row {
        const char* topology;
        rf::PartKind series;
        double seriesValue;  // nH or pF
        rf::PartKind shunt;
        double shuntValue;
    };
    const Row rows[] = {
        {"l-lowpass", rf::PartKind::Inductor, 38.98, rf::PartKind::Capacitor, 0.923},
        {"l-highpass", rf::PartKind::Capacitor, 2.599, rf::PartKind::Inductor, 46.14},
    };
    const auto scaled = [](const rf::Part& p) { return p.value * (p.kind == rf::PartKind::Inductor ? 1e9 : 1e12); };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.topology);
        const rf::PortDesign d = Design(row.topology, target, {});
        ASSERT_TRUE(d.realisable) << d.message;
        EXPECT_TRUE(d.alternatives.empty());
        ASSERT_EQ(d.network.elements.size(), 2U);
        ASSERT_TRUE(std::holds_alternative<rf::SeriesParts>(d.network.elements[0]));
        ASSERT_TRUE(std::holds_alternative<rf::ShuntParts>(d.network.elements[1]));
        const rf::Part& series = OnlyPart(d.network.elements[0]);
        const rf::Part& shunt = OnlyPart(d.network.elements[1]);
        EXPECT_EQ(series.kind, row.series);
        EXPECT_EQ(shunt.kind, row.shunt);
        EXPECT_NEAR(scaled(series), row.seriesValue, 0.0005 * row.seriesValue);
        EXPECT_NEAR(scaled(shunt), row.shuntValue, 0.0005 * row.shuntValue);
    }
}

// Pozar, Example 5.2: ZL = 60 - j80 ohm on a 50 ohm line, the stub 0.1104 wavelengths from the load
// (shorted stub 0.0950, open 0.3450) or 0.2594 (shorted 0.4050, open 0.1550). The line from the stub to
// the load is the series line to the transistor; the shorter one is designed.
TEST(SingleStub, PozarExample52) {
    const rf::PortTarget target{1.0 / std::conj(Cplx(60, -80)), 50, 2000};
    const rf::TopologyParameters lines{50, 0.8, 0.66};
    const double wavelength = 0.8 * 300000 / 2000;
    struct Row {
        const char* topology;
        double line, stub, otherLine, otherStub;  // wavelengths
        rf::StubEnd end;
    };
    const Row rows[] = {
        {"single-stub-short", 0.1104, 0.0950, 0.2594, 0.4050, rf::StubEnd::Short},
        {"single-stub-open", 0.1104, 0.3450, 0.2594, 0.1550, rf::StubEnd::Open},
    };
    const auto check = [&](const rf::Network& n, double line, double stub, rf::StubEnd end) {
        ASSERT_EQ(n.elements.size(), 2U);
        const auto* s = std::get_if<rf::ShuntStub>(&n.elements.front());
        const auto* l = std::get_if<rf::SeriesLine>(&n.elements.back());
        ASSERT_TRUE(s && l);
        EXPECT_EQ(s->end, end);
        EXPECT_NEAR(l->line.lengthMm / wavelength, line, 5e-5);
        EXPECT_NEAR(s->line.lengthMm / wavelength, stub, 5e-5);
        EXPECT_NEAR(l->line.electricalDeg / 360, line, 5e-5);
        EXPECT_NEAR(s->line.electricalDeg / 360, stub, 5e-5);
        EXPECT_EQ(std::get<rf::IdealMedium>(s->line.medium).z0, 50);
        EXPECT_EQ(std::get<rf::IdealMedium>(l->line.medium).kv, 0.8);
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.topology);
        const rf::PortDesign d = Design(row.topology, target, lines);
        ASSERT_TRUE(d.realisable) << d.message;
        check(d.network, row.line, row.stub, row.end);
        ASSERT_EQ(d.alternatives.size(), 1U);
        check(d.alternatives.front(), row.otherLine, row.otherStub, row.end);
    }
}

// By hand at w = 1e9 rad/s, R = 50 ohm, target 1/200 S, Q = 2:
//   pi:  Rv = 200 / 5 = 40, q = 0.5 beside R, 2 beside the transistor:
//        C1 = 0.5 / 50 / w = 10 pF, L = (0.5 + 2) 40 / w = 100 nH, C3 = 2 / 200 / w = 10 pF
//   tee: Rv = 50 * 5 = 250, q = 2 beside R, 0.5 beside the transistor:
//        L1 = 2 * 50 / w = 100 nH, C = (2 + 0.5) / 250 / w = 10 pF, L3 = 0.5 * 200 / w = 100 nH
// and the least Q is sqrt(200 / 50 - 1) = 1.732 for both.
TEST(PiAndTee, HandDesignsAtALoadedQ) {
    const double f0 = 1000 / (2 * kPi);
    const rf::PortTarget target{{1.0 / 200, 0}, 50, f0};
    rf::TopologyParameters p;
    p.loadedQ = 2;
    struct Row {
        const char* topology;
        std::vector<double> values;  // pF or nH, from the termination
    };
    for (const Row& row : {Row{"pi", {10, 100, 10}}, Row{"tee", {100, 10, 100}}}) {
        SCOPED_TRACE(row.topology);
        const rf::PortDesign d = Design(row.topology, target, p);
        ASSERT_TRUE(d.realisable) << d.message;
        ASSERT_EQ(d.network.elements.size(), row.values.size());
        for (std::size_t i = 0; i < row.values.size(); ++i) {
            const rf::Part& part = OnlyPart(d.network.elements[i]);
            const double value = part.value * (part.kind == rf::PartKind::Inductor ? 1e9 : 1e12);
            EXPECT_NEAR(value, row.values[i], 1e-9 * row.values[i]) << i;
        }
    }
}

// Below the least loaded Q there is no design, and the message gives the least Q rounded up, so that
// typing it back gives one. The target's reactance can ask for more than the ratio does: an inductive
// target's B = -0.02 S beside Rp = 200 ohm needs q = 4 beside the transistor before the Pi's capacitor
// there can absorb it, and there Rp is the high side, so Q = 4; a capacitive target Z = 200 - j800 needs
// q = 4 beside the transistor before the T's inductor can, Rv = 200 (1 + 16) = 3400 ohm, and from
// R = 50 ohm that is Q = sqrt(3400 / 50 - 1) = 8.185.
TEST(PiAndTee, LeastLoadedQ) {
    struct Row {
        const char* name;
        const char* topology;
        Cplx y;
        double q;
        const char* least;  // none: a design
    };
    const Cplx inductive{1.0 / 200, -0.02};
    const Cplx capacitive = 1.0 / Cplx(200, -800);
    const Row rows[] = {
        {"PiBelowRatio", "pi", {1.0 / 200, 0}, 1.73, "1.74"},
        {"PiAtRatio", "pi", {1.0 / 200, 0}, 1.74, nullptr},
        {"TeeBelowRatio", "tee", {1.0 / 200, 0}, 1.7, "1.74"},
        {"PiAbsorbing", "pi", inductive, 3.99, "4.00"},
        {"PiAbsorbed", "pi", inductive, 4.01, nullptr},
        {"TeeAbsorbing", "tee", capacitive, 8.18, "8.19"},
        {"TeeAbsorbed", "tee", capacitive, 8.19, nullptr},
        {"PiCapacitiveTargetByRatio", "pi", capacitive, 8.18, "8.19"},
        {"PiCapacitiveTarget", "pi", capacitive, 8.19, nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        rf::TopologyParameters p;
        p.loadedQ = row.q;
        const rf::PortTarget target{row.y, 50, 500};
        const rf::PortDesign d = Design(row.topology, target, p);
        EXPECT_FALSE(d.fault);
        if (row.least == nullptr) {
            ASSERT_TRUE(d.realisable) << d.message;
            const std::optional<Cplx> y = rf::PresentedAdmittance(d.network, 500);
            ASSERT_TRUE(y);
            EXPECT_LT(std::abs(*y - row.y), 1e-9 * std::abs(row.y));
        } else {
            EXPECT_FALSE(d.realisable);
            EXPECT_NE(d.message.find(row.least), std::string::npos) << d.message;
        }
    }
}

const test::Design kBfu520{
    // NXP BFU520, 5 V 10 mA, 2000 MHz, read by hand from BFU520_05V0_010mA_NF_SP.s2p of the shared data
    // (from scikit-rf's examples, BSD-3-Clause; NXP measurement data).
    "Bfu520At2GHz",
    {0.46792, 162.95, 3.9265, 63.61, 0.086333, 52.11, 0.34252, -69.29},
    0,
    2000};

struct NamedTarget {
    std::string name;
    rf::PortTarget target;
};

// The match's targets of every test design at both ports, and targets chosen to be awkward: far above
// and below R, strongly reactive, next to R, at low and high frequency.
std::vector<NamedTarget> Targets() {
    std::vector<NamedTarget> out;
    std::vector<test::Design> designs(std::begin(test::kDesigns), std::end(test::kDesigns));
    designs.push_back(kBfu520);
    for (const test::Design& d : designs) {
        const DesignState s = test::MatchAndDesign(d).matched;
        out.push_back({std::string(d.name) + " in", rf::InputTarget(s)});
        out.push_back({std::string(d.name) + " out", rf::OutputTarget(s)});
    }
    out.push_back({"Pozar51", {1.0 / std::conj(Cplx(200, -100)), 100, 500}});
    out.push_back({"Pozar52", {1.0 / std::conj(Cplx(60, -80)), 50, 2000}});
    out.push_back({"LowCapacitive", {{0.08, 0.03}, 50, 1000}});
    out.push_back({"HighInductive", {{0.002, -0.004}, 50, 500}});
    out.push_back({"NextToR", {{0.0201, 0.0001}, 50, 900}});
    out.push_back({"HighTermination", {{0.01, 0.02}, 300, 100}});
    out.push_back({"LowTermination", {{0.004, -0.001}, 12.5, 2400}});
    return out;
}

// Every network and every alternative presents its target at f0 with exact values. The stub-quarter
// family, the L sections, and Pi and T at a Q well above the least always design; the single stub does
// whenever R is near enough Zos.
//
// There is always exactly one lowpass and one highpass L section. With Z = Rs + jXs = 1/Y: beside the
// transistor (1/G >= R) the lowpass needs Xs < Rs sqrt(|Z|^2 / (Rs R) - 1), beside R (Rs <= R) it needs
// Xs > -sqrt(Rs (R - Rs)); squaring shows that the first holds for every Xs when Rs > R, that the two
// together never hold, and that one of them always does; the highpass is the mirror image. So the L
// topologies have no alternative of their own: the other one is the other topology.
TEST(Topologies, EveryNetworkPresentsItsTarget) {
    rf::TopologyParameters p{50, 0.7, 0.66};
    p.loadedQ = 40;
    const std::vector<std::string_view> always{"stub-quarter", "open-stub-quarter", "l-lowpass", "l-highpass", "pi",
                                               "tee"};
    for (const NamedTarget& t : Targets()) {
        for (const std::string_view name : rf::TopologyNames()) {
            SCOPED_TRACE(t.name + " " + std::string(name));
            const rf::PortDesign d = Design(name, t.target, p);
            if (std::find(always.begin(), always.end(), name) != always.end()) {
                EXPECT_TRUE(d.realisable) << d.message;
            }
            if (!d.realisable) {
                EXPECT_FALSE(d.message.empty());
                EXPECT_TRUE(d.network.elements.empty());
                continue;
            }
            if (name.starts_with("l-")) {
                EXPECT_TRUE(d.alternatives.empty());
            }
            std::vector<rf::Network> networks{d.network};
            networks.insert(networks.end(), d.alternatives.begin(), d.alternatives.end());
            for (const rf::Network& n : networks) {
                EXPECT_EQ(n.terminationOhm, t.target.terminationOhm);
                EXPECT_EQ(n.f0MHz, t.target.f0MHz);
                const std::optional<Cplx> y = rf::PresentedAdmittance(n, t.target.f0MHz);
                ASSERT_TRUE(y);
                EXPECT_LT(std::abs(*y - t.target.admittance), 1e-9 * std::abs(t.target.admittance))
                    << *y << " " << t.target.admittance;
                for (const rf::Element& e : n.elements) {
                    for (const rf::Part& part : rf::PartsOf(e)) {
                        EXPECT_GT(part.value, 0.0);
                    }
                }
            }
        }
    }
}

// Of the single stub's two lines the shorter is designed, the other is the alternative.
TEST(SingleStub, TheShorterLineFirst) {
    for (const Cplx y : {Cplx(0.012, 0.01), Cplx(0.03, -0.02), Cplx(0.005, 0.001)}) {
        for (const std::string_view name : {"single-stub-short", "single-stub-open"}) {
            SCOPED_TRACE(std::string(name) + " " + std::to_string(y.real()) + " " + std::to_string(y.imag()));
            const rf::PortDesign d = Design(name, {y, 50, 1000}, {50, 1, 1});
            ASSERT_TRUE(d.realisable) << d.message;
            ASSERT_EQ(d.alternatives.size(), 1U);
            EXPECT_LT(rf::LineOf(d.network.elements[1])->lengthMm,
                      rf::LineOf(d.alternatives.front().elements[1])->lengthMm);
        }
    }
}

// What a topology cannot design: a message, no elements, no fault.
TEST(Topologies, WhatEachCannotDesign) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Row {
        const char* name;
        const char* topology;
        rf::PortTarget target;
        rf::TopologyParameters p;
    };
    const rf::PortTarget plain{{0.01, 0.005}, 50, 1000};
    const Row rows[] = {
        // From 1000 ohm no 50 ohm line reaches a conductance of 1/1000 S when the target is 1/50 S.
        {"StubLineTooFarFromZos", "single-stub-short", {{0.02, 0.0}, 1000, 1000}, {50, 1, 1}},
        {"OpenStubLineTooFarFromZos", "single-stub-open", {{0.02, 0.0}, 1000, 1000}, {50, 1, 1}},
        {"NoStubImpedance", "single-stub-open", plain, {0, 1, 1}},
        {"NoStubVelocity", "single-stub-short", plain, {50, 0, 1}},
        {"NoTransformerVelocity", "open-stub-quarter", plain, {50, 1, 0}},
        // Nothing to match: every L section would have a part of no value.
        {"LowpassTargetIsR", "l-lowpass", {{0.02, 0.0}, 50, 1000}, {}},
        {"HighpassTargetIsR", "l-highpass", {{0.02, 0.0}, 50, 1000}, {}},
        {"PiNoQ", "pi", plain, {}},
        {"TeeNegativeQ", "tee", plain, {0, 0, 0, -3}},
        {"PiNanQ", "pi", plain, {0, 0, 0, nan}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const rf::PortDesign d = Design(row.topology, row.target, row.p);
        EXPECT_FALSE(d.realisable);
        EXPECT_FALSE(d.message.empty());
        EXPECT_TRUE(d.network.elements.empty());
        EXPECT_TRUE(d.alternatives.empty());
        EXPECT_FALSE(d.fault);
    }
}

}  // namespace
}  // namespace adatta
