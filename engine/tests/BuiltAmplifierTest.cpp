// The amplifier as built: DC paths, the DC and bias parts by their rules, the figures against a cascade
// worked by hand here, the bill of materials, and a board.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "ModelSupport.h"
#include "engine/BuiltAmplifier.h"
#include "engine/Constants.h"
#include "engine/DcParts.h"
#include "engine/RecordAmplifier.h"
#include "engine/Topology.h"

namespace adatta {
namespace {

using rf::Cplx;
using rf::PartKind;
using rf::Role;

constexpr Cplx kJ{0, 1};

rf::Part Part(PartKind kind, double value, Role role = Role::Match) { return {kind, value, std::nullopt, 0.0, role}; }
rf::Part C(double farad, Role role = Role::Match) { return Part(PartKind::Capacitor, farad, role); }
rf::Part L(double henry, Role role = Role::Match) { return Part(PartKind::Inductor, henry, role); }
rf::Part R(double ohm, Role role = Role::Match) { return Part(PartKind::Resistor, ohm, role); }
rf::LineSection Line(double lengthMm = 30) { return {rf::IdealMedium{50, 1}, lengthMm, 36, Role::Match}; }

rf::Network Net(std::vector<rf::Element> elements) { return {50, 1000, std::move(elements)}; }

// The checker on small networks, listed from the termination to the transistor.
TEST(DcPaths, WhatTheCheckerSees) {
    struct Row {
        const char* name;
        rf::Network network;
        bool toGround, toTermination, biasWay;
    };
    const rf::ShuntStub shorted{Line(), rf::StubEnd::Short, {}};
    const rf::ShuntStub bypassed{Line(), rf::StubEnd::Parts, {C(100e-12, Role::Bypass)}};
    const Row rows[] = {
        {"NoElement", Net({}), false, true, false},
        {"StubQuarterAsDesigned", Net({rf::SeriesLine{Line()}, shorted}), true, true, false},
        {"StubQuarterBlockedAndBypassed",
         Net({rf::SeriesParts{{C(330e-12, Role::DcBlock)}}, rf::SeriesLine{Line()}, bypassed}), false, false, true},
        {"HighpassAsDesigned", Net({rf::SeriesParts{{C(2e-12)}}, rf::ShuntParts{{L(40e-9)}}}), true, false, false},
        {"HighpassBypassed", Net({rf::SeriesParts{{C(2e-12)}}, rf::ShuntParts{{L(40e-9), C(120e-12, Role::Bypass)}}}),
         false, false, true},
        // The inductor beside the generator is behind the series capacitor.
        {"GroundBeyondTheBlock", Net({rf::ShuntParts{{L(40e-9)}}, rf::SeriesParts{{C(2e-12)}}}), false, false, false},
        {"LowpassAsDesigned", Net({rf::SeriesParts{{L(40e-9)}}, rf::ShuntParts{{C(1e-12)}}}), false, true, false},
        {"ChokeWithItsBypass",
         Net({rf::SeriesParts{{L(40e-9)}}, rf::ShuntParts{{L(820e-9, Role::BiasFeed), C(6.8e-12, Role::Bypass)}}}),
         false, true, true},
        // A bypass straight on the signal path is a short at RF, not a way in for the bias.
        {"BypassWithoutAConductor", Net({rf::ShuntParts{{C(100e-12, Role::Bypass)}}}), false, true, false},
        {"OpenStub", Net({rf::ShuntStub{Line(), rf::StubEnd::Open, {}}}), false, true, false},
        {"StubEndedInAMatchCapacitor", Net({rf::ShuntStub{Line(), rf::StubEnd::Parts, {C(1e-12)}}}), false, true,
         false},
        {"StubEndedInAResistor", Net({rf::ShuntStub{Line(), rf::StubEnd::Parts, {R(10)}}}), true, true, false},
        {"SeriesResistorCarries", Net({rf::SeriesParts{{R(10)}}, bypassed}), false, true, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const rf::DcPaths p = rf::DcPathsOf(row.network);
        EXPECT_EQ(p.toGround, row.toGround);
        EXPECT_EQ(p.toTermination, row.toTermination);
        EXPECT_EQ(p.biasWay, row.biasWay);
        EXPECT_EQ(p.Safe(), !row.toGround && !row.toTermination && row.biasWay);
    }
    EXPECT_FALSE(rf::FeedbackCarriesDc({}));
    EXPECT_TRUE(rf::FeedbackCarriesDc(std::vector<rf::Part>{R(5000)}));
    EXPECT_TRUE(rf::FeedbackCarriesDc(std::vector<rf::Part>{R(5000), L(1e-6)}));
    EXPECT_FALSE(rf::FeedbackCarriesDc(std::vector<rf::Part>{R(5000), C(10e-12)}));
}

rf::Network DesignPort(std::string_view topology, const rf::PortTarget& target, const rf::TopologyParameters& p) {
    const rf::PortDesign d = rf::MakeTopology(topology)->Design(target, p);
    EXPECT_TRUE(d.realisable) << topology << ": " << d.message;
    return d.network;
}

// The design's amplifier with the chosen topologies, its feedback element held at the record's Yf.
rf::Amplifier Designed(const DesignState& s, std::string_view in, std::string_view out, double loadedQ = 40) {
    rf::TopologyParameters p = rf::LineParameters(s);
    p.loadedQ = loadedQ;
    return {DesignPort(in, rf::InputTarget(s), p), rf::Transistor::Held(rf::TypedS(s)),
            rf::FeedbackBranch::Held(rf::FeedbackParts(s), {s.Yf.re, s.Yf.im}),
            DesignPort(out, rf::OutputTarget(s), p)};
}

const test::Design kBfu520{
    // NXP BFU520, 5 V 10 mA, 2000 MHz, read by hand from BFU520_05V0_010mA_NF_SP.s2p of the shared data
    // (from scikit-rf's examples, BSD-3-Clause; NXP measurement data).
    "Bfu520At2GHz",
    {0.46792, 162.95, 3.9265, 63.61, 0.086333, 52.11, 0.34252, -69.29},
    0,
    2000};

// Every topology at both ports, with each feedback element and each bias feed, built in any series: no
// DC path is left, the bias has a way in at both ports, and base and collector are kept apart.
TEST(BuiltAmplifier, NoDcPathLeft) {
    const std::vector<std::vector<rf::Part>> feedbacks{{},
                                                       {R(5000, Role::Feedback)},
                                                       {R(5000, Role::Feedback), L(1e-6, Role::Feedback)},
                                                       {R(5000, Role::Feedback), C(10e-12, Role::Feedback)}};
    for (const test::Design& d : {test::kDesigns[3], kBfu520}) {
        const DesignState s = test::MatchAndDesign(d).matched;
        for (const std::string_view topology : rf::TopologyNames()) {
            const rf::Amplifier designed = Designed(s, topology, topology);
            for (const std::vector<rf::Part>& feedback : feedbacks) {
                for (const rf::BiasFeedKind feed : {rf::BiasFeedKind::Choke, rf::BiasFeedKind::QuarterWaveLine}) {
                    SCOPED_TRACE(std::string(d.name) + " " + std::string(topology) + " " +
                                 std::to_string(feedback.size()) + " " + std::to_string(static_cast<int>(feed)));
                    rf::Amplifier amp = designed;
                    amp.feedback = rf::FeedbackBranch(feedback);
                    rf::PartChoices choices;
                    choices.series = rf::PartSeries::E24;
                    choices.biasFeed = feed;
                    choices.lineKv = s.kvs;
                    const rf::BuiltAmplifier b = rf::Build(amp, choices, std::nullopt);
                    ASSERT_FALSE(b.fault);
                    EXPECT_TRUE(b.input.dc.Safe());
                    EXPECT_TRUE(b.output.dc.Safe());
                    EXPECT_FALSE(b.feedbackCarriesDc);
                    const bool blocked = !feedback.empty() && feedback.back().kind != PartKind::Capacitor;
                    EXPECT_EQ(b.feedbackParts.size(), feedback.size() + (blocked ? 1 : 0));
                    if (blocked) {
                        EXPECT_EQ(b.feedbackParts.back().role, Role::FeedbackBlock);
                    }
                }
            }
        }
    }
}

struct Expected {
    rf::PartKind kind;
    double value;  // F or H
    Role role;
};

// Each lumped part of a network in order, element by element, the stub's or the choke's branch from the
// signal path to ground.
std::vector<Expected> PartsIn(const rf::Network& n) {
    std::vector<Expected> out;
    for (const rf::Element& e : n.elements) {
        for (const rf::Part& p : rf::PartsOf(e)) {
            out.push_back({p.kind, p.value, p.role});
        }
    }
    return out;
}

// The DC parts by their rules, by hand (w = 2 pi f0):
//   Pozar 5.1 from 100 ohm at 500 MHz, target Z = 200 + j100:
//     l-highpass: series C 2.599 pF (the block), shunt L 46.14 nH beside the transistor: w L = 144.9 ohm,
//       its bypass at most 2.899 ohm: >= 109.8 pF -> 120 pF; the bias comes in there
//     l-lowpass: series L, shunt C: a block at most 2 ohm: >= 159.2 pF -> 180 pF; a choke at least
//       10 |200 + j100| = 2236 ohm: >= 711.8 nH -> 820 nH, w L = 2576 ohm, its bypass at most 51.5 ohm:
//       >= 6.18 pF -> 6.8 pF
//     pi with a bias line: 100 ohm, a quarter wave at kv 0.66 (99 mm), its bypass at most 2 ohm: 180 pF
//   Pozar 5.2 from 50 ohm at 2000 MHz, Zos 50: single-stub-short: a block at most 1 ohm: >= 79.6 pF -> 82 pF;
//     the stub's short a bypass at most 1 ohm: 82 pF
TEST(BuiltAmplifier, DcPartsByTheirRules) {
    const rf::PortTarget pozar51{1.0 / Cplx(200, 100), 100, 500};
    const rf::PortTarget pozar52{1.0 / Cplx(60, 80), 50, 2000};
    rf::TopologyParameters p{50, 1, 1};
    p.loadedQ = 3;
    struct Row {
        const char* name;
        const char* topology;
        rf::PortTarget target;
        rf::BiasFeedKind feed;
        std::vector<Expected> dc;  // the parts added, in order
    };
    const Row rows[] = {
        {"Highpass", "l-highpass", pozar51, rf::BiasFeedKind::Choke, {{PartKind::Capacitor, 120e-12, Role::Bypass}}},
        {"Lowpass",
         "l-lowpass",
         pozar51,
         rf::BiasFeedKind::Choke,
         {{PartKind::Capacitor, 180e-12, Role::DcBlock},
          {PartKind::Inductor, 820e-9, Role::BiasFeed},
          {PartKind::Capacitor, 6.8e-12, Role::Bypass}}},
        {"PiWithALine",
         "pi",
         pozar51,
         rf::BiasFeedKind::QuarterWaveLine,
         {{PartKind::Capacitor, 180e-12, Role::DcBlock}, {PartKind::Capacitor, 180e-12, Role::Bypass}}},
        {"SingleStubShort",
         "single-stub-short",
         pozar52,
         rf::BiasFeedKind::Choke,
         {{PartKind::Capacitor, 82e-12, Role::DcBlock}, {PartKind::Capacitor, 82e-12, Role::Bypass}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const rf::Network designed = DesignPort(row.topology, row.target, p);
        rf::DcChoices choices;
        choices.feed = row.feed;
        choices.lineKv = 0.66;
        const rf::Network built = rf::WithDcParts(designed, choices, row.target.admittance);
        std::vector<Expected> added;
        for (const Expected& e : PartsIn(built)) {
            if (e.role != Role::Match) {
                added.push_back(e);
            }
        }
        ASSERT_EQ(added.size(), row.dc.size());
        for (std::size_t i = 0; i < added.size(); ++i) {
            EXPECT_EQ(added[i].kind, row.dc[i].kind) << i;
            EXPECT_DOUBLE_EQ(added[i].value, row.dc[i].value) << i;
            EXPECT_EQ(added[i].role, row.dc[i].role) << i;
        }
        // The block goes first, a bias feed last; the match's elements keep their order between them.
        const bool block = row.dc.front().role == Role::DcBlock;
        EXPECT_EQ(std::holds_alternative<rf::SeriesParts>(built.elements.front()) &&
                      rf::PartsOf(built.elements.front()).front().role == Role::DcBlock,
                  block);
        if (row.feed == rf::BiasFeedKind::QuarterWaveLine) {
            const auto* line = std::get_if<rf::ShuntStub>(&built.elements.back());
            ASSERT_TRUE(line);
            EXPECT_EQ(line->line.role, Role::BiasFeed);
            EXPECT_EQ(std::get<rf::IdealMedium>(line->line.medium).z0, 100);
            EXPECT_DOUBLE_EQ(line->line.lengthMm, 99);
            EXPECT_EQ(line->line.electricalDeg, 90);
        }
        EXPECT_TRUE(rf::DcPathsOf(built).Safe());
    }
}

// An independent cascade, written out here: each part's impedance with its loss X(f0)/Q, lines and
// stubs from their electrical length, the transistor's Y from its S, Y -> ABCD, and S21 between RE and RL.
struct M {
    Cplx a, b, c, d;
};
M Times(const M& x, const M& y) {
    return {x.a * y.a + x.b * y.c, x.a * y.b + x.b * y.d, x.c * y.a + x.d * y.c, x.c * y.b + x.d * y.d};
}
Cplx HandZ(const rf::Part& p, double f) {
    const double w = 2 * kPi * f * 1e6;
    const double w0 = 2 * kPi * p.qAtMHz * 1e6;
    switch (p.kind) {
    case PartKind::Resistor: return p.value;
    case PartKind::Inductor: return (p.q ? w0 * p.value / *p.q : 0.0) + kJ * (w * p.value);
    case PartKind::Capacitor: return (p.q ? 1 / (w0 * p.value) / *p.q : 0.0) - kJ / (w * p.value);
    }
    return {};
}
Cplx HandSeries(const std::vector<rf::Part>& parts, double f) {
    Cplx z;
    for (const rf::Part& p : parts) {
        z += HandZ(p, f);
    }
    return z;
}
M HandLine(const rf::LineSection& l, double f) {
    const auto& m = std::get<rf::IdealMedium>(l.medium);
    const double t = 2 * kPi * f * l.lengthMm / (m.kv * 300000);
    return {std::cos(t), kJ * m.z0 * std::sin(t), kJ * std::sin(t) / m.z0, std::cos(t)};
}
M HandElement(const rf::Element& e, double f) {
    if (const auto* line = std::get_if<rf::SeriesLine>(&e)) {
        return HandLine(line->line, f);
    }
    if (const auto* series = std::get_if<rf::SeriesParts>(&e)) {
        return {1, HandSeries(series->parts, f), 0, 1};
    }
    if (const auto* shunt = std::get_if<rf::ShuntParts>(&e)) {
        return {1, 0, 1.0 / HandSeries(shunt->parts, f), 1};
    }
    const auto& stub = std::get<rf::ShuntStub>(e);
    const M m = HandLine(stub.line, f);
    Cplx y;
    switch (stub.end) {
    case rf::StubEnd::Short: y = m.d / m.b; break;
    case rf::StubEnd::Open: y = m.c / m.a; break;
    case rf::StubEnd::Parts: {
        const Cplx zl = HandSeries(stub.load, f);
        y = (m.c * zl + m.d) / (m.a * zl + m.b);
    }
    }
    return {1, 0, y, 1};
}
double HandGtDb(const rf::Network& in, const rf::TwoPort& s, Cplx yf, const rf::Network& out, double f) {
    M m{1, 0, 0, 1};
    for (const rf::Element& e : in.elements) {
        m = Times(m, HandElement(e, f));
    }
    // Y = (1/Ro) (I - S)(I + S)^-1, plus yf between the ports, then its ABCD; in matrices [[a, b], [c, d]].
    const double ro = s.reference[0];
    const M plus{1.0 + s.s11, s.s12, s.s21, 1.0 + s.s22};
    const Cplx det = plus.a * plus.d - plus.b * plus.c;
    const M inverse{plus.d / det, -plus.b / det, -plus.c / det, plus.a / det};
    const M minus{1.0 - s.s11, -s.s12, -s.s21, 1.0 - s.s22};
    const M y0 = Times(minus, inverse);
    const M y{y0.a / ro + yf, y0.b / ro - yf, y0.c / ro - yf, y0.d / ro + yf};
    m = Times(m, {-y.d / y.c, -1.0 / y.c, -(y.a * y.d - y.b * y.c) / y.c, -y.a / y.c});
    std::for_each(out.elements.rbegin(), out.elements.rend(),
                  [&m, f](const rf::Element& e) { m = Times(m, HandElement(e, f)); });
    const double r1 = in.terminationOhm;
    const double r2 = out.terminationOhm;
    const Cplx s21 = 2 * std::sqrt(r1 * r2) / (m.a * r2 + m.b + m.c * r1 * r2 + m.d * r1);
    return 10 * std::log10(std::norm(s21));
}
Cplx HandPresented(const rf::Network& n, double f) {
    M m{1, 0, 0, 1};
    for (const rf::Element& e : n.elements) {
        m = Times(m, HandElement(e, f));
    }
    return (m.a + n.terminationOhm * m.c) / (m.b + n.terminationOhm * m.d);
}

// Snapped parts with loss, the DC parts and a feedback element with its block: what each port presents,
// GT as designed and as built and the mismatch, against the cascade above; and the exact design, ideal,
// presents its targets.
TEST(BuiltAmplifier, FiguresAgainstAHandCascade) {
    struct Row {
        const char* name;
        int design;  // in test::kDesigns
        const char* in;
        const char* out;
        rf::PartSeries series;
        std::optional<double> qL, qC;
        rf::BiasFeedKind feed;
        double loadedQ = 3;
    };
    const Row rows[] = {
        {"LowpassHighpassE12", 3, "l-lowpass", "l-highpass", rf::PartSeries::E12, 30, 200, rf::BiasFeedKind::Choke},
        {"PiTeeE96", 4, "pi", "tee", rf::PartSeries::E96, 50, std::nullopt, rf::BiasFeedKind::QuarterWaveLine},
        // Parts of Q 50 in networks of loaded Q 10 lose about a fifth of the power in each.
        {"PiTeeHighLoadedQ", 4, "pi", "tee", rf::PartSeries::E96, 50, std::nullopt, rf::BiasFeedKind::Choke, 10},
        {"StubsE24", 5, "single-stub-short", "open-stub-quarter", rf::PartSeries::E24, 40, 100,
         rf::BiasFeedKind::Choke},
        {"StubQuarterExactIdeal", 6, "stub-quarter", "stub-quarter", rf::PartSeries::Exact, std::nullopt, std::nullopt,
         rf::BiasFeedKind::Choke},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const test::Design& d = test::kDesigns[row.design];
        const DesignState s = test::MatchAndDesign(d).matched;
        const rf::Amplifier designed = Designed(s, row.in, row.out, row.loadedQ);
        const double f0 = s.fMHz;
        rf::PartChoices choices;
        choices.series = row.series;
        choices.qL = row.qL;
        choices.qC = row.qC;
        choices.biasFeed = row.feed;
        choices.lineKv = s.kvs;
        const rf::BuiltAmplifier b = rf::Build(designed, choices, std::nullopt);
        ASSERT_FALSE(b.fault);
        ASSERT_TRUE(b.amplifier);
        ASSERT_TRUE(b.gtDb && b.gtBuiltDb && b.mismatchDb);

        for (const auto& [port, target] :
             {std::pair{&b.input, rf::InputTarget(s)}, std::pair{&b.output, rf::OutputTarget(s)}}) {
            ASSERT_TRUE(port->presented && port->presentedBuilt);
            const Cplx bought = HandPresented(port->bought, f0);
            const Cplx built = HandPresented(port->built, f0);
            EXPECT_LT(std::abs(*port->presented - bought), 1e-12 * std::abs(bought));
            EXPECT_LT(std::abs(*port->presentedBuilt - built), 1e-12 * std::abs(built));
            if (row.series == rf::PartSeries::Exact && !row.qL && !row.qC) {
                EXPECT_LT(std::abs(*port->presented - target.admittance), 1e-9 * std::abs(target.admittance));
            }
        }

        const rf::TwoPort typed = rf::TypedS(s);
        const double designedGt = HandGtDb(designed.input, typed, {s.Yf.re, s.Yf.im}, designed.output, f0);
        const Cplx yf = b.feedbackParts.empty() ? Cplx() : 1.0 / HandSeries(b.feedbackParts, f0);
        const double builtGt = HandGtDb(b.input.built, typed, yf, b.output.built, f0);
        EXPECT_NEAR(*b.gtDb, designedGt, 1e-9);
        EXPECT_NEAR(*b.gtBuiltDb, builtGt, 1e-9);
        EXPECT_NEAR(*b.mismatchDb, designedGt - builtGt, 1e-9);
        // The match's gain, and what building it costs: no more than a few dB, and with exact ideal
        // parts (the DC parts only) a few hundredths.
        EXPECT_NEAR(*b.gtDb, 10 * std::log10(s.PoPi), 1e-6);
        EXPECT_LT(std::abs(*b.mismatchDb), row.qL ? 4.0 : 0.05);
    }
}

// Pozar's Example 5.1 lowpass bought in E12 (0.9 pF step, 39 nH), QL 40 and QC 100 at 500 MHz, by hand:
//   w = pi 1e9; L: 122.522 ohm + 3.0631 ohm loss; C: -j353.678 ohm + 3.53678 ohm loss
//   presented = 1/(3.53678 - j353.678) + 1/(100 + 3.0631 + j122.522)
TEST(BuiltAmplifier, PresentedByHand) {
    const rf::PortTarget target{1.0 / Cplx(200, 100), 100, 500};
    rf::Amplifier amp;
    amp.input = DesignPort("l-lowpass", target, {});
    amp.output = amp.input;
    amp.transistor = rf::Transistor::Held({0.3, 0.05, 2.0, 0.4, {50, 50}});
    rf::PartChoices choices;
    choices.series = rf::PartSeries::E12;
    choices.qL = 40;
    choices.qC = 100;
    const rf::BuiltAmplifier b = rf::Build(amp, choices, std::nullopt);
    ASSERT_TRUE(b.input.presented);
    const double w = kPi * 1e9;
    const Cplx zl{w * 39e-9 / 40, w * 39e-9};
    const Cplx zc{1 / (w * 0.9e-12) / 100, -1 / (w * 0.9e-12)};
    const Cplx want = 1.0 / zc + 1.0 / (100.0 + zl);
    EXPECT_LT(std::abs(*b.input.presented - want), 1e-12 * std::abs(want));
    // What it costs against the exact target, as a reflection between them: about a percent.
    const Cplx gamma = (*b.input.presented - target.admittance) / (*b.input.presented + std::conj(target.admittance));
    EXPECT_GT(std::abs(gamma), 0.001);
    EXPECT_LT(std::abs(gamma), 0.05);
}

// The bill of materials of stub-quarter at the input, the highpass L at the output and Rf, in E24:
// numbered per letter in signal order (generator, feedback, load), with what each is for, its series and
// its tolerance; the lists of elements and DC parts point at the same references.
TEST(BuiltAmplifier, BillOfMaterials) {
    const DesignState s = test::MatchAndDesign(test::kDesigns[3]).matched;  // Rf 5 kohm, 1000 MHz
    const rf::Amplifier designed = Designed(s, "stub-quarter", "l-highpass");
    rf::PartChoices choices;
    choices.series = rf::PartSeries::E24;
    choices.qC = 100;
    const rf::BuiltAmplifier b = rf::Build(designed, choices, std::nullopt);
    ASSERT_FALSE(b.fault);
    struct Row {
        const char* reference;
        Role role;
        const char* unit;
        rf::PartSeries series;
    };
    // The output's highpass from the transistor: its shunt inductor (the series capacitor beside the
    // load serves as the block), the inductor's bypass, then the series capacitor.
    const std::vector<Row> want{
        {"C1", Role::DcBlock, "pF", rf::PartSeries::E12},     {"C2", Role::Bypass, "pF", rf::PartSeries::E12},
        {"R1", Role::Feedback, "ohm", rf::PartSeries::Exact}, {"C3", Role::FeedbackBlock, "pF", rf::PartSeries::E12},
        {"L1", Role::Match, "nH", rf::PartSeries::E24},       {"C4", Role::Bypass, "pF", rf::PartSeries::E12},
        {"C5", Role::Match, "pF", rf::PartSeries::E24},
    };
    ASSERT_EQ(b.bom.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(want[i].reference);
        EXPECT_EQ(b.bom[i].reference, want[i].reference);
        EXPECT_EQ(b.bom[i].role, want[i].role);
        EXPECT_EQ(b.bom[i].unit, want[i].unit);
        EXPECT_EQ(b.bom[i].series, want[i].series);
    }
    // 1000 MHz: the block at most 1 ohm -> 180 pF (159.2), the stub's bypass at most 1 ohm -> 180 pF,
    // Rf's block at most 100 ohm -> 1.8 pF (1.59)
    EXPECT_EQ(b.bom[0].value, 180);
    EXPECT_EQ(b.bom[1].value, 180);
    EXPECT_EQ(b.bom[2].value, 5000);
    EXPECT_EQ(b.bom[3].value, 1.8);
    EXPECT_EQ(b.bom[0].tolerance.percent, 10.0);
    EXPECT_FALSE(b.bom[2].tolerance.percent || b.bom[2].tolerance.absolute);
    if (b.bom[6].step) {
        EXPECT_EQ(b.bom[6].tolerance.absolute, 0.1);
    } else {
        EXPECT_EQ(b.bom[6].tolerance.percent, 5.0);
    }

    const auto bomValue = [&](const std::string& reference) -> std::optional<double> {
        for (const rf::BomRow& row : b.bom) {
            if (row.reference == reference) {
                return row.value;
            }
        }
        return std::nullopt;
    };
    // Input: the transformer and the stub, no lumped part of the match; the block and the stub's bypass.
    ASSERT_EQ(b.input.elements.size(), 2U);
    EXPECT_EQ(b.input.elements[0].kind, "seriesLine");
    EXPECT_EQ(b.input.elements[1].kind, "shortStub");
    EXPECT_EQ(b.input.elements[1].unit, "mm");
    EXPECT_EQ(b.input.elements[1].value, b.input.elements[1].exact);
    EXPECT_EQ(b.input.elements[1].z0, s.Zos);
    ASSERT_EQ(b.input.dcParts.size(), 2U);
    EXPECT_EQ(b.input.dcParts[0].kind, "seriesC");
    EXPECT_EQ(b.input.dcParts[1].kind, "shuntC");
    EXPECT_EQ(b.input.dcParts[1].role, Role::Bypass);
    EXPECT_EQ(b.input.dcParts[1].q, 100.0);
    // Output, from the load: the series capacitor then the shunt inductor, as bought and exact.
    ASSERT_EQ(b.output.elements.size(), 2U);
    EXPECT_EQ(b.output.elements[0].kind, "seriesC");
    EXPECT_EQ(b.output.elements[1].kind, "shuntL");
    for (const rf::ListedElement& e : b.output.elements) {
        EXPECT_EQ(bomValue(e.reference), e.value) << e.reference;
        EXPECT_NEAR(e.value, e.exact, 0.06 * e.exact) << e.reference;
        EXPECT_NE(e.value, e.exact) << e.reference;
    }
    ASSERT_EQ(b.output.dcParts.size(), 1U);
    EXPECT_EQ(b.output.dcParts[0].reference, "C4");
    ASSERT_EQ(b.feedback.size(), 2U);
    EXPECT_EQ(b.feedback[0].kind, "seriesR");
    EXPECT_EQ(b.feedback[1].role, Role::FeedbackBlock);
    EXPECT_EQ(rf::RoleName(b.feedback[1].role), "feedbackBlock");
}

// On a board the lines are strips: their lengths change with the board, the figures stay near the
// design's, and the bias line is made too. A line the board cannot make leaves every figure as built
// absent, not wrong.
TEST(BuiltAmplifier, OnABoard) {
    const DesignState s = test::MatchAndDesign(test::kDesigns[0]).matched;
    const rf::Amplifier designed = Designed(s, "single-stub-open", "open-stub-quarter");
    rf::PartChoices choices;
    choices.biasFeed = rf::BiasFeedKind::QuarterWaveLine;
    choices.lineKv = s.kvs;
    const microstrip::Board fr4;
    const rf::BuiltAmplifier b = rf::Build(designed, choices, fr4);
    ASSERT_FALSE(b.fault);
    ASSERT_TRUE(b.amplifier && b.gtBuiltDb && b.input.presentedBuilt);
    // The block, then the stub: a strip now.
    const rf::LineSection* stub = rf::LineOf(b.input.asBuilt->elements.at(1));
    ASSERT_TRUE(stub);
    EXPECT_TRUE(std::holds_alternative<rf::MicrostripMedium>(stub->medium));
    EXPECT_FALSE(b.input.board.lines.empty());
    const rf::ListedElement& line = b.input.elements.back();
    EXPECT_EQ(line.kind, "seriesLine");
    EXPECT_NE(line.value, line.exact);
    EXPECT_NEAR(*line.kv, 0.55, 0.03);
    const Cplx target = rf::InputTarget(s).admittance;
    EXPECT_LT(std::abs(*b.input.presentedBuilt - target), 0.1 * std::abs(target));
    // FR-4 loses about 1 dB in today's stub-quarter at 500 MHz; these lines and the bias lines are longer.
    EXPECT_GT(*b.mismatchDb, 0.5);
    EXPECT_LT(*b.mismatchDb, 3.0);
    ASSERT_FALSE(b.input.dcParts.empty());
    EXPECT_EQ(b.input.dcParts.back().kind, "shuntC");
    EXPECT_EQ(b.input.dcParts[b.input.dcParts.size() - 2].kind, "shortStub");

    // A 400 ohm stub is no strip on FR-4.
    rf::TopologyParameters p = rf::LineParameters(s);
    p.Zos = 400;
    rf::Amplifier thin = designed;
    thin.input = DesignPort("single-stub-open", rf::InputTarget(s), p);
    const rf::BuiltAmplifier refused = rf::Build(thin, choices, fr4);
    ASSERT_FALSE(refused.fault);
    EXPECT_FALSE(refused.amplifier);
    EXPECT_FALSE(refused.gtBuiltDb);
    EXPECT_FALSE(refused.mismatchDb);
    EXPECT_FALSE(refused.input.asBuilt);
    EXPECT_FALSE(refused.input.presentedBuilt);
    EXPECT_TRUE(refused.gtDb);
    EXPECT_FALSE(refused.input.elements.empty());
}

// Build never throws: a frequency whose parts leave the doubles is a fault, and nothing else.
TEST(BuiltAmplifier, AFaultFillsNothingIn) {
    const DesignState s = test::MatchAndDesign(test::kDesigns[0]).matched;
    rf::Amplifier amp = Designed(s, "l-lowpass", "l-lowpass");
    amp.input.f0MHz = 1e306;
    rf::BuiltAmplifier b;
    EXPECT_NO_THROW(b = rf::Build(amp, {}, std::nullopt));
    ASSERT_TRUE(b.fault);
    EXPECT_TRUE(b.bom.empty());
    EXPECT_FALSE(b.amplifier || b.gtDb || b.gtBuiltDb);
}

}  // namespace
}  // namespace adatta
