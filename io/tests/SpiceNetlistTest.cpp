#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <complex>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>

#include "engine/BuiltAmplifier.h"
#include "engine/Constants.h"
#include "engine/Feedback.h"
#include "engine/NetworkDesign.h"
#include "engine/RecordAmplifier.h"
#include "engine/Scattering.h"
#include "engine/Topology.h"
#include "engine/tests/support/DesignedRecord.h"
#include "engine/tests/support/InEnglish.h"
#include "io/SpiceNetlist.h"

namespace adatta::io {
namespace {

// Zin at each frequency of the sweep, as ngspice prints it in the control block's table.
std::map<double, std::complex<double>> RunNgspice(const std::string& netlist, const std::string& name) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() / (name + ".cir");
    std::ofstream(file) << netlist;
    // With a control block ngspice exits with 1 even when it worked: only the output counts.
    FILE* pipe = popen((std::string(ADATTA_NGSPICE) + " -b '" + file.string() + "' 2>/dev/null").c_str(), "r");
    std::string output;
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe) != nullptr) {
        output += buffer.data();
    }
    pclose(pipe);
    std::filesystem::remove(file);

    std::map<double, std::complex<double>> zin;
    std::istringstream lines(output);
    std::string line;
    bool inTable = false;
    while (std::getline(lines, line)) {
        // Each table starts with a heading row; the batch run's .print table follows the control block's.
        if (line.rfind("Index", 0) == 0) {
            inTable = line.find("zin_re") != std::string::npos;
            continue;
        }
        std::istringstream fields(line);
        int index = 0;
        double f = 0;
        double re = 0;
        double im = 0;
        if (inTable && (fields >> index >> f >> re >> im)) {
            zin[f] = {re, im};
        }
    }
    EXPECT_EQ(zin.size(), std::size_t(kSweepPoints)) << output;
    return zin;
}

std::complex<double> AtF0(const std::map<double, std::complex<double>>& zin, double f0) {
    const auto it = zin.find(f0);
    return it == zin.end() ? std::complex<double>(NAN, NAN) : it->second;
}

// The feedback element: Rf in kohm, with Lf in uH or Cf in pF.
struct Element {
    Feedback kind = Feedback::None;
    double rf = 0;
    double lf = 0;
    double cf = 0;
};

// S11, S12, S21, S22 as magnitude and degrees.
DesignState Designed(std::array<double, 8> magDeg, double fMHz, const Element& element, double re, double rl) {
    DesignState s;
    for (std::size_t k = 0; k < 4; ++k) {
        s.Smag[k] = magDeg[2 * k];
        s.Sphase[k] = magDeg[2 * k + 1] * kPi / 180;
    }
    s.RE = re;
    s.RL = rl;
    s.Ro = 50;
    s.fMHz = fMHz;
    s.feedback = element.kind;
    s.Rf = element.rf;
    s.Lf = element.lf;
    s.Cf = element.cf;
    ComputeFeedbackAdmittance(s);
    return test::Designed(s, 60, 0.547, 0.6);
}

