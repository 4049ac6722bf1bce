/*
 * Tests that turn a Touchstone file into the design window's field texts, and that save a design
 * to a file and reopen it. `ImportTouchstonePoint` takes data read from the test data directory
 * and a frequency in MHz. It returns field texts, notices, optional noise figures and the
 * S-parameters it used. The design tests pass a `MemoryInputView` through `CollectDesign`,
 * `WriteDesign` and `ReadDesign`, then refill a fresh view from `DesignFieldTexts` and
 * `FeedbackOption` and compare it with the original.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "commands/Commands.h"
#include "commands/Fields.h"
#include "commands/FileCommands.h"
#include "commands/MemoryViews.h"
#include "commands/NumberText.h"
#include "engine/DesignState.h"

namespace adatta {
namespace {

// Directory of the Touchstone fixtures, given to the build as a macro, so the file names below are
// relative to it.
const std::string kData = ADATTA_IO_TEST_DATA;

// Reads one fixture; a failed read is recorded as a test failure but returns empty data, so the
// calling test goes on and reports its own mismatches too.
io::TouchstoneData Read(const std::string& name) {
    io::Result<io::TouchstoneData> data = io::ReadTouchstoneFile(kData + "/" + name);
    EXPECT_TRUE(data.ok());
    return data.ok() ? data.value() : io::TouchstoneData{};
}

// Returns the text of the first field with this name; the "<missing>" sentinel makes an absent
// field fail an equality check instead of matching an empty expected text.
std::string Text(const FieldTexts& fields, const std::string& name) {
    for (const auto& [field, text] : fields) {
        if (field == name) {
            return text;
        }
    }
    return "<missing>";
}

// Every imported text passes the window's filter and reads back as a number.
void ExpectTypable(const FieldTexts& fields) {
    // Each text gets its own fresh record so a refusal of one field cannot leak into the check of
    // the next; `fieldError` 0 means the filter accepted it.
    MemoryInputView view;
    for (const auto& [field, text] : fields) {
        DesignState record;
        record.msgMissing = "missing";
        record.msgInvalid = "invalid";
        CheckFieldText(record, text, view);
        EXPECT_EQ(record.fieldError, 0) << field << " = " << text;
        EXPECT_TRUE(ParseNumber(text).has_value()) << field << " = " << text;
    }
}

TEST(ImportTouchstone, AListedPointFillsTheFieldsAsTheFileWroteThem) {
    // 400 MHz is a frequency the file lists (its range is 400 to 2000 MHz, see the refusal test),
    // so no interpolation notice is expected.
    const io::Result<TouchstoneImport> imported = ImportTouchstonePoint(Read("BFU520_05V0_010mA_NF_SP.s2p"), 400);
    ASSERT_TRUE(imported.ok());
    // The magnitudes and angles keep the digits the file wrote; Text9 carries the reference
    // resistance and Text14 the frequency in MHz.
    const FieldTexts expected{{"Text1", "0.54054"},  {"Text2", "-99.54"}, {"Text3", "15.544"},  {"Text4", "120.57"},
                              {"Text5", "0.038417"}, {"Text6", "52.7"},   {"Text7", "0.64309"}, {"Text8", "-42.41"},
                              {"Text9", "50"},       {"Text14", "400"}};
    EXPECT_EQ(imported->fields, expected);
    EXPECT_TRUE(imported->notices.empty());
    ASSERT_TRUE(imported->noise.has_value());
    // Exact equality: the listed point's minimum noise figure is taken over unchanged.
    EXPECT_EQ(imported->noise->nfMinDb, 0.9487);
}

TEST(ImportTouchstone, InterpolatedOrRenormalisedPointsSayWhatHappened) {
    struct Case {
        const char* file;
        double fMHz;
        std::size_t notices;
        const char* ro;
    };
    // The expected notice count is zero for a point the file lists in another number format, one
    // for 410 MHz between two listed BFU520 points, and one or two for the noise file depending on
    // the frequency.
    const Case cases[] = {
        {"BFU520_05V0_010mA_NF_SP.s2p", 410, 1, "50"},
        {"skrf_fet.s2p", 30000, 0, "50"},  // RI: magnitude and angle computed
        {"touchstone_ex_17_v2_noise.ts", 2000, 1, "50"},
        {"touchstone_ex_17_v2_noise.ts", 12000, 2, "50"},
    };
    for (const Case& c : cases) {
        const io::TouchstoneData data = Read(c.file);
        const io::Result<TouchstoneImport> imported = ImportTouchstonePoint(data, c.fMHz);
        ASSERT_TRUE(imported.ok()) << c.file;
        EXPECT_EQ(imported->notices.size(), c.notices) << c.file << " " << c.fMHz;
        EXPECT_EQ(Text(imported->fields, "Text9"), c.ro) << c.file;
        ExpectTypable(imported->fields);
        // The shortest text is still exactly the value: |S21| and its angle read back to the same doubles.
        const rf::Cplx s21 = imported->at.s.s21;
        // `ParseNumber` yields an optional, compared here with a plain double by exact equality,
        // not within a tolerance.
        EXPECT_EQ(ParseNumber(Text(imported->fields, "Text3")), std::hypot(s21.real(), s21.imag())) << c.file;
        EXPECT_EQ(ParseNumber(Text(imported->fields, "Text4")),
                  std::atan2(s21.imag(), s21.real()) * 180.0 / 3.14159265358979)
            << c.file;
    }
    // Not asserted ok here because the same file and frequency were already asserted in the loop
    // above.
    const io::Result<TouchstoneImport> between = ImportTouchstonePoint(Read("BFU520_05V0_010mA_NF_SP.s2p"), 410);
    EXPECT_EQ(between->notices.front(),
              "I parametri S a 410 MHz sono interpolati linearmente tra i due punti più vicini del file.");
}

TEST(ImportTouchstone, AFrequencyOutsideTheFileIsRefused) {
    // 100 MHz lies below the file's lowest point of 400 MHz, so the import fails and carries the
    // range in its error text.
    const io::Result<TouchstoneImport> imported = ImportTouchstonePoint(Read("BFU520_05V0_010mA_NF_SP.s2p"), 100);
    ASSERT_FALSE(imported.ok());
    EXPECT_EQ(imported.error().text, "La frequenza 100 MHz è fuori dall'intervallo del file (da 400 MHz a 2000 MHz).");
}

TEST(DesignCommands, ASavedDesignReopensToTheSameTextsAndFeedback) {
    // Each option is paired with the feedback name `CollectDesign` must record for it.
    const std::pair<const char*, const char*> choices[] = {
        {"Option1", "Rf"}, {"Option2", "Rf-Lf"}, {"Option3", "Rf-Cf"}, {"Option4", "none"}};
    for (const auto& [option, feedback] : choices) {
        MemoryInputView typed;
        // A half-typed, unparseable text must still be saved and restored verbatim, so the design
        // file stores texts rather than numbers.
        typed.SetFieldText("Text3", "1,5 unfinished");
        typed.SetFieldText("Text11", "2.2");
        typed.SetFieldText("Text17", "4.7");
        typed.SetFieldText("Text18", "");
        typed.SelectOption(option);
        // The line texts include an empty one, checked below to come back empty rather than being
        // filled in.
        const LineTexts lines{"75", "0.66", ""};
        const io::DesignFile design = CollectDesign(typed, lines);
        EXPECT_EQ(design.feedback, feedback);

        const io::Result<io::DesignFile> reopened = io::ReadDesign(io::WriteDesign(design));
        ASSERT_TRUE(reopened.ok());
        MemoryInputView again;
        // A stale series-element text proves the reopened design overwrites Text17 instead of
        // leaving what the window held.
        again.SetFieldText("Text17", "stale");
        for (const auto& [field, text] : DesignFieldTexts(reopened.value())) {
            again.SetFieldText(field, text);
        }
        again.SelectOption(FeedbackOption(reopened->feedback));
        // Every input field is compared, including the empty Text18 and the untouched ones at
        // their initial texts.
        for (const FieldSpec& field : kInputFields) {
            EXPECT_EQ(again.FieldText(field.control), typed.FieldText(field.control)) << field.control;
        }
        EXPECT_TRUE(again.IsOptionSelected(option)) << option;
        EXPECT_EQ(DesignLineTexts(reopened.value()).zos, "75");
        EXPECT_EQ(DesignLineTexts(reopened.value()).kva, "");
        // The window shows the series element: nothing is held back for the next save.
        EXPECT_TRUE(DesignKeptFields(reopened.value()).empty());
    }
}

TEST(DesignCommands, AFileWithoutTheSeriesElementGivesItsInitialTexts) {
    // A default view and empty line texts give a complete design; erasing the two series-element
    // fields imitates a file that never stored them.
    io::DesignFile design = CollectDesign(MemoryInputView(), LineTexts{});
    design.input.erase("Text17");
    design.input.erase("Text18");
    const io::Result<io::DesignFile> reopened = io::ReadDesign(io::WriteDesign(design));
    ASSERT_TRUE(reopened.ok());
    const FieldTexts texts = DesignFieldTexts(reopened.value());
    // All 15 input texts come back, with the two series-element fields last at their initial texts
    // "10" and "1000".
    ASSERT_EQ(texts.size(), 15U);
    EXPECT_EQ(texts[13], (std::pair<std::string, std::string>{"Text17", "10"}));
    EXPECT_EQ(texts[14], (std::pair<std::string, std::string>{"Text18", "1000"}));
}

}  // namespace
}  // namespace adatta
