/*
 * Tests for reading, looking up and writing Touchstone two-port files. The tests use both the
 * shared files under the ADATTA_IO_TEST_DATA directory and short texts built inline. They check
 * counts, values and the conversion of Z, Y, H and G to S. They also check interpolation and
 * renormalisation to 50 ohm, each refusal with its exact Italian message and line, and the English
 * wording of every refusal. Finally they check the strict number parser and that whatever the
 * writer produces reads back equal, in the right version. MalformedFiles is shared by the message
 * test and the English test, so a case added there is checked in both languages.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/tests/support/InEnglish.h"
#include "io/TextNumbers.h"
#include "io/Touchstone.h"

namespace adatta::io {
namespace {

// Directory of the shared test files, given by the build as a macro; file names are appended after
// a "/".
const std::string kData = ADATTA_IO_TEST_DATA;

// Reads a shared file. On failure it records a non-fatal failure naming the file and the reader's
// message, then returns an empty TouchstoneData so the test can go on; its empty point list then
// makes the later size checks fail.
TouchstoneData ReadOk(const std::string& name) {
    Result<TouchstoneData> result = ReadTouchstoneFile(kData + "/" + name);
    EXPECT_TRUE(result.ok()) << name << ": " << (result.ok() ? "" : result.error().text);
    return result.ok() ? result.value() : TouchstoneData{};
}

// Same as ReadOk for text held in memory: a failed read is reported with the reader's message and
// yields an empty TouchstoneData.
TouchstoneData ReadTextOk(const std::string& text) {
    Result<TouchstoneData> result = ReadTouchstone(text);
    EXPECT_TRUE(result.ok()) << (result.ok() ? "" : result.error().text);
    return result.ok() ? result.value() : TouchstoneData{};
}

// Magnitude and angle in degrees, computed here with the textbook definitions.
rf::Cplx Polar(double magnitude, double degrees) {
    // Pi is written to 15 significant digits, so results can differ in the last digits from a more
    // precise conversion; every caller compares through a tolerance, never exactly.
    const double radians = degrees * 3.14159265358979 / 180.0;
    return {magnitude * std::cos(radians), magnitude * std::sin(radians)};
}

// Real and imaginary parts are checked separately against the same tolerance, so the bound is per
// part and not on the distance in the complex plane.
void ExpectNear(rf::Cplx actual, rf::Cplx expected, double tolerance, const std::string& what) {
    EXPECT_NEAR(actual.real(), expected.real(), tolerance) << what;
    EXPECT_NEAR(actual.imag(), expected.imag(), tolerance) << what;
}

// --- the shared real files -----------------------------------------------------------------------

TEST(TouchstoneRealFiles, EachReadsWithItsCountsVersionAndReferences) {
    // One expected outcome per shared file: the network and noise point counts, the version found,
    // the reference of each port, and the first and last network frequencies in Hz.
    struct Case {
        const char* file;
        std::size_t points;
        std::size_t noise;
        int version;
        double r1;
        double r2;
        double firstHz;
        double lastHz;
    };
    const Case cases[] = {
        {"BFU520_05V0_010mA_NF_SP.s2p", 37, 37, 1, 50, 50, 400e6, 2000e6},
        {"skrf_fet.s2p", 101, 0, 1, 50, 50, 30e9, 40e9},
        {"RS_ZVR_1.20_beta_f.s2p", 1, 0, 1, 50, 50, 1e3, 1e3},
        {"skrf_thru_noise.s2p", 4, 4, 1, 50, 50, 1e9, 100e9},
        {"touchstone_ex_18_v1_noise.s2p", 2, 2, 1, 50, 50, 2e9, 22e9},
        {"touchstone_ex_17_v2_noise.ts", 2, 2, 2, 50, 25, 2e9, 22e9},
    };
    for (const Case& c : cases) {
        const TouchstoneData data = ReadOk(c.file);
        EXPECT_EQ(data.points.size(), c.points) << c.file;
        EXPECT_EQ(data.noise.size(), c.noise) << c.file;
        EXPECT_EQ(data.version, c.version) << c.file;
        EXPECT_EQ(data.reference[0], c.r1) << c.file;
        EXPECT_EQ(data.reference[1], c.r2) << c.file;
        // The guard keeps front() and back() away from the empty result that ReadOk returns when a
        // read fails.
        if (!data.points.empty()) {
            // DOUBLE_EQ rather than EQ, since frequencies are scaled from the file's unit to Hz
            // and need not be bit-exact.
            EXPECT_DOUBLE_EQ(data.points.front().fHz, c.firstHz) << c.file;
            EXPECT_DOUBLE_EQ(data.points.back().fHz, c.lastHz) << c.file;
        }
    }
}

TEST(TouchstoneRealFiles, Bfu520At400MHzGivesTheCheckValueWithS21BeforeS12) {
    const TouchstoneData data = ReadOk("BFU520_05V0_010mA_NF_SP.s2p");
    // 400 MHz is the first listed point, so SAt returns it as written. With both references at 50
    // ohm, nothing is interpolated or renormalised.
    const Result<SAtFrequency> at = SAt(data, 400e6);
    ASSERT_TRUE(at.ok());
    // The check value is 15.544∠120.57° in real and imaginary parts: 15.544·cos 120.57° ≈ -7.9055
    // and 15.544·sin 120.57° ≈ 13.3835. Hence the tolerance of 1e-4.
    ExpectNear(at->s.s21, {-7.9055, 13.3835}, 1e-4, "S21");
    // The tolerance is tight here because the expected value uses the same polar formula the
    // reader must apply to the file's 0.038417∠52.70°.
    ExpectNear(at->s.s12, Polar(0.038417, 52.70), 1e-12, "S12");
    EXPECT_FALSE(at->interpolated);
    EXPECT_FALSE(at->renormalised);
    ASSERT_TRUE(data.points.front().written.has_value());
    // As written: S11, S12, S21, S22 by name.
    EXPECT_EQ((*data.points.front().written)[2][0], 15.544);
    EXPECT_EQ((*data.points.front().written)[2][1], 120.57);
    // The noise block starts after "!" lines and a frequency drop back to 400 MHz.
    EXPECT_EQ(data.noise.front().fHz, 400e6);
    // NFmin is kept exactly as written. Rn is written normalised to R, so the reader scales it by
    // 50: 0.1159 × 50 = 5.795 ohm.
    EXPECT_EQ(data.noise.front().nfMinDb, 0.9487);
    EXPECT_DOUBLE_EQ(data.noise.front().rnOhm, 0.1159 * 50);
}

TEST(TouchstoneRealFiles, VersionOneAndTwoExamplesHoldTheSameNetworkAndNoiseInOhm) {
    const TouchstoneData v1 = ReadOk("touchstone_ex_18_v1_noise.s2p");
    const TouchstoneData v2 = ReadOk("touchstone_ex_17_v2_noise.ts");
    ASSERT_EQ(v1.points.size(), v2.points.size());
    for (std::size_t i = 0; i < v1.points.size(); ++i) {
        // Exact equality holds even though the version 2 file has references of 50 and 25 ohm. The
        // stored points keep the file's own references and are only renormalised when looked up.
        EXPECT_EQ(v1.points[i].s.s21, v2.points[i].s.s21);
        EXPECT_EQ(v1.points[i].s.s12, v2.points[i].s.s12);
    }
    // Version 1 lists the pairs as S11, S21, S12, S22, so 3.57∠157° is the file's second pair and
    // must land in s21.
    ExpectNear(v1.points[0].s.s21, Polar(3.57, 157), 1e-12, "S21 is the second pair");
    ASSERT_EQ(v1.noise.size(), 2U);
    ASSERT_EQ(v2.noise.size(), 2U);
    // Version 1 gives Rn normalised to R, 0.38 × 50 = 19; version 2 gives it in ohm, so the next
    // line can compare exactly.
    EXPECT_DOUBLE_EQ(v1.noise[0].rnOhm, 19.0);  // .38 normalised to 50 ohm
    EXPECT_EQ(v2.noise[0].rnOhm, 19.0);         // written in ohm
    EXPECT_DOUBLE_EQ(v1.noise[1].rnOhm, 20.0);
}

TEST(TouchstoneRealFiles, IndentedUpperCaseOptionLineInDbAndHz) {
    const TouchstoneData data = ReadOk("RS_ZVR_1.20_beta_f.s2p");
    ASSERT_EQ(data.points.size(), 1U);
    // In DB format the magnitude is 10^(dB/20), so -0.00001 dB is a magnitude just under 1. The
    // tolerance of 1e-15 leaves room only for rounding.
    ExpectNear(data.points[0].s.s11, Polar(std::pow(10.0, -0.00001 / 20.0), -100.001), 1e-15, "S11");
    ExpectNear(data.points[0].s.s21, Polar(std::pow(10.0, -0.00002 / 20.0), -0.00002), 1e-15, "S21");
}

TEST(TouchstoneRealFiles, NoiseBeyondTheNetworkRangeIsKeptAndInterpolated) {
    const TouchstoneData data = ReadOk("skrf_thru_noise.s2p");
    // The noise block is kept with its own frequencies; it is neither trimmed nor aligned to the
    // network points.
    EXPECT_EQ(data.noise.front().fHz, 70e9);
    EXPECT_EQ(data.noise.back().fHz, 85e9);
    // Between 75.05 and 85 GHz, halfway: NFmin and Rn linear, Γopt by real and imaginary parts.
    const std::optional<NoiseAtFrequency> mid = NoiseAt(data, 80.025e9);
    ASSERT_TRUE(mid.has_value());
    EXPECT_TRUE(mid->interpolated);
    EXPECT_NEAR(mid->nfMinDb, 2.55, 1e-12);
    EXPECT_NEAR(mid->rnOhm, (20.0 + 10.0) / 2 * 50, 1e-9);
    ExpectNear(mid->gammaOpt, (Polar(0.7, 90) + Polar(0.5, 45)) / 2.0, 1e-12, "gamma opt");
    // Outside the noise frequencies NoiseAt gives no value, instead of the error that SAt gives
    // outside the network range.
    EXPECT_FALSE(NoiseAt(data, 69e9).has_value());
    EXPECT_FALSE(NoiseAt(data, 86e9).has_value());
}

// Only a frequency that does not increase starts a version 1 noise block: one equal to the last network
// frequency does, and so the writer may keep such a block in version 1.
TEST(TouchstoneRealFiles, NoiseStartingAtTheLastNetworkFrequencyIsFoundAndWrittenBack) {
    // The network has points at 1 and 2 GHz. The five-number line at 2 GHz does not rise above the
    // last network frequency, so it starts the noise block. Its fields are frequency, NFmin in dB,
    // |Γopt|, the angle of Γopt and Rn normalised to R.
    const TouchstoneData data = ReadTextOk(
        "# GHz S MA R 50\n1 .9 -20 .02 70 4 160 .8 -10\n2 .8 -40 .04 60 3 140 .7 -20\n"
        "2 1.1 .5 30 .4\n3 1.4 .45 50 .35\n");
    ASSERT_EQ(data.points.size(), 2U);
    ASSERT_EQ(data.noise.size(), 2U);
    EXPECT_EQ(data.noise[0].fHz, 2e9);
    EXPECT_EQ(data.noise[0].nfMinDb, 1.1);
    EXPECT_EQ(data.noise[0].gammaOptDeg, 30);
    EXPECT_DOUBLE_EQ(data.noise[0].rnOhm, 0.4 * 50);
    EXPECT_EQ(data.noise[1].fHz, 3e9);

    // The input holds points, references, noise, a date and a comment. The noise starts at the
    // last network frequency, so version 1 can carry it, and the checks below show that no
    // [Version] line is written.
    const std::string text = WriteTouchstone({data.points, data.reference, data.noise, "2026-12-13", "prova"});
    EXPECT_EQ(text.find("[Version]"), std::string::npos);
    // The second argument is the port count, as PortsFromFileName gives it for a ".s2p" name. Most
    // other reads pass nothing or 0 and leave the count to the text.
    const Result<TouchstoneData> again = ReadTouchstone(text, 2);
    ASSERT_TRUE(again.ok()) << again.error().text;
    ASSERT_EQ(again->noise.size(), 2U);
    EXPECT_EQ(again->noise[0].fHz, 2e9);
}

// The export's comment lines follow the language, its data does not: both read back the same.
TEST(TouchstoneWriter, CommentsFollowTheLanguage) {
    const TouchstoneData data = ReadOk("BFU520_05V0_010mA_NF_SP.s2p");
    const TouchstoneWriteInput input{data.points, data.reference, data.noise, "2026-12-13", "prova"};
    // Without any language switch the writer's comment lines come out in Italian, as the find
    // below shows.
    const std::string italian = WriteTouchstone(input);
    std::string english;
    {
        // The English output is taken while inEnglish is in scope. The catalogue's untranslated
        // list must then be empty, so no comment line falls back to Italian.
        const test::InEnglish inEnglish;
        english = WriteTouchstone(input);
        EXPECT_TRUE(catalogue::Untranslated().empty());
    }
    EXPECT_NE(italian.find("parametri S a due porte"), std::string::npos);
    EXPECT_NE(english.find("two-port S-parameters"), std::string::npos);
    EXPECT_NE(english.find("! Date: 2026-12-13"), std::string::npos);
    EXPECT_NE(english.find("ang(Gopt)[deg]"), std::string::npos);
    EXPECT_EQ(english.find("gradi"), std::string::npos);
    const Result<TouchstoneData> itAgain = ReadTouchstone(italian, 2);
    const Result<TouchstoneData> enAgain = ReadTouchstone(english, 2);
    ASSERT_TRUE(itAgain.ok() && enAgain.ok());
    ASSERT_EQ(enAgain->points.size(), itAgain->points.size());
    ASSERT_EQ(enAgain->noise.size(), itAgain->noise.size());
    // Both read-backs, written again with the same date and comment, must give byte-identical
    // text. This shows the data lines do not depend on the language of the comments.
    EXPECT_EQ(WriteTouchstone({enAgain->points, enAgain->reference, enAgain->noise, "d", "c"}),
              WriteTouchstone({itAgain->points, itAgain->reference, itAgain->noise, "d", "c"}));
}

// --- values at a frequency -----------------------------------------------------------------------

TEST(TouchstoneAtFrequency, BetweenPointsRealAndImaginaryPartsAreInterpolated) {
    const TouchstoneData data = ReadOk("BFU520_05V0_010mA_NF_SP.s2p");
    // The point lies 5 MHz into a 20 MHz gap, so the weight is (405 - 400) / 20 = 0.25.
    const Result<SAtFrequency> at = SAt(data, 405e6);  // a quarter of the way from 400 to 420 MHz
    ASSERT_TRUE(at.ok());
    EXPECT_TRUE(at->interpolated);
    // The expected value interpolates real and imaginary parts between the two listed points, not
    // magnitude and angle.
    const rf::Cplx low = Polar(15.544, 120.57);
    const rf::Cplx high = Polar(15.07, 118.92);
    ExpectNear(at->s.s21, low + ((high - low) * 0.25), 1e-12, "S21");
}

TEST(TouchstoneAtFrequency, OutsideTheRangeIsRefusedNamingTheRange) {
    const TouchstoneData data = ReadOk("BFU520_05V0_010mA_NF_SP.s2p");
    // The first two values lie 1 kHz outside the file's first and last frequencies. Zero and a
    // negative frequency are refused with the same message, which gives the range in MHz.
    for (const double fHz : {399.999e6, 2000.001e6, 0.0, -5.0}) {
        const Result<SAtFrequency> at = SAt(data, fHz);
        ASSERT_FALSE(at.ok()) << fHz;
        EXPECT_NE(at.error().text.find("fuori dall'intervallo del file (da 400 MHz a 2000 MHz)"), std::string::npos)
            << at.error().text;
    }
    // NaN is also refused, although its message is not checked.
    EXPECT_FALSE(SAt(data, std::nan("")).ok());
}

TEST(TouchstoneAtFrequency, UnequalReferencesAreMovedTo50OhmPointByPoint) {
    // A 100 ohm series resistor, given as Y in siemens with references 50 and 25 ohm.
    const TouchstoneData data = ReadTextOk(
        "[Version] 2.0\n# MHz Y RI\n[Number of Ports] 2\n[Two-Port Data Order] 12_21\n"
        "[Number of Frequencies] 2\n[Reference] 50 25\n[Network Data]\n"
        "100 0.01 0 -0.01 0 -0.01 0 0.01 0\n200 0.01 0 -0.01 0 -0.01 0 0.01 0\n[End]\n");
    ASSERT_EQ(data.points.size(), 2U);
    // Power waves on real references: S11 = (R + R2 - R1)/(R + R1 + R2), S21 = 2 sqrt(R1 R2)/(R + R1 + R2).
    ExpectNear(data.points[0].s.s11, {75.0 / 175.0, 0}, 1e-15, "S11 at 50/25");
    ExpectNear(data.points[0].s.s22, {125.0 / 175.0, 0}, 1e-15, "S22 at 50/25");
    ExpectNear(data.points[0].s.s21, {2.0 * std::sqrt(1250.0) / 175.0, 0}, 1e-15, "S21 at 50/25");
    // 150 MHz lies between the two points, so both are first moved to 50 ohm. At 50/50 the same
    // resistor gives 100/200 = 0.5 for S11 and S22, and 2·50/200 = 0.5 for S21 and S12.
    const Result<SAtFrequency> at = SAt(data, 150e6);
    ASSERT_TRUE(at.ok());
    EXPECT_TRUE(at->renormalised);
    // The lookup reports the reference it moved to, alongside the renormalised flag.
    EXPECT_EQ(at->referenceOhm, 50.0);
    ExpectNear(at->s.s11, {0.5, 0}, 1e-15, "S11 at 50");
    ExpectNear(at->s.s22, {0.5, 0}, 1e-15, "S22 at 50");
    ExpectNear(at->s.s21, {0.5, 0}, 1e-15, "S21 at 50");
    ExpectNear(at->s.s12, {0.5, 0}, 1e-15, "S12 at 50");
}

// The [Reference] values here sit on separate lines, 25 then 50. The noise line gives Γopt = 0∠0
// and Rn = 19 ohm, written in ohm as version 2 requires.
TEST(TouchstoneAtFrequency, GammaOptFollowsPortOnesReference) {
    // 25 ohm on port 1: a Γopt of 0 there is a 25 ohm source, which is -1/3 at 50 ohm.
    const TouchstoneData data = ReadTextOk(
        "[Version] 2.0\n#\n[Number of Ports] 2\n[Two-Port Data Order] 21_12\n[Number of Frequencies] 1\n"
        "[Number of Noise Frequencies] 1\n[Reference]\n25\n50\n[Network Data]\n2 .95 -26 3.57 157 .04 76 .66 -14\n"
        "[Noise Data]\n2 .7 0 0 19\n[End]\n");
    const std::optional<NoiseAtFrequency> noise = NoiseAt(data, 2e9);
    ASSERT_TRUE(noise.has_value());
    // A 25 ohm source seen from 50 ohm is (25 - 50)/(25 + 50) = -1/3, so Γopt follows port 1's
    // reference. Rn is not changed by it.
    ExpectNear(noise->gammaOpt, {-1.0 / 3.0, 0}, 1e-15, "gamma opt at 50");
    EXPECT_EQ(noise->rnOhm, 19.0);
}

// --- what the reader accepts ---------------------------------------------------------------------

TEST(TouchstoneReader, OtherParametersBecomeS) {
    // Each row is a resistor of textbook S: at 50 ohm a 50 ohm shunt gives S11 = -1/3, S21 = 2/3; a 100 ohm series
    // resistor gives S11 = S21 = 1/2. Version 1 values are normalised to R, version 2 values are not.
    struct Case {
        const char* name;
        const char* text;
        rf::Cplx s11;
        rf::Cplx s21;
    };
    const std::string v2 =
        "[Version] 2.1\n[Number of Ports] 2\n[Two-Port Data Order] 12_21\n[Number of Frequencies] 1\n[Network Data]\n";
    // In the v1 cases every value is normalised to R, so Z = 1 means 50 ohm: S11 = -50/(50 + 100)
    // = -1/3 and S21 = 100/150 = 2/3. Y = 0.5 normalised is 0.01 S, the 100 ohm series case.
    const Case cases[] = {
        {"Z shunt, v1", "# MHz Z RI R 50\n100 1 0 1 0 1 0 1 0\n", {-1.0 / 3, 0}, {2.0 / 3, 0}},
        // 112.5 ohm shunt at 75 ohm: S11 = -Z0/(Z0 + 2 Rp) = -1/4, S21 = 2 Rp/(Z0 + 2 Rp) = 3/4.
        {"Z shunt, v1, R 75 normalised", "# MHz Z RI R 75\n100 1.5 0 1.5 0 1.5 0 1.5 0\n", {-0.25, 0}, {0.75, 0}},
        {"Y series, v1", "# MHz Y RI R 50\n100 0.5 0 -0.5 0 -0.5 0 0.5 0\n", {0.5, 0}, {0.5, 0}},
        {"H series, v1", "# MHz H RI R 50\n100 2 0 -1 0 1 0 0 0\n", {0.5, 0}, {0.5, 0}},
        {"G shunt, v1", "# MHz G RI R 50\n100 1 0 1 0 -1 0 0 0\n", {-1.0 / 3, 0}, {2.0 / 3, 0}},
        {"Z shunt, v2 in ohm", nullptr, {-1.0 / 3, 0}, {2.0 / 3, 0}},
    };
    for (const Case& c : cases) {
        // The version 2 case keeps the shared header but drops its "[Version] 2.1" line in favour
        // of version 2.0 with a Z option line. It writes the 50 ohm shunt in plain ohm.
        const std::string text = c.text != nullptr ? std::string(c.text)
                                                   : "[Version] 2.0\n# MHz Z RI\n" + v2.substr(v2.find('\n') + 1) +
                                                         "100 50 0 50 0 50 0 50 0\n";
        const TouchstoneData data = ReadTextOk(text);
        ASSERT_EQ(data.points.size(), 1U) << c.name;
        ExpectNear(data.points[0].s.s11, c.s11, 1e-15, c.name);
        ExpectNear(data.points[0].s.s21, c.s21, 1e-15, c.name);
        // Every case is a symmetric, reciprocal resistor, so S12 must equal S21 and S22 must equal
        // S11.
        ExpectNear(data.points[0].s.s12, c.s21, 1e-15, c.name);
        ExpectNear(data.points[0].s.s22, c.s11, 1e-15, c.name);
    }
}

TEST(TouchstoneReader, OptionsAreReadByTokenWithUnitsFormatsAndDefaults) {
    // Each file holds S21 = 0.5∠90° at 100 MHz, some other way.
    struct Case {
        const char* name;
        const char* text;
        double fHz;
        double reference;
    };
    // In every case S21 = 0 + 0.5j. In DB, -6.0206 dB is 20·log10(0.5), and -300 dB stands for a
    // magnitude of 1e-15, within the 1e-12 tolerance. The bare "#" and the case with no option
    // line get the defaults GHz, S, MA and R 50, so 0.1 reads as 100 MHz.
    const Case cases[] = {
        {"RI, lower case", "# mhz s ri r 50\n100 0 0 0 0.5 0 0 0 0\n", 100e6, 50},
        {"MA, fields in any order", "# R 75 MA MHz\n100 0 0 0.5 90 0 0 0 0\n", 100e6, 75},
        {"DB", "# MHz S DB R 50\n100 -300 0 -6.0205999132796239 90 -300 0 -300 0\n", 100e6, 50},
        {"no blank after #, tabs", "#MHz\tS\tRI\tR\t50\n100\t0\t0\t0\t0.5\t0\t0\t0\t0\n", 100e6, 50},
        {"kHz", "# kHz S RI\n100000 0 0 0 0.5 0 0 0 0\n", 100e6, 50},
        {"Hz", "# Hz S RI\n100e6 0 0 0 0.5 0 0 0 0\n", 100e6, 50},
        {"bare #: GHz S MA R 50", "#\n0.1 0 0 .5 90 0 0 0 0\n", 100e6, 50},
        {"no option line at all", "0.1 0 0 .5 90 0 0 0 0\n", 100e6, 50},
        {"only the first option line counts", "# MHz S RI\n# GHz S MA\n100 0 0 0 0.5 0 0 0 0\n", 100e6, 50},
        {"BOM, CR line ends, +, exponents", "\xEF\xBB\xBF# MHz S RI\r+1.00E+002 0 0 +.0 5.0e-001 0 0 0 0\r", 100e6, 50},
        {"mixed line ends, comments", "! head\r\n# MHz S RI ! opts\n\r\n100 0 0 0 0.5 0 0 0 0 ! data\r", 100e6, 50},
        {"Latin-1 byte in a comment", "! \xE9t\xE9\n# MHz S RI\n100 0 0 0 0.5 0 0 0 0", 100e6, 50},
        {"v2 lower matrix", nullptr, 100e6, 50},
    };
    for (const Case& c : cases) {
        // The version 2 text also has an information block with brackets inside it, an
        // unrecognised keyword and text after [End], and the read still succeeds. In the lower
        // matrix, "0 0.5" is the S21 pair.
        const std::string text =
            c.text != nullptr ? std::string(c.text)
                              : "[Version] 2.0\n# MHz S RI\n[Number of Ports] 2\n[Two-Port Data Order] 12_21\n"
                                "[Begin Information]\nanything [at all]\n[End Information]\n[Some Later Keyword] x\n"
                                "[Number of Frequencies] 1\n[Matrix Format] Lower\n[Network Data]\n100 0 0\n0 0.5\n0 "
                                "0\n[End]\ntrailing text after the end\n";
        const TouchstoneData data = ReadTextOk(text);
        ASSERT_EQ(data.points.size(), 1U) << c.name;
        EXPECT_DOUBLE_EQ(data.points[0].fHz, c.fHz) << c.name;
        EXPECT_EQ(data.reference[0], c.reference) << c.name;
        ExpectNear(data.points[0].s.s21, {0, 0.5}, 1e-12, c.name);
        EXPECT_NEAR(std::abs(data.points[0].s.s11), 0.0, 1e-12) << c.name;
    }
}

TEST(TouchstoneReader, VersionTwoOrderTwelveFirstAndRecordsAcrossLines) {
    // The first record runs over two lines. The second record has its frequency alone on a line.
    // In 12_21 order the second pair is S12 (0.2) and the third is S21 (0.3).
    const TouchstoneData data = ReadTextOk(
        "[Version] 2.0\n# GHz S RI R 50\n[Number of Ports] 2\n[Two-Port Data Order] 12_21\n[Number of Frequencies] 2\n"
        "[Network Data]\n1 0.1 0 0.2 0\n 0.3 0 0.4 0\n2\n0.1 0 0.2 0 0.3 0 0.4 0\n[End]\n");
    ASSERT_EQ(data.points.size(), 2U);
    EXPECT_EQ(data.points[0].s.s12, rf::Cplx(0.2, 0));
    EXPECT_EQ(data.points[0].s.s21, rf::Cplx(0.3, 0));
    EXPECT_EQ(data.points[1].fHz, 2e9);
}

// --- what it refuses -----------------------------------------------------------------------------

struct MalformedCase {
    const char* name;
    std::string text;
    std::string message;
};

// Each malformed file and what the reader says of it, in Italian.
std::vector<MalformedCase> MalformedFiles() {
    const std::string v2head = "[Version] 2.0\n# MHz S RI\n[Number of Ports] 2\n[Two-Port Data Order] 12_21\n";
    return {
        {"missing numbers, the example",
         "! 1\n! 2\n! 3\n! 4\n! 5\n! 6\n! 7\n! 8\n! 9\n# GHz S MA\n1.1 .9 -10 2 90 .1 5 .5 -20\n1.2 .9 -10 2 90 .1 5\n",
         "File Touchstone non valido, riga 12: attesi 9 numeri per la frequenza 1.2 GHz, trovati 7."},
        {"word for a number", "# MHz S RI\n100 0 0 x 0 0 0 0 0\n",
         "File Touchstone non valido, riga 2: \"x\" non è un numero."},
        {"decimal comma", "# MHz S RI\n100 0,5 0 0 0 0 0 0 0\n",
         "File Touchstone non valido, riga 2: \"0,5\" non è un numero."},
        {"nan", "# MHz S RI\n100 nan 0 0 0 0 0 0 0\n", "File Touchstone non valido, riga 2: \"nan\" non è un numero."},
        {"no data", "! only comments\n# MHz S RI\n\n",
         "File Touchstone non valido, riga 2: nessun punto di frequenza nel file."},
        {"empty file", "", "File Touchstone non valido: nessun punto di frequenza nel file."},
        {"zero frequency", "# MHz S RI\n0 0 0 0 0 0 0 0 0\n",
         "File Touchstone non valido, riga 2: frequenza 0 MHz negativa o nulla."},
        {"negative frequency", "# MHz S RI\n-1 0 0 0 0 0 0 0 0\n",
         "File Touchstone non valido, riga 2: frequenza -1 MHz negativa o nulla."},
        {"frequency not increasing", "# MHz S RI\n100 0 0 0 0 0 0 0 0\n100 0 0 0 0 0 0 0 0\n",
         "File Touchstone non valido, riga 3: la frequenza 100 MHz non è maggiore della precedente (le frequenze "
         "devono crescere)."},
        {"five numbers inside the network block", "# MHz S RI\n100 0 0 0 0 0 0 0 0\n200 1 2 3 4\n",
         "File Touchstone non valido, riga 3: attesi 9 numeri per la frequenza 200 MHz, trovati 5."},
        {"noise line of four", "# MHz S RI\n100 0 0 0 0 0 0 0 0\n50 1 2 3\n",
         "File Touchstone non valido, riga 3: attesi 9 numeri per la frequenza 50 MHz, trovati 4."},
        {"noise not increasing", "# MHz S RI\n100 0 0 0 0 0 0 0 0\n50 1 .5 3 .4\n50 1 .5 3 .4\n",
         "File Touchstone non valido, riga 4: la frequenza 50 MHz non è maggiore della precedente (le frequenze "
         "devono crescere)."},
        {"noise line of six", "# MHz S RI\n100 0 0 0 0 0 0 0 0\n50 1 .5 3 .4\n60 1 .5 3 .4 9\n",
         "File Touchstone non valido, riga 4: attesi 5 numeri per la frequenza di rumore 60 MHz, trovati 6."},
        {"frequency overflows", "# GHz S RI\n1e300 0 0 0 0 0 0 0 0\n",
         "File Touchstone non valido, riga 2: frequenza 1e300 GHz fuori scala."},
        {"unknown option", "# MHz S RI R (50+50j)\n100 0 0 0 0 0 0 0 0\n",
         "File Touchstone non valido, riga 1: dopo R serve una resistenza di riferimento, o una per ciascuna delle 2 "
         "porte."},
        {"unknown option word", "# MHz S XY\n",
         "File Touchstone non valido, riga 1: opzione XY sconosciuta nella riga "
         "delle opzioni."},
        {"zero reference", "# MHz S RI R 0\n",
         "File Touchstone non valido, riga 1: la resistenza di riferimento deve "
         "essere positiva."},
        {"S not finite from Z", "# MHz Z RI R 50\n100 -1 0 0 0 0 0 -1 0\n",
         "File Touchstone non valido, riga 2: i parametri alla frequenza 100 MHz non danno parametri S finiti."},
        {"ports by keyword", "[Version] 2.0\n#\n[Number of Ports] 4\n",
         "Il file Touchstone descrive 4 porte: Adatta legge solo file a 2 porte (.s2p)."},
        {"version 3", "[Version] 3.0\n",
         "File Touchstone non valido, riga 1: versione 3.0 non supportata (Adatta legge le versioni 1 e 2)."},
        {"keyword in a v1 file", "# MHz S RI\n[Number of Ports] 2\n",
         "File Touchstone non valido, riga 2: la parola chiave [number of ports] vale solo dopo [Version] 2.0."},
        {"v2 without data order",
         "[Version] 2.0\n# MHz\n[Number of Ports] 2\n[Number of Frequencies] 1\n[Network Data]\n",
         "File Touchstone non valido, riga 5: manca [Two-Port Data Order] prima di [Network Data]."},
        {"v2 without frequency count", v2head + "[Network Data]\n100 0 0 0 0 0 0 0 0\n",
         "File Touchstone non valido, riga 5: manca [Number of Frequencies] prima di [Network Data]."},
        {"v2 count differs", v2head + "[Number of Frequencies] 2\n[Network Data]\n100 0 0 0 0 0 0 0 0\n[End]\n",
         "File Touchstone non valido, riga 5: [Number of Frequencies] dichiara 2 frequenze, il file ne contiene 1."},
        {"v2 record cut short, line where it ends",
         v2head + "[Number of Frequencies] 2\n[Network Data]\n100 0 0 0 0 0 0 0 0\n200 0 0\n0 0 0\n[End]\n",
         "File Touchstone non valido, riga 9: attesi 9 numeri per la frequenza 200 MHz, trovati 6."},
        {"v2 noise without its count",
         v2head + "[Number of Frequencies] 1\n[Network Data]\n100 0 0 0 0 0 0 0 0\n[Noise Data]\n",
         "File Touchstone non valido, riga 8: manca [Number of Noise Frequencies] per i dati di rumore."},
        {"v2 reference short", v2head + "[Number of Frequencies] 1\n[Reference] 50\n[Network Data]\n",
         "File Touchstone non valido, riga 7: [Reference] richiede un valore per ciascuna delle 2 porte."},
        {"v2 mixed mode", v2head + "[Mixed-Mode Order] D2,1 C2,1\n",
         "File Touchstone non valido, riga 5: i parametri in modo misto ([Mixed-Mode Order]) non sono supportati."},
        {"v2 information never ends", v2head + "[Begin Information]\n",
         "File Touchstone non valido, riga 5: manca [End Information]."},
        {"v2 data before network data", v2head + "100 0 0 0 0 0 0 0 0\n",
         "File Touchstone non valido, riga 5: dati prima di [Network Data]."},
    };
}

// Each message is compared whole, so a changed word or line number fails the test under the case's
// name.
TEST(TouchstoneReader, EveryMalformedFileGetsItsMessageWithTheLine) {
    const std::vector<MalformedCase> cases = MalformedFiles();
    for (const MalformedCase& c : cases) {
        const Result<TouchstoneData> result = ReadTouchstone(c.text);
        ASSERT_FALSE(result.ok()) << c.name;
        EXPECT_EQ(result.error().text, c.message) << c.name;
    }
}

TEST(TouchstoneReader, OtherPortCountsAreRefusedByName) {
    // The port count is taken from an "sNp" extension regardless of case. A ".ts" name or a
    // non-digit in place of N gives 0.
    EXPECT_EQ(PortsFromFileName("a/b.s2p"), 2);
    EXPECT_EQ(PortsFromFileName("B.S3P"), 3);
    EXPECT_EQ(PortsFromFileName("x.ts"), 0);
    EXPECT_EQ(PortsFromFileName("x.sXp"), 0);
    // With one port the file is refused before its data is read, and the message uses the singular
    // "porta".
    const Result<TouchstoneData> one = ReadTouchstone("# MHz S RI\n100 0 0\n", 1);
    ASSERT_FALSE(one.ok());
    EXPECT_EQ(one.error().text, "Il file Touchstone descrive 1 porta: Adatta legge solo file a 2 porte (.s2p).");
    const Result<TouchstoneData> missing = ReadTouchstoneFile(kData + "/no-such-file.s2p");
    ASSERT_FALSE(missing.ok());
    // The message names only the file's name, not the data directory it was looked for in.
    EXPECT_EQ(missing.error().text, "Impossibile aprire il file \"no-such-file.s2p\".");
}

// Every refusal of a Touchstone file in English: the malformed files above and the rarer faults of a
// version 2 header, a file of another port count, a file that is not there and a frequency outside the
// file. No text may miss its English nor keep an Italian word.
TEST(TouchstoneReader, EveryRefusalReadsInEnglish) {
    // Each extra text below breaks one rule of a version 2 header, or of version 1 noise lines,
    // that MalformedFiles does not cover.
    const std::string v2head = "[Version] 2.0\n# MHz S RI\n[Number of Ports] 2\n[Two-Port Data Order] 12_21\n";
    const std::string v2point = "[Number of Frequencies] 1\n[Network Data]\n100 0 0 0 0 0 0 0 0\n";
    std::vector<std::pair<std::string, int>> files;
    for (const MalformedCase& c : MalformedFiles()) {
        files.emplace_back(c.text, 0);
    }
    for (const std::string& text : {
             v2head + "[Number of Frequencies 1\n",
             v2head + "[Number of Frequencies] 1\n[Reference] 50 50 50\n",
             v2head + "[Number of Frequencies] 1\n[Reference] x 50\n",
             v2head + "[Number of Frequencies] 0\n",
             std::string("[Version] 2.0\n# MHz S RI\n[Number of Ports] 2\n[Two-Port Data Order] 11_22\n"),
             v2head + "[Matrix Format] Diagonal\n",
             std::string("[Version] 2.0\n[Version] 2.0\n"),
             std::string("[Version] 2.0\n# MHz\n[Network Data]\n"),
             v2head + "[Number of Frequencies] 1\n[Noise Data]\n",
             v2head + v2point + "[Number of Noise Frequencies] 2\n[Noise Data]\n50 1 .5 3 10\n[End]\n",
             std::string("[Version] 2.0\n# MHz S RI\n"),
             v2head,
             std::string("# GHz S RI\n1 0 0 0 0 0 0 0 0\n0.5 1 .5 3 1e308\n"),
             std::string("# MHz S RI\n100 0 0 0 0 0 0 0 0\n50 1 .5 3 .4\n60 1 .5\n"),
         }) {
        files.emplace_back(text, 0);
    }
    // The one-port read is added last, so after it the lambda's list holds the four non-reading
    // refusals in a fixed order.
    files.emplace_back("# MHz S RI\n100 0 0\n", 1);
    const auto refusals = [&files] {
        std::vector<std::string> shown;
        for (const auto& [text, ports] : files) {
            const Result<TouchstoneData> result = ReadTouchstone(text, ports);
            EXPECT_FALSE(result.ok()) << text;
            shown.push_back(result.ok() ? "" : result.error().text);
        }
        // After the file refusals come three from SAt: a frequency of 1 kHz, below the file's 400
        // MHz; empty data; and the singular point. The missing file comes last. The checks below
        // count back from the end.
        const TouchstoneData data = ReadOk("BFU520_05V0_010mA_NF_SP.s2p");
        // From 25 ohm, port 1's row of the renormalising matrix is zero: no S at 50 ohm.
        TouchstoneData singular;
        // From 25 to 50 ohm ρ = (50 - 25)/(50 + 25) = 1/3, and with S11 = 3 port 1's entry of I -
        // ρS is 1 - 3 × 1/3 = 0.
        singular.reference = {25.0, 50.0};
        singular.points.push_back({1e9, rf::TwoPort{3.0, 0.0, 0.0, 0.0, {25.0, 50.0}}, std::nullopt});
        for (const Result<SAtFrequency>& at : {SAt(data, 1e3), SAt(TouchstoneData{}, 1e9), SAt(singular, 1e9)}) {
            shown.push_back(at.ok() ? "" : at.error().text);
        }
        const Result<TouchstoneData> missing = ReadTouchstoneFile(kData + "/no-such-file.s2p");
        shown.push_back(missing.ok() ? "" : missing.error().text);
        return shown;
    };
    // Only the English results are checked here, and the first three refusals of MalformedFiles
    // are not checked by name in English.
    const std::vector<std::string> translated = test::InBothLanguages(refusals).english;
    // At least four entries are needed, since translated.size() - 4 indexes the first SAt refusal.
    ASSERT_GE(translated.size(), 4U);
    EXPECT_EQ(translated.front(),
              "Invalid Touchstone file, line 12: expected 9 numbers for the frequency 1.2 GHz, found 7.");
    // 1 kHz is shown in the file's unit as 0.001 MHz, beside the range from 400 to 2000 MHz.
    EXPECT_EQ(translated[translated.size() - 4],
              "The frequency 0.001 MHz is outside the file's range (from 400 MHz to 2000 MHz).");
    // The singular point at 1e9 Hz is shown as 1000 MHz.
    EXPECT_EQ(translated[translated.size() - 2], "The S-parameters at 1000 MHz cannot be renormalised to 50 ohm.");
}

TEST(TextNumbers, FileNumbersAreStrictAndLocaleFree) {
    // Leading signs, a leading dot and signed exponents in either case are accepted, and the
    // result equals the double the literal gives.
    EXPECT_EQ(ReadFileNumber("+3.5492760345E-001"), 0.35492760345);
    EXPECT_EQ(ReadFileNumber(".836"), 0.836);
    EXPECT_EQ(ReadFileNumber("-.5"), -0.5);
    EXPECT_EQ(ReadFileNumber("7.5e+10"), 7.5e10);
    // The parser rejects empty text, a lone sign, infinities and NaN, a decimal comma, hex, an
    // exponent with no digits, values that overflow, and doubled signs or dots.
    for (const char* bad : {"", "+", "-", "+-1", "inf", "-nan", "1e", "1,5", "0x10", "1e999", "--1", "1..2"}) {
        EXPECT_FALSE(ReadFileNumber(bad).has_value()) << bad;
    }
}

// --- the writer ----------------------------------------------------------------------------------

void ExpectSameData(const TouchstoneData& a, const TouchstoneData& b, const std::string& what) {
    EXPECT_EQ(a.reference, b.reference) << what;
    ASSERT_EQ(a.points.size(), b.points.size()) << what;
    for (std::size_t i = 0; i < a.points.size(); ++i) {
        EXPECT_EQ(a.points[i].fHz, b.points[i].fHz) << what;
        EXPECT_EQ(a.points[i].s.s11, b.points[i].s.s11) << what;
        EXPECT_EQ(a.points[i].s.s12, b.points[i].s.s12) << what;
        EXPECT_EQ(a.points[i].s.s21, b.points[i].s.s21) << what;
        EXPECT_EQ(a.points[i].s.s22, b.points[i].s.s22) << what;
    }
    ASSERT_EQ(a.noise.size(), b.noise.size()) << what;
    for (std::size_t i = 0; i < a.noise.size(); ++i) {
        EXPECT_EQ(a.noise[i].fHz, b.noise[i].fHz) << what;
        EXPECT_EQ(a.noise[i].nfMinDb, b.noise[i].nfMinDb) << what;
        EXPECT_EQ(a.noise[i].gammaOptMag, b.noise[i].gammaOptMag) << what;
        EXPECT_EQ(a.noise[i].gammaOptDeg, b.noise[i].gammaOptDeg) << what;
        EXPECT_EQ(a.noise[i].rnOhm, b.noise[i].rnOhm) << what;
    }
}

// The date and comment are fixed so that written texts can be searched for them.
TouchstoneWriteInput ToWrite(const TouchstoneData& data) {
    return {data.points, data.reference, data.noise, "2026-12-13", "prova"};
}

// The writer uses version 1 unless the data needs version 2. The version 2 example needs it for
// its unequal references.
TEST(TouchstoneWriter, WhatItWritesReadsBackEqualInTheRightVersion) {
    struct Case {
        const char* file;
        const char* versionLine;  // nullptr: version 1.1, no [Version]
    };
    const Case cases[] = {
        {"BFU520_05V0_010mA_NF_SP.s2p", nullptr},  // noise normalised to R again
        {"skrf_fet.s2p", nullptr},
        {"skrf_thru_noise.s2p", nullptr},
        {"touchstone_ex_17_v2_noise.ts", "[Version] 2.0\n"},  // unequal references
    };
    for (const Case& c : cases) {
        const TouchstoneData data = ReadOk(c.file);
        const std::string text = WriteTouchstone(ToWrite(data));
        // "[Version]" appears only when the case expects version 2.
        EXPECT_EQ(text.find("[Version]") != std::string::npos, c.versionLine != nullptr) << c.file;
        // The writer always uses Hz, S and RI, with R and its values after them.
        EXPECT_NE(text.find("# Hz S RI R "), std::string::npos) << c.file;
        EXPECT_NE(text.find("! Adatta "), std::string::npos) << c.file;
        EXPECT_NE(text.find("2026-12-13"), std::string::npos) << c.file;
        // Lines end in "\n" only.
        EXPECT_EQ(text.find('\r'), std::string::npos) << c.file;
        // Port count 2, as for a ".s2p" name.
        const Result<TouchstoneData> again = ReadTouchstone(text, 2);
        ASSERT_TRUE(again.ok()) << c.file << ": " << again.error().text;
        // The read-back version must be 2 exactly when a [Version] line was written, and 1
        // otherwise.
        EXPECT_EQ(again->version, c.versionLine != nullptr ? 2 : 1) << c.file;
        ExpectSameData(data, again.value(), c.file);
    }
}

TEST(TouchstoneWriter, NoiseStartingAboveTheLastNetworkFrequencyNeedsVersionTwo) {
    TouchstoneWriteInput input;
    // One point at 1 GHz with no written pairs. The noise point below is at 2 GHz, above the last
    // network frequency.
    input.points = {{1e9, {{0.1, 0.2}, {0.01, 0}, {3, 1}, {0.5, -0.1}}, std::nullopt}};
    input.noise = {{2e9, 1.5, 0.3, 45, 12.5}};
    input.date = "oggi";
    const std::string text = WriteTouchstone(input);
    // A version 1 reader takes noise only from a frequency that does not rise, so noise at 2 GHz
    // after network data at 1 GHz forces version 2 and its noise count.
    EXPECT_NE(text.find("[Version] 2.0"), std::string::npos);
    EXPECT_NE(text.find("[Number of Noise Frequencies] 1"), std::string::npos);
    const Result<TouchstoneData> again = ReadTouchstone(text);
    ASSERT_TRUE(again.ok()) << again.error().text;
    // The expected data is version 2, with the references left at the input's defaults and the
    // points and noise unchanged.
    ExpectSameData(TouchstoneData{2, input.reference, input.points, input.noise}, again.value(), "noise above");
    // Seventeen significant digits.
    EXPECT_EQ(Write17(0.1), "0.10000000000000001");
    EXPECT_EQ(Write17(1e9), "1000000000");
}

}  // namespace
}  // namespace adatta::io