// ngspice, given the exported amplifier, sees at f0 what the verification computed: the lines, the
// stubs, the transistor's four admittances and the feedback element as it is built all go into Zitot.
TEST(SpiceNetlist, InputImpedanceAtF0IsZitot) {
    constexpr std::array<double, 8> kInitial{0.06, -146.3, 0.06, 70.7, 6.02, 84, 0.57, -19.2};
    constexpr std::array<double, 8> kTest{0.14, -142.2, 0.07, 76.3, 4.55, 78.0, 0.66, -31.0};
    // NXP BFU520 at 900 MHz, 5 V 10 mA (the file's row).
    constexpr std::array<double, 8> kBfu520{0.47167, -150.99, 0.054162, 48.26, 8.3211, 93.02, 0.42251, -54.47};
    // Both ports inductive: Y11 and Y22 have negative susceptance.
    constexpr std::array<double, 8> kInductive{0.3, 40, 0.05, 60, 3, 60, 0.5, 30};
    struct Case {
        const char* name;
        std::array<double, 8> s;
        double fMHz;
        Element element;
        double re = 50;
        double rl = 75;
    };
    const Case cases[] = {
        {"no feedback", kInitial, 500, {}},
        {"resistor", kTest, 1000, {Feedback::Rf, 5}},
        {"resistor and inductor", kTest, 1000, {Feedback::RfLf, 5, 0.02}},
        {"resistor and capacitor", kInitial, 500, {Feedback::RfCf, 0.5, 0, 1}},
        {"BFU520 with resistor and inductor", kBfu520, 900, {Feedback::RfLf, 0.5, 0.02}, 25, 100},
        {"inductive ports", kInductive, 1000, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DesignState s = Designed(c.s, c.fMHz, c.element, c.re, c.rl);
        const std::string netlist = WriteSpiceNetlist(s, rf::HeldAmplifier(s));
        const std::complex<double> z = AtF0(RunNgspice(netlist, "adatta_io_zitot"), s.fMHz * 1e6);
        const std::complex<double> zitot(s.Zitot.re, s.Zitot.im);
        EXPECT_LT(std::abs(z - zitot) / std::abs(zitot), 1e-6) << z << " vs " << zitot << "\n" << netlist;
    }
    const DesignState inductive = Designed(kInductive, 1000, {}, 50, 75);
    EXPECT_TRUE(inductive.Y11.im < 0 && inductive.Y22.im < 0);
}

TEST(SpiceNetlist, FeedbackFromTheRecord) {
    DesignState s;
    s.fMHz = 1000;
    s.kva = s.kvs = 1;
    EXPECT_EQ(WriteSpiceNetlist(s, rf::HeldAmplifier(s)).find("reazione"), std::string::npos);
    s.feedback = Feedback::Rf;
    s.Rf = 5;
    EXPECT_NE(WriteSpiceNetlist(s, rf::HeldAmplifier(s)).find("Rf b c 5000\n"), std::string::npos);
    // A series element is written as it is built, not as 1/Gf of its admittance at f0.
    s.feedback = Feedback::RfCf;
    s.Rf = 0.5;
    s.Cf = 1;
    const std::string withCf = WriteSpiceNetlist(s, rf::HeldAmplifier(s));
    EXPECT_NE(withCf.find("Rf b f1 500\nCf f1 c 1e-12\n"), std::string::npos) << withCf;
}

// Every kind of element: a series part, a series line, an open, a shorted and a part-ended stub, shunt parts,
// and a feedback of two parts, around a transistor of the record's Y.
struct EveryElement {
    DesignState s;
    rf::Amplifier amp;
};

EveryElement EveryElementAmplifier() {
    DesignState s;
    s.fMHz = 1000;
    s.Ro = 50;
    s.Y11 = {0.01, 0.004};
    s.Y12 = {-1e-4, 2e-5};
    s.Y21 = {0.05, -0.02};
    s.Y22 = {0.002, 0.001};
    const std::optional<rf::TwoPort> t =
        rf::SByCayley({{s.Y11.re, s.Y11.im}, {s.Y12.re, s.Y12.im}, {s.Y21.re, s.Y21.im}, {s.Y22.re, s.Y22.im}}, s.Ro);
    EXPECT_TRUE(t);
    const auto part = [](rf::PartKind kind, double value, std::optional<double> q = std::nullopt) {
        return rf::Part{kind, value, q, 800.0, rf::Role::Match};
    };
    const auto line = [](double z0, double lengthMm) {
        return rf::LineSection{rf::IdealMedium{z0, 0.7}, lengthMm, 0.0, rf::Role::Match};
    };
    const rf::Amplifier amp{
        {50,
         1000,
         {rf::SeriesParts{{part(rf::PartKind::Capacitor, 3e-12, 40.0)}}, rf::SeriesLine{line(60, 30)},
          rf::ShuntStub{line(40, 12), rf::StubEnd::Open, {}},
          rf::ShuntParts{{part(rf::PartKind::Inductor, 20e-9, 60.0), part(rf::PartKind::Resistor, 10)}}}},
        rf::Transistor::Held(t.value_or(rf::TwoPort{})),
        rf::FeedbackBranch({part(rf::PartKind::Resistor, 1500), part(rf::PartKind::Inductor, 10e-9)}),
        {75,
         1000,
         {rf::SeriesLine{line(70, 25)}, rf::SeriesLine{line(45, 40)},
          rf::ShuntStub{line(50, 20), rf::StubEnd::Short, {}},
          rf::ShuntStub{line(50, 8), rf::StubEnd::Parts, {part(rf::PartKind::Capacitor, 1e-12)}}}}};
    return {s, amp};
}

// Every kind of element as ngspice reads it: a series capacitor with its Q, lines, open, shorted and
// part-ended stubs and shunt parts, around a transistor of the record's Y with a resistor and an
// inductor between its ports. ngspice's Zin at f0 is the model's, RE (1 + S11) / (1 - S11).
TEST(SpiceNetlist, EveryElementAsTheModelHasIt) {
    const auto [s, amp] = EveryElementAmplifier();
    const std::optional<rf::TwoPort> model = rf::Evaluate(amp, s.fMHz);
    ASSERT_TRUE(model);
    const std::complex<double> want = 50.0 * (1.0 + model->s11) / (1.0 - model->s11);
    const std::string netlist = WriteSpiceNetlist(s, amp);
    const std::complex<double> z = AtF0(RunNgspice(netlist, "adatta_io_elements"), s.fMHz * 1e6);
    EXPECT_LT(std::abs(z - want) / std::abs(want), 1e-6) << z << " vs " << want << "\n" << netlist;
}

// In English the comments read in English and the cards are the very same: ngspice reads one netlist whatever
// the language it was written in.
TEST(SpiceNetlist, CommentsFollowTheLanguageAndCardsDoNot) {
    const auto [s, amp] = EveryElementAmplifier();
    const std::string italian = WriteSpiceNetlist(s, amp);
    std::string english;
    {
        const test::InEnglish inEnglish;
        english = WriteSpiceNetlist(s, amp);
        EXPECT_TRUE(catalogue::Untranslated().empty()) << catalogue::Untranslated().front();
    }
    EXPECT_NE(english, italian);
    std::istringstream it(italian);
    std::istringstream en(english);
    std::string itLine;
    std::string enLine;
    while (std::getline(it, itLine)) {
        ASSERT_TRUE(std::getline(en, enLine));
        if (itLine.starts_with("* ")) {
            EXPECT_EQ(test::ItalianWordIn(enLine), "") << enLine;
            EXPECT_EQ(enLine.find(" e' "), std::string::npos) << enLine;
        } else {
            EXPECT_EQ(enLine, itLine);
        }
    }
    EXPECT_FALSE(std::getline(en, enLine));
    EXPECT_NE(english.find("* input network: series parts and transformer and open stub and parts to ground"),
              std::string::npos)
        << english;
}

// The amplifier as built, every part written: bought values with their Q as series resistors, DC blocks,
// bypasses, chokes, and lines on a lossy board. ngspice's Zin at f0 is the built cascade's.
TEST(SpiceNetlist, TheBuiltAmplifierAsItsCascadeHasIt) {
    constexpr std::array<double, 8> kInitial{0.06, -146.3, 0.06, 70.7, 6.02, 84, 0.57, -19.2};
    const DesignState s = Designed(kInitial, 500, {Feedback::Rf, 5}, 50, 75);
    struct Case {
        const char* name;
        const char* input;
        const char* output;
        std::optional<microstrip::Board> board;
    };
    const Case cases[] = {
        {"lumped", "l-lowpass", "pi", std::nullopt},
        {"stubs on FR4", "stub-quarter", "single-stub-open", microstrip::Board{}},
        {"tee and open stub on a low-loss board", "tee", "open-stub-quarter",
         microstrip::Board{3.66, 0.508, 35, 0.004}},
    };
    rf::TopologyParameters p = rf::LineParameters(s);
    p.loadedQ = 4;
    rf::PartChoices parts;
    parts.series = rf::PartSeries::E24;
    parts.qL = 40;
    parts.qC = 200;
    parts.lineKv = s.kvs;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const rf::PortDesign in = rf::MakeTopology(c.input)->Design(rf::InputTarget(s), p);
        const rf::PortDesign out = rf::MakeTopology(c.output)->Design(rf::OutputTarget(s), p);
        ASSERT_TRUE(in.realisable && out.realisable);
        const rf::Amplifier designed{in.network, rf::Transistor::Held(rf::TypedS(s)),
                                     rf::FeedbackBranch::Held(rf::FeedbackParts(s), {s.Yf.re, s.Yf.im}), out.network};
        const rf::BuiltAmplifier built = rf::Build(designed, parts, c.board);
        ASSERT_TRUE(built.amplifier);
        const std::optional<rf::TwoPort> model = rf::Evaluate(*built.amplifier, s.fMHz);
        ASSERT_TRUE(model);
        const std::complex<double> want = s.RE * (1.0 + model->s11) / (1.0 - model->s11);
        const std::string netlist = WriteSpiceNetlist(s, *built.amplifier);
        const std::complex<double> z = AtF0(RunNgspice(netlist, "adatta_io_built"), s.fMHz * 1e6);
        EXPECT_LT(std::abs(z - want) / std::abs(want), 1e-6) << z << " vs " << want << "\n" << netlist;
    }
}

