/*
 * Tests when the designed amplifier becomes available and how its response is reported and
 * exported. DesignedAmplifier exists only after a design that follows the latest match, and a
 * refused design withdraws it. The response board defaults to FR-4 until the document is given
 * one. OnBoard converts the ideal lines to microstrip, or refuses with a reason. Touchstone data
 * with unequal port references is moved to 50 ohm before band stability and noise are computed.
 * The CSV writer's header, empty fields and exact numbers are checked directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "commands/ResponseCommand.h"
#include "commands/tests/CommandsFixture.h"
#include "engine/RecordAmplifier.h"

namespace adatta::testing {
namespace {

using ResponseCommandTest = CommandsTest;

// The response follows the design: a new match alone withdraws it until the next design.
TEST_F(ResponseCommandTest, AmplifierExistsOnlyAfterACompletedDesign) {
    // Nothing is designed in a fresh document, so no amplifier.
    EXPECT_FALSE(DesignedAmplifier(m_document));
    Match();
    EXPECT_FALSE(DesignedAmplifier(m_document));
    Design();
    const std::optional<rf::Amplifier> amp = DesignedAmplifier(m_document);
    ASSERT_TRUE(amp);
    // Without a Touchstone file, the transistor's S come from the fields and are held constant
    // across frequency.
    EXPECT_TRUE(amp->transistor.HeldConstant());
    EXPECT_EQ(amp->input.f0MHz, 500);
    // A new match alone is enough to withdraw the amplifier, even though the old design is still
    // there.
    Match();
    EXPECT_FALSE(DesignedAmplifier(m_document));
    Design();
    EXPECT_TRUE(DesignedAmplifier(m_document));
    // Setting an unreadable text in a field of the results view makes the next design press
    // refuse. A refused press leaves no amplifier either.
    Results().SetFieldText("Text13", "x");
    Design();
    EXPECT_FALSE(DesignedAmplifier(m_document)) << "a refused design press";
}

// The board is the microstrip window's once read there, the default FR-4 board before.
TEST_F(ResponseCommandTest, MicrostripLinesOnTheSessionsBoard) {
    // With no board given, the default board is er 4.4, h 1.6 mm, t 35 um, tand 0.02.
    EXPECT_EQ(ResponseBoard(m_document), (microstrip::Board{.er = 4.4, .hMm = 1.6, .tUm = 35, .tand = 0.02}));
    const microstrip::Board rogers{.er = 3.55, .hMm = 0.508, .tUm = 17, .tand = 0.0027};
    m_document.UseBoard(rogers);
    EXPECT_EQ(ResponseBoard(m_document), rogers);
    EXPECT_EQ(BoardSummary(rogers), "Microstriscia su er 3.55, h 0.508 mm, t 17 um, tand 0.0027");

    Match();
    Design();
    // The first input element is a line, and on the board it becomes microstrip on exactly that
    // board, with a positive width found for its impedance.
    const BoardAmplifier on = adatta::OnBoard(*DesignedAmplifier(m_document), rogers);
    ASSERT_TRUE(on.amplifier) << on.message;
    const rf::LineSection* transformerIn = rf::LineOf(on.amplifier->input.elements.front());
    ASSERT_TRUE(transformerIn);
    const auto* strip = std::get_if<rf::MicrostripMedium>(&transformerIn->medium);
    ASSERT_TRUE(strip);
    EXPECT_EQ(strip->board, rogers);
    EXPECT_GT(strip->wMm, 0);
    const response::Sweep sweep = response::RunSweep(*on.amplifier, {400, 500, 600});
    EXPECT_EQ(LinesSummary(sweep), BoardSummary(rogers));
    // The CSV starts with the held-constant note, then the board line, then the column header.
    // LinesSummary gives "Linee ideali" for the same amplifier left unconverted.
    EXPECT_EQ(ResponseCsv(sweep).rfind("# S del transistor costanti\n# " + BoardSummary(rogers) + "\nf_MHz,", 0), 0U);
    EXPECT_NE(ResponseTouchstone(sweep, "2026-01-01").find(BoardSummary(rogers)), std::string::npos);
    EXPECT_EQ(LinesSummary(response::RunSweep(*DesignedAmplifier(m_document), {500})), "Linee ideali");

    // A line the board cannot make leaves no curve, only the reason.
    DesignState impossible = m_document.Record();
    // A 2000 ohm output transformer cannot be made on this board. The refusal names the line and
    // writes Z0 in the d.ddE±xx form.
    impossible.Zoout = 2000;
    const BoardAmplifier none = adatta::OnBoard(rf::HeldAmplifier(impossible), rogers);
    EXPECT_FALSE(none.amplifier);
    EXPECT_EQ(none.message,
              "Risposta in microstriscia non disponibile: la linea \"Trasformatore d'uscita\" "
              "(Z0 = 2.00E+03 ohm) non si può realizzare su questa scheda.");
}

// Ports referenced to 25 and 100 ohm: the band and the noise are those of the S moved to 50 ohm. The
// expected figures come from a separate calculation through Z (Z = √R (I + S)(I − S)⁻¹ √R, then S at
// 50 ohm, the feedback added in Y) and from the admittance form of the noise figure,
// F = Fmin + Rn/Gs·|Ys − Yopt|² with Yopt = 1/Zopt and Zopt = 25 (1 + Γopt)/(1 − Γopt).
TEST(FileBandAndNoise, UnequalReferencesAreMovedTo50OhmFirst) {
    // Touchstone 2.0 with per-port references of 25 and 100 ohm, three S frequencies and one noise
    // point at 900 MHz.
    const io::Result<io::TouchstoneData> data = io::ReadTouchstone(
        "[Version] 2.0\n# MHz S MA R 50\n[Number of Ports] 2\n[Two-Port Data Order] 12_21\n"
        "[Number of Frequencies] 3\n[Number of Noise Frequencies] 1\n[Reference] 25 100\n[Network Data]\n"
        "400 0.60 -60 0.04 60 15.5 120 0.70 -30\n900 0.45 -110 0.06 55 9.0 95 0.50 -45\n"
        "1500 0.40 -150 0.09 50 6.0 75 0.40 -60\n[Noise Data]\n900 1.2 0.35 40 12\n[End]\n");
    ASSERT_TRUE(data.ok()) << data.error().text;

    const struct {
        const char* name;
        double rfOhm;  // 0: no feedback
        double minMu;
        double atMHz;
        std::vector<std::pair<double, double>> unstable;
    } bands[] = {
        {"bare", 0, 0.644768477669681, 400, {{400, 1500}}},
        {"Rf 300 ohm", 300, 0.959124916795722, 400, {{400, 400}}},
        {"Rf 1 kohm", 1000, 1.00132715788124, 1500, {}},
    };
    for (const auto& b : bands) {
        // Rf = 0 stands for no feedback, given as a zero admittance. The callback returns the same
        // Yf at every frequency.
        const rf::Cplx yf = b.rfOhm > 0 ? rf::Cplx(1.0 / b.rfOhm, 0.0) : rf::Cplx(0.0, 0.0);
        const stability::BandStability band =
            FileBandStability(*data, [yf](double) { return std::optional<rf::Cplx>(yf); });
        ASSERT_TRUE(band.minMu) << b.name;
        EXPECT_NEAR(*band.minMu, b.minMu, 1e-9) << b.name;
        EXPECT_EQ(band.atMHz, b.atMHz) << b.name;
        // Unstable ranges are inclusive pairs in MHz. With Rf = 300 ohm only the 400 MHz point is
        // unstable, so the range is {400, 400}. With 1 kohm, minMu is above 1 and there are none.
        EXPECT_EQ(band.unstableRangesMHz, b.unstable) << b.name;
    }

    const std::optional<stability::NoiseParams> noise = FileNoise(*data, 900);
    ASSERT_TRUE(noise);
    EXPECT_NEAR(noise->gammaOpt.real(), -0.091344438215869392, 1e-12);
    EXPECT_NEAR(noise->gammaOpt.imag(), 0.23953308706224907, 1e-12);
    const struct {
        rf::Cplx gammaS;  // 50 ohm and 30 + j20 ohm
        double nfDb;
    } sources[] = {{{0.0, 0.0}, 1.42922647688264}, {{-0.17647058823529413, 0.29411764705882354}, 1.24131170058067}};
    for (const auto& source : sources) {
        const std::optional<double> nf = stability::NoiseFigureDb(*noise, source.gammaS);
        ASSERT_TRUE(nf);
        EXPECT_NEAR(*nf, source.nfDb, 1e-9);
    }
}

TEST(ResponseCsv, HeaderRowsAndEmptyFields) {
    response::Sweep sweep;
    sweep.transistorHeldConstant = true;
    response::ResponsePoint p;
    p.fMHz = 250.5;
    p.valid = true;
    // The S are given as S11, S12, S21, S22. S11 = 0 has no dB value and leaves its field empty,
    // while S22 = 0.1 gives −20 dB.
    p.s = {0.0, 0.1, rf::Cplx{0, 10}, 0.1};
    p.gainDb = 20;
    p.k = 1.25;
    p.SetReflections({0.25, std::nullopt});
    // A default point is invalid, and its row carries only the frequency, written as 1e-07.
    sweep.points = {p, response::ResponsePoint{}};
    sweep.points[1].fMHz = 1e-7;
    EXPECT_EQ(ResponseCsv(sweep),
              "# S del transistor costanti\n"
              "f_MHz,GT_dB,S11_dB,S22_dB,K,mu,GammaIn_mag,GammaOut_mag\n"
              "250.5,20,,-20,1.25,,0.25,\n"
              "1e-07,,,,,,,\n");
    // Without a constant transistor, the note line is left out and the file starts at the column
    // header.
    sweep.transistorHeldConstant = false;
    EXPECT_EQ(ResponseCsv(sweep).rfind("f_MHz,", 0), 0U);
}

TEST(ResponseCsv, NumbersReadBackExactly) {
    // Includes the smallest subnormal (5e-324) and a value that needs many digits. ExactNumber
    // must give enough of them for the classic-locale stream to recover the same double.
    for (const double x : {0.1, -1.0 / 3, 1e300, 5e-324, 123456789.125}) {
        std::istringstream in(ExactNumber(x));
        in.imbue(std::locale::classic());
        double back = 0;
        in >> back;
        EXPECT_EQ(back, x) << ExactNumber(x);
    }
}

}  // namespace
}  // namespace adatta::testing
