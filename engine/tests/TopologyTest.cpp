// Topologies: the factory, the contract every topology keeps, and stub-quarter, which for the conjugate
// match's targets gives the design record's lines to the bit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

#include "ModelSupport.h"
#include "engine/Constants.h"
#include "engine/RecordAmplifier.h"
#include "engine/Topology.h"

namespace adatta {
namespace {

using rf::Cplx;

// For every design in the test set, match and design the record, then build stub-quarter for each
// port from the matched state's target. The network must carry exactly the record's lines: a
// series quarter-wave transformer of the port's impedance on kva, then a shorted shunt stub of Zos
// on kvs with the port's stub length.
TEST(StubQuarter, StubQuarterGivesTheRecordsLines) {
    // Electrical degrees are length in mm times beta in rad/mm, turned to degrees by this factor;
    // the last check rebuilds the stub's degrees this way.
    const double toDeg = 180.0 / kPi;
    const std::unique_ptr<rf::Topology> topology = rf::MakeTopology(rf::kStubQuarter);
    ASSERT_TRUE(topology);
    for (const test::Design& d : test::kDesigns) {
        SCOPED_TRACE(d.name);
        // The first member is the state right after the match, which gives the targets; the second
        // is the designed record, which gives the expected lines.
        const auto [matched, s] = test::MatchAndDesign(d);
        struct Port {
            rf::PortTarget target;
            double zo, ls;
        };
        // Each port pairs its target with the record's transformer impedance and stub length for
        // that side, so one loop body checks input and output alike.
        for (const Port& port :
             {Port{rf::InputTarget(matched), s.Zoin, s.LsIn}, Port{rf::OutputTarget(matched), s.Zoout, s.LsOut}}) {
            const rf::PortDesign design = topology->Design(port.target, rf::LineParameters(s));
            ASSERT_TRUE(design.realisable) << design.message;
            EXPECT_TRUE(design.alternatives.empty());
            const rf::Network& n = design.network;
            EXPECT_TRUE(test::Same(n.terminationOhm, port.target.terminationOhm));
            EXPECT_TRUE(test::Same(n.f0MHz, s.fMHz));
            ASSERT_EQ(n.elements.size(), 2U);
            // get_if gives null when the element holds the other alternative, and the ASSERT below
            // stops the test before either pointer is used.
            const auto* transformer = std::get_if<rf::SeriesLine>(&n.elements.front());
            const auto* stub = std::get_if<rf::ShuntStub>(&n.elements.back());
            ASSERT_TRUE(transformer && stub);
            // std::get throws if the medium is not ideal, which fails the test instead of reading
            // the wrong alternative.
            const auto& line = std::get<rf::IdealMedium>(transformer->line.medium);
            const auto& stubLine = std::get<rf::IdealMedium>(stub->line.medium);
            EXPECT_TRUE(test::Same(line.z0, port.zo));
            EXPECT_TRUE(test::Same(line.kv, s.kva));
            EXPECT_TRUE(test::Same(transformer->line.lengthMm, s.lambdaQuarter));
            // The transformer angle is compared exactly, unlike the lengths, so it must be stored
            // as 90 and not derived.
            EXPECT_EQ(transformer->line.electricalDeg, 90.0);
            EXPECT_EQ(stub->end, rf::StubEnd::Short);
            EXPECT_TRUE(test::Same(stubLine.z0, s.Zos));
            EXPECT_TRUE(test::Same(stubLine.kv, s.kvs));
            EXPECT_TRUE(test::Same(stub->line.lengthMm, port.ls));
            EXPECT_TRUE(test::Same(stub->line.electricalDeg, port.ls * s.beta * toDeg));
        }
    }
}

// Each design's networks present what the match asked for at f0.
TEST(StubQuarter, StubQuarterPresentsTheConjugateMatch) {
    // The network is not compared by parts here; it is evaluated at f0 and must present the target
    // admittance to within one part in 1e9 of its magnitude.
    const std::unique_ptr<rf::Topology> topology = rf::MakeTopology(rf::kStubQuarter);
    for (const test::Design& d : test::kDesigns) {
        const DesignState s = test::MatchAndDesign(d).matched;
        for (const rf::PortTarget& target : {rf::InputTarget(s), rf::OutputTarget(s)}) {
            const rf::PortDesign design = topology->Design(target, rf::LineParameters(s));
            // An empty result means the network could not be evaluated, and the ASSERT then stops
            // before the dereference.
            const std::optional<Cplx> y = rf::PresentedAdmittance(design.network, s.fMHz);
            ASSERT_TRUE(y) << d.name;
            EXPECT_LT(std::abs(*y - target.admittance), 1e-9 * std::abs(target.admittance))
                << d.name << " " << *y << " " << target.admittance;
        }
    }
}

// Names match exactly: a trailing space or an empty name builds nothing, the first listed name is
// stub-quarter, and every listed name builds a topology that reports that same name.
TEST(Topologies, FactoryKnowsThemByName) {
    const std::unique_ptr<rf::Topology> stubQuarter = rf::MakeTopology("stub-quarter");
    ASSERT_TRUE(stubQuarter);
    EXPECT_EQ(stubQuarter->Name(), "stub-quarter");
    EXPECT_FALSE(rf::MakeTopology("stub-quarter "));
    EXPECT_FALSE(rf::MakeTopology(""));
    ASSERT_FALSE(rf::TopologyNames().empty());
    EXPECT_EQ(rf::TopologyNames().front(), rf::kStubQuarter);
    for (const std::string_view name : rf::TopologyNames()) {
        ASSERT_TRUE(rf::MakeTopology(name)) << name;
        EXPECT_EQ(rf::MakeTopology(name)->Name(), name);
    }
}

// Shared line parameters for the rows below; NoStubImpedance zeroes the first field and
// NoVelocityFactor makes the third negative.
constexpr rf::TopologyParameters kLines{50, 1, 1, 5};

// The topologies that read the lines' parameters, for the rows about them: a topology reads only what it
// needs.
const std::vector<std::string_view> kReadZos{"stub-quarter", "open-stub-quarter", "single-stub-short",
                                             "single-stub-open"};
// Only these two read kva, so the negative velocity-factor row is checked on them alone; a
// topology that ignores it could still design.
const std::vector<std::string_view> kReadKva{"stub-quarter", "open-stub-quarter"};

// What no topology can design gives a message and no elements, whatever the topology.
TEST(Topologies, UnreachableTargetsGiveAMessageAndNoNetwork) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // One unreachable case: a target of admittance, termination and frequency, the line
    // parameters, whether a fault must be reported, and an optional list of the topologies it
    // applies to.
    struct Row {
        const char* name;
        rf::PortTarget target;
        rf::TopologyParameters lines = kLines;
        bool fault = false;
        const std::vector<std::string_view>* only = nullptr;  // the topologies it concerns; none: all
    };
    // By the hand formula Zo = sqrt(R / G), a conductance of 1e-310 gives 1/G past the largest
    // double. That is why TransformerOverflows is the only row that expects a fault.
    const Row rows[] = {
        {"NoConductance", {{0.0, 0.01}, 50, 1000}},
        {"NegativeConductance", {{-0.01, 0.0}, 50, 1000}},
        {"NanConductance", {{nan, 0.0}, 50, 1000}},
        {"InfiniteSusceptance", {{0.01, inf}, 50, 1000}},
        {"NoTermination", {{0.01, 0.0}, 0, 1000}},
        {"NegativeTermination", {{0.01, 0.0}, -50, 1000}},
        {"NoFrequency", {{0.01, 0.0}, 50, 0}},
        {"NanFrequency", {{0.01, 0.0}, 50, nan}},
        {"NoStubImpedance", {{0.01, 0.0}, 50, 1000}, {0, 1, 1, 5}, false, &kReadZos},
        {"NoVelocityFactor", {{0.01, 0.0}, 50, 1000}, {50, 1, -1, 5}, false, &kReadKva},
        {"TransformerOverflows", {{1e-310, 0.0}, 50, 1000}, kLines, true},
    };
    // Every registered topology meets every row, so a topology added to the list is held to this
    // contract without editing the test.
    for (const std::string_view name : rf::TopologyNames()) {
        const std::unique_ptr<rf::Topology> topology = rf::MakeTopology(name);
        for (const Row& row : rows) {
            // A row with a list is skipped for any topology not named in it.
            if (row.only != nullptr && std::find(row.only->begin(), row.only->end(), name) == row.only->end()) {
                continue;
            }
            SCOPED_TRACE(std::string(name) + " " + row.name);
            const rf::PortDesign design = topology->Design(row.target, row.lines);
            EXPECT_FALSE(design.realisable);
            EXPECT_FALSE(design.message.empty());
            EXPECT_TRUE(design.network.elements.empty());
            EXPECT_TRUE(design.alternatives.empty());
            // A fault must be present exactly for the rows that expect one and absent for every
            // other refusal.
            EXPECT_EQ(design.fault.has_value(), row.fault);
        }
    }
}

// By hand, on 50 ohm, kv 1, at 1000 MHz (lambda 300 mm, beta = pi/150 rad/mm):
//   RE 50 to G 1/200: Zo = sqrt(50 * 200) = 100 ohm, 75 mm
//   B = +0.01: tan(beta Ls) = -1/(0.01 * 50) = -2, Ls = 150 (1 - atan(2)/pi) = 97.137543 mm
//   B = 0: the stub is a quarter wave, 75 mm, 90 degrees
TEST(StubQuarter, HandDesignsPresentTheirTargets) {
    // Each row gives the transformer impedance, stub length and stub degrees worked by hand.
    // Capacitive: 97.137543 mm times 1.2 degrees per mm is 116.565 degrees. Inductive: 150 -
    // 97.137543 = 52.862 mm, which is 63.435 degrees. LowTermination: sqrt(12.5 * 50) = 25 ohm, a
    // quarter of 100.
    const std::unique_ptr<rf::Topology> topology = rf::MakeTopology(rf::kStubQuarter);
    struct Row {
        const char* name;
        rf::PortTarget target;
        double zo, ls, stubDeg;
    };
    const Row rows[] = {
        {"Capacitive", {{0.005, 0.01}, 50, 1000}, 100, 97.13754264756498, 116.56505117707799},
        {"NoSusceptance", {{0.005, 0.0}, 50, 1000}, 100, 75, 90},
        {"Inductive", {{0.005, -0.01}, 50, 1000}, 100, 150 - 97.13754264756498, 63.43494882292201},
        {"LowTermination", {{0.02, 0.0}, 12.5, 1000}, 0.25 * 100, 75, 90},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // kLines supplies kv 1, so at 1000 MHz every transformer comes out 75 mm long, as checked
        // below.
        const rf::PortDesign design = topology->Design(row.target, kLines);
        ASSERT_TRUE(design.realisable) << design.message;
        // at() throws when the network has fewer than two elements, which fails the row instead of
        // reading past the end.
        const auto& transformer = std::get<rf::SeriesLine>(design.network.elements.at(0)).line;
        const auto& stub = std::get<rf::ShuntStub>(design.network.elements.at(1));
        EXPECT_NEAR(std::get<rf::IdealMedium>(transformer.medium).z0, row.zo, 1e-12);
        EXPECT_NEAR(transformer.lengthMm, 75, 1e-12);
        EXPECT_NEAR(stub.line.lengthMm, row.ls, 1e-11);
        EXPECT_NEAR(stub.line.electricalDeg, row.stubDeg, 1e-11);
        const std::optional<Cplx> y = rf::PresentedAdmittance(design.network, 1000);
        ASSERT_TRUE(y);
        EXPECT_LT(std::abs(*y - row.target.admittance), 1e-9 * std::abs(row.target.admittance));
    }
}

}  // namespace
}  // namespace adatta