// A transistor that is only 100 ohm at each port, matched to 50 ohm: quarter-wave stubs and a
// 70.71 ohm transformer. At f0/2 both lines are lambda/8; by hand, the stub adds -j/50 S to the port's
// 0.01 S and the transformer turns 20 + j40 ohm into 148.904 + j157.937 ohm.
TEST(SpiceNetlist, QuarterWaveTransformerOffFrequency) {
    DesignState s;
    s.RE = 50;
    s.RL = 50;
    s.fMHz = 1000;
    s.Y11 = {0.01, 0};
    s.Y22 = {0.01, 0};
    s.Yin = s.Y11;
    s.Yo = s.Y22;
    s.PoPi = 1;
    s.Zos = 50;
    s.kvs = 1;
    s.kva = 0.5;
    DesignMatchingNetworks(s);
    ASSERT_NEAR(s.Zoin, 70.7107, 1e-4);
    const std::map<double, std::complex<double>> zin =
        RunNgspice(WriteSpiceNetlist(s, rf::HeldAmplifier(s)), "adatta_io_qw");
    const std::complex<double> atF0 = AtF0(zin, 1e9);
    EXPECT_NEAR(atF0.real(), 50, 1e-6);
    EXPECT_NEAR(atF0.imag(), 0, 1e-6);
    ASSERT_FALSE(zin.empty());
    EXPECT_DOUBLE_EQ(zin.begin()->first, 0.5e9);
    EXPECT_NEAR(zin.begin()->second.real(), 148.904168, 1e-5);
    EXPECT_NEAR(zin.begin()->second.imag(), 157.936720, 1e-5);
}

TEST(SpiceNetlist, ValuesKeepFifteenDigits) {
    DesignState s;
    s.RE = 50.123456789012345;
    s.fMHz = 1000;
    s.kva = s.kvs = 1;
    s.Zoin = s.Zos = s.Zoout = 1;
    rf::Amplifier amp = rf::HeldAmplifier(s);
    amp.feedback =
        rf::FeedbackBranch({{rf::PartKind::Resistor, 1234.56789012345, std::nullopt, 0.0, rf::Role::Feedback}});
    const std::string netlist = WriteSpiceNetlist(s, amp);
    EXPECT_NE(netlist.find("RE gen in 50.1234567890123"), std::string::npos) << netlist;
    EXPECT_NE(netlist.find("Rf b c 1234.56789012345"), std::string::npos) << netlist;
}

}  // namespace
}  // namespace adatta::io
