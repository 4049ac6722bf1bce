#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/BoardNetwork.h"
#include "engine/Microstrip.h"
#include "engine/RecordAmplifier.h"

namespace adatta::microstrip {
namespace {

bool Has(const rf::StripOfLine& line, Warning w) { return std::ranges::find(line.warnings, w) != line.warnings.end(); }

// Published widths and permittivities: Pozar's example, the mcalc value used by a peer's tests, and the
// FR-4 rule of thumb with a separate hand implementation.
TEST(MicrostripCheckValues, PublishedLinesAgree) {
    // Pozar Ex. 3.7: er 2.20, h 1.27 mm, 50 ohm -> W/h 3.081, eps_eff 1.87.
    const Board pozar{.er = 2.2, .hMm = 1.27, .tUm = 0.0};
    EXPECT_NEAR(ClosedFormWidth(pozar, 50.0) / 1.27, 3.081, 0.001);
    const Static p = AnalyzeStatic(pozar, 3.913);
    EXPECT_NEAR(p.z0, 50.02, 0.01);
    EXPECT_NEAR(p.epsEff, 1.87, 0.02);

    // W 3.00 mm on h 1.55 mm, t 35 um, er 4.413: Z0 49.142 ohm and eps_eff 3.324 at 1 GHz (1 %).
    const Board mcalc{.er = 4.413, .hMm = 1.55, .tUm = 35.0};
    const Analysis m = Analyze(mcalc, 3.0, 1e9);
    EXPECT_NEAR(m.z0, 49.142, 0.01 * 49.142);
    EXPECT_NEAR(m.epsEff, 3.324, 0.01 * 3.324);
    EXPECT_NEAR(m.z0, 49.153, 0.001);
    EXPECT_NEAR(m.epsEffStatic, 3.318, 0.001);
    EXPECT_NEAR(m.epsEff, 3.334, 0.001);
    EXPECT_NEAR(Analyze(mcalc, 3.0, 10e9).epsEff, 3.617, 0.001);
}

TEST(MicrostripCheckValues, SynthesisOnFr4) {
    struct Case {
        const char* name;
        double tUm, z0, wMm, epsEff;
    };
    const Case cases[] = {
        {"thin 50 ohm", 0.0, 50.0, 3.062, 3.331},
        {"35 um 50 ohm", 35.0, 50.0, 3.017, 3.302},
        {"35 um 70.71 ohm", 35.0, 70.71, 1.570, 3.128},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Board fr4{.tUm = c.tUm};
        const std::optional<double> w = SynthesizeWidth(fr4, c.z0);
        ASSERT_TRUE(w.has_value());
        EXPECT_NEAR(*w, c.wMm, 0.001);
        const Static st = AnalyzeStatic(fr4, *w);
        EXPECT_NEAR(st.z0, c.z0, 1e-6);
        EXPECT_NEAR(st.epsEff, c.epsEff, 0.001);
    }
}

// Widths on FR-4 with 35 um copper from a separate hand implementation of the formulas (Hammerstad-Jensen
// with the thickness correction, solved by bisection to the last digit; the thin-strip closed form),
// pinned tightly enough that a changed digit in any of their constants or exponents shows.
TEST(MicrostripCheckValues, WidthsToTheLastDigits) {
    struct Case {
        const char* name;
        double z0;
        double wMm;
        bool closedForm;
    };
    const Case cases[] = {
        {"synthesis 25 ohm", 25.0, 8.326993519857371, false},
        {"synthesis 50 ohm", 50.0, 3.016860382745303, false},
        {"synthesis 100 ohm", 100.0, 0.6607833672861796, false},
        {"closed form 25 ohm, wide branch", 25.0, 8.371306325176272, true},
        {"closed form 50 ohm, narrow branch", 50.0, 3.0589749829276442, true},
    };
    for (const Case& c : cases) {
        const double w = c.closedForm ? ClosedFormWidth(Board{}, c.z0) : SynthesizeWidth(Board{}, c.z0).value_or(0);
        EXPECT_NEAR(w, c.wMm, 1e-9 * c.wMm) << c.name;
    }
}

// Hand values for 50 ohm on FR-4 at 1 GHz: Rs = sqrt(pi f mu0 / sigma) = 8.2502 mohm, so
// ac = Rs / (50 * 3.017 mm) = 0.05469 Np/m; ad with eps_eff 3.302 gives 0.3436 Np/m.
TEST(MicrostripLoss, ConductorAndDielectric) {
    const Analysis a = Analyze(Board{}, 3.017, 1e9);
    EXPECT_NEAR(a.alphaC, 0.05469, 0.0005 * 0.05469 + 1e-6);
    EXPECT_NEAR(a.alphaD, 0.3436, 0.01 * 0.3436);
}

TEST(MicrostripSynthesis, ImpedancesTheBoardCannotGive) {
    const Board fr4;
    EXPECT_FALSE(SynthesizeWidth(fr4, 2000.0).has_value());
    EXPECT_FALSE(SynthesizeWidth(fr4, 0.5).has_value());
    EXPECT_FALSE(SynthesizeWidth(fr4, std::nan("")).has_value());
    // The range's own ends are still lines.
    const double zNarrow = AnalyzeStatic(fr4, 0.01 * 1.6).z0;
    const double zWide = AnalyzeStatic(fr4, 100 * 1.6).z0;
    EXPECT_NEAR(*SynthesizeWidth(fr4, zNarrow), 0.016, 1e-9);
    EXPECT_NEAR(*SynthesizeWidth(fr4, zWide), 160.0, 1e-6);
}

// A design at 1 GHz: stubs of 50 ohm (45 and 135 degrees), a 70.71 ohm transformer and one of 2 kohm.
class RealizedDesign : public testing::Test {
protected:
    void SetUp() override {
        d.fMHz = 1000;
        d.Zos = 50;
        d.Zoin = 70.71;
        d.Zoout = 2000;
        d.kvs = 0.55;
        d.beta = d.fMHz * 3.14159265358979 / (d.kvs * 150000);
        d.LsIn = 3.14159265358979 / 4 / d.beta;
        d.LsOut = 3 * 3.14159265358979 / 4 / d.beta;
    }
    DesignState d;
};

// The design's lines on the board, as the windows list them: stubIn, stubOut, transformerIn,
// transformerOut.
std::vector<rf::StripOfLine> RealizeDesign(const DesignState& d, const Board& board) {
    const rf::AmplifierOnBoard realised = rf::RealiseAmplifier(rf::HeldAmplifier(d), board);
    EXPECT_FALSE(realised.fault);
    std::vector<rf::StripOfLine> lines;
    for (const rf::AmplifierLine& line : realised.lines) {
        lines.push_back(line.strip);
    }
    EXPECT_EQ(lines.size(), 4U);
    lines.resize(4);
    return lines;
}

TEST_F(RealizedDesign, LinesOnTheDefaultBoard) {
    const std::vector<rf::StripOfLine> lines = RealizeDesign(d, Board{});
    const rf::StripOfLine& stubIn = lines[0];
    const rf::StripOfLine& stubOut = lines[1];
    const rf::StripOfLine& trIn = lines[2];
    const rf::StripOfLine& trOut = lines[3];

    const rf::AmplifierOnBoard realised = rf::RealiseAmplifier(rf::HeldAmplifier(d), Board{});
    EXPECT_EQ(rf::LineKey(realised.lines[0].place), "stubIn");
    EXPECT_NEAR(stubIn.wMm, 3.017, 0.001);
    EXPECT_NEAR(stubIn.electricalDeg, 45.0, 1e-9);
    EXPECT_NEAR(stubOut.electricalDeg, 135.0, 1e-9);
    EXPECT_DOUBLE_EQ(stubIn.kv, 1 / std::sqrt(stubIn.epsEff));
    EXPECT_NEAR(stubIn.lengthMm, stubIn.lambdaGMm / 8, 1e-9);
    EXPECT_NEAR(stubOut.lengthMm, 3 * stubIn.lambdaGMm / 8, 1e-9);
    // lambda_g = c / (f sqrt(eps_eff)) with eps_eff a little above the static 3.302.
    EXPECT_NEAR(stubIn.lambdaGMm, 299.792458 / std::sqrt(stubIn.epsEff), 1e-9);
    EXPECT_GT(stubIn.epsEff, 3.302);
    EXPECT_LT(stubIn.epsEff, 3.33);
    // (0.3436 + 0.0547) Np/m over lambda_g / 8, in dB.
    EXPECT_NEAR(stubIn.lossDb, 0.3983 * 8.686 * stubIn.lengthMm / 1000, 0.01 * stubIn.lossDb);
    EXPECT_TRUE(stubIn.warnings.empty());

    EXPECT_NEAR(trIn.wMm, 1.570, 0.001);
    // 42.4 mm with the static 3.128; dispersion at 1 GHz shortens it a little.
    EXPECT_NEAR(trIn.lengthMm, 42.4, 0.15);
    EXPECT_LT(trIn.lengthMm, 299.792458 / 4 / std::sqrt(3.128));

    EXPECT_FALSE(trOut.realisable);
    ASSERT_EQ(trOut.warnings.size(), 1U);
    EXPECT_EQ(trOut.warnings[0], Warning::Unrealisable);
}

TEST_F(RealizedDesign, WarningsKeepTheNumbers) {
    // 200 ohm needs a track of a few hundredths of a mm; 5 ohm a track wider than lambda_g / 4.
    d.Zoin = 200;
    d.Zoout = 5;
    const std::vector<rf::StripOfLine> lines = RealizeDesign(d, Board{});
    const rf::StripOfLine& thin = lines[2];
    const rf::StripOfLine& wide = lines[3];
    ASSERT_TRUE(thin.realisable);
    EXPECT_LT(thin.wMm, 0.1);
    EXPECT_TRUE(Has(thin, Warning::TooThin));
    EXPECT_TRUE(Has(thin, Warning::DispersionValidity));
    EXPECT_FALSE(Has(thin, Warning::TooWide));
    EXPECT_GT(thin.lengthMm, 0);
    ASSERT_TRUE(wide.realisable);
    EXPECT_TRUE(Has(wide, Warning::TooWide));
    EXPECT_FALSE(Has(wide, Warning::TooThin));
    // A board thick against the wavelength leaves the dispersion formulas' range.
    d.fMHz = 30000;
    d.Zoin = 50;
    const std::vector<rf::StripOfLine> high = RealizeDesign(d, Board{});
    EXPECT_TRUE(Has(high[2], Warning::DispersionValidity));
    for (const Warning w : {Warning::Unrealisable, Warning::StaticValidity, Warning::DispersionValidity,
                            Warning::TooThin, Warning::TooWide}) {
        EXPECT_FALSE(WarningText(w).empty());
    }
}

}  // namespace
}  // namespace adatta::microstrip
