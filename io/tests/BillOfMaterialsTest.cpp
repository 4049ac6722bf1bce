// The bill of materials as CSV: its text, and the file read back field by field.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "engine/BuiltAmplifier.h"
#include "io/BillOfMaterials.h"
#include "io/TextFile.h"
#include "io/TextNumbers.h"

namespace adatta::io {
namespace {

namespace fs = std::filesystem;
using rf::PartKind;
using rf::PartSeries;
using rf::Role;

// Nine parts: capacitors, inductors and one resistor, in the E12, E24 and E96 series and exact,
// with tolerances in percent or absolute, in several roles. C2 is the only row whose sixth field
// is true, and it is the one expected with "0.1 pF" in both the series and the tolerance columns.
// The exact rows carry an empty tolerance pair and are expected with an empty tolerance field.
const std::vector<rf::BomRow> kRows{
    {"C1", PartKind::Capacitor, 180, "pF", PartSeries::E12, false, {10.0, std::nullopt}, Role::DcBlock},
    {"L1", PartKind::Inductor, 39, "nH", PartSeries::E24, false, {5.0, std::nullopt}, Role::Match},
    {"C2", PartKind::Capacitor, 2.6, "pF", PartSeries::E96, true, {std::nullopt, 0.1}, Role::Match},
    {"L2", PartKind::Inductor, 820, "nH", PartSeries::E12, false, {10.0, std::nullopt}, Role::BiasFeed},
    {"C3", PartKind::Capacitor, 6.8, "pF", PartSeries::E12, false, {10.0, std::nullopt}, Role::Bypass},
    {"R1", PartKind::Resistor, 4700, "ohm", PartSeries::Exact, false, {}, Role::Feedback},
    {"C4", PartKind::Capacitor, 1.8, "pF", PartSeries::E12, false, {10.0, std::nullopt}, Role::FeedbackBlock},
    {"C5", PartKind::Capacitor, 0.922773830099771, "pF", PartSeries::Exact, false, {}, Role::Match},
    {"L3", PartKind::Inductor, 38.3, "nH", PartSeries::E96, false, {1.0, std::nullopt}, Role::Match},
};

TEST(BillOfMaterials, OneRowAPart) {
    // One header, then one line per row in kRows order, every line ending in LF. Values keep their
    // digits (C5 keeps all fifteen), percent tolerances read "10%", exact parts read "exact" with
    // nothing in the tolerance column, and roles are written in lower camel case.
    EXPECT_EQ(WriteBillOfMaterials(kRows),
              "reference,value,unit,series,tolerance,purpose\n"
              "C1,180,pF,E12,10%,dcBlock\n"
              "L1,39,nH,E24,5%,match\n"
              "C2,2.6,pF,0.1 pF,0.1 pF,match\n"
              "L2,820,nH,E12,10%,biasFeed\n"
              "C3,6.8,pF,E12,10%,bypass\n"
              "R1,4700,ohm,exact,,feedback\n"
              "C4,1.8,pF,E12,10%,feedbackBlock\n"
              "C5,0.922773830099771,pF,exact,,match\n"
              "L3,38.3,nH,E96,1%,match\n");
    // An empty list still gives the header line, and only that line.
    EXPECT_EQ(WriteBillOfMaterials({}), "reference,value,unit,series,tolerance,purpose\n");
}

// Each test gets its own folder, named by process id and test name, so concurrent runs and tests
// never share one. The folder is removed before it is created, in case an earlier run left it
// behind, and removed again at teardown.
class BomFolder : public ::testing::Test {
protected:
    void SetUp() override {
        m_folder = fs::temp_directory_path() / ("adatta-bom-" + std::to_string(::getpid()) + "-" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
    }
    void TearDown() override { fs::remove_all(m_folder); }
    fs::path m_folder;
};

// Splits a line on commas without handling quotes, which is enough here because no field contains
// a comma. getline keeps an empty field in mid-line (R1's tolerance) but yields nothing after a
// final comma. That last empty field is added back by hand, so "a,,b," gives "a", "", "b", "".
std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields;
    std::stringstream in(line);
    std::string field;
    while (std::getline(in, field, ',')) {
        fields.push_back(field);
    }
    if (!line.empty() && line.back() == ',') {
        fields.emplace_back();
    }
    return fields;
}

// Saved and read back: a header and a row a part, six fields each, every value the same double.
TEST_F(BomFolder, ReadsBackFieldByField) {
    const fs::path path = m_folder / "distinta.csv";
    // A file already stands at the path, so this checks that the save replaces it.
    ASSERT_TRUE(SaveTextFile(path, "an older file").ok());
    ASSERT_TRUE(SaveBillOfMaterials(path, kRows).ok());
    const Result<std::string> text = ReadTextFile(path);
    ASSERT_TRUE(text.ok());
    std::stringstream lines(text.value());
    std::string line;
    ASSERT_TRUE(std::getline(lines, line));
    EXPECT_EQ(line, "reference,value,unit,series,tolerance,purpose");
    for (const rf::BomRow& row : kRows) {
        SCOPED_TRACE(row.reference);
        ASSERT_TRUE(std::getline(lines, line));
        const std::vector<std::string> f = Fields(line);
        ASSERT_EQ(f.size(), 6U) << line;
        EXPECT_EQ(f[0], row.reference);
        // The value is compared as an exact double, so the written text must read back bit for
        // bit, as C5's 0.922773830099771 must.
        EXPECT_EQ(ReadFileNumber(f[1]), row.value);
        EXPECT_EQ(f[2], row.unit);
        EXPECT_EQ(f[5], rf::RoleName(row.role));
    }
    // The last row is followed by nothing: no trailer line and no blank line.
    EXPECT_FALSE(std::getline(lines, line));
}

TEST_F(BomFolder, AFailedSaveSaysSo) {
    // The parent folder "missing" does not exist, so the save must fail with some message and must
    // create no file.
    const Status status = SaveBillOfMaterials(m_folder / "missing" / "distinta.csv", kRows);
    ASSERT_FALSE(status.ok());
    EXPECT_FALSE(status.error().text.empty());
    EXPECT_FALSE(fs::exists(m_folder / "missing" / "distinta.csv"));
}

}  // namespace
}  // namespace adatta::io
