#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <complex>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "engine/Constants.h"
#include "engine/NetworkDesign.h"
#include "engine/tests/support/DesignedRecord.h"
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

DesignState Designed(std::array<double, 8> magDeg, double fMHz, std::complex<double> yf) {
    DesignState s;
    for (std::size_t k = 0; k < 4; ++k) {
        s.Smag[k] = magDeg[2 * k];
        s.Sphase[k] = magDeg[2 * k + 1] * kPi / 180;
    }
    s.RE = 50;
    s.RL = 75;
    s.Ro = 50;
    s.fMHz = fMHz;
    s.Yf = {yf.real(), yf.imag()};
    return test::Designed(s, 60, 0.547, 0.6);
}

// ngspice, given the exported amplifier, sees at f0 what the verification computed: the lines, the
// stubs, the transistor's four admittances and the feedback all go into Zitot.
TEST(SpiceNetlist, InputImpedanceAtF0IsZitot) {
    // S11, S12, S21, S22 as magnitude and degrees.
    constexpr std::array<double, 8> kInitial{0.06, -146.3, 0.06, 70.7, 6.02, 84, 0.57, -19.2};
    constexpr std::array<double, 8> kTest{0.14, -142.2, 0.07, 76.3, 4.55, 78.0, 0.66, -31.0};
    const double rf = 5000;
    const double w = 2 * kPi * 1000e6;
    const double lf = 20e-9;
    struct Case {
        const char* name;
        std::array<double, 8> s;
        double fMHz;
        std::complex<double> yf;
        SpiceFeedback feedback;
    };
    const Case cases[] = {
        {"no feedback", kInitial, 500, 0.0, {}},
        {"resistor", kTest, 1000, 1 / rf, {.rOhm = rf}},
        {"resistor and inductor", kTest, 1000, 1.0 / std::complex<double>(rf, w * lf), {.rOhm = rf, .lHenry = lf}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DesignState s = Designed(c.s, c.fMHz, c.yf);
        const std::string netlist = WriteSpiceNetlist(s, c.feedback);
        const std::complex<double> z = AtF0(RunNgspice(netlist, "adatta_io_zitot"), s.fMHz * 1e6);
        const std::complex<double> zitot(s.Zitot.re, s.Zitot.im);
        EXPECT_LT(std::abs(z - zitot) / std::abs(zitot), 1e-6) << z << " vs " << zitot << "\n" << netlist;
    }
}

TEST(SpiceNetlist, FeedbackFromTheRecord) {
    DesignState s;
    EXPECT_EQ(FeedbackFromRecord(s).rOhm, 0.0);
    s.Yf = {0.0002, 0};
    EXPECT_DOUBLE_EQ(FeedbackFromRecord(s).rOhm, 5000);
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
    const std::map<double, std::complex<double>> zin = RunNgspice(WriteSpiceNetlist(s, {}), "adatta_io_qw");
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
    const std::string netlist = WriteSpiceNetlist(s, {.rOhm = 1234.56789012345});
    EXPECT_NE(netlist.find("RE gen in 50.1234567890123"), std::string::npos) << netlist;
    EXPECT_NE(netlist.find("Rf b c 1234.56789012345"), std::string::npos) << netlist;
}

}  // namespace
}  // namespace adatta::io
