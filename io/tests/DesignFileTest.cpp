/*
 * These tests cover the design file's JSON writer and reader, and the text-file saver beneath
 * them. Sample builds a design with every input field and every optional section filled with
 * distinct texts, and ExpectSame compares two designs section by section. The round-trip tests
 * write a design and read it back, with and without sections. BrokenDesigns derives each bad file
 * from Sample's text by one substitution and pairs it with the exact Italian refusal. The
 * TempFolder tests check how SaveTextFile replaces, writes through or refuses a path, and that
 * every refusal has an English version.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>
#include <string>

#include "engine/tests/support/InEnglish.h"
#include "io/DesignFile.h"

namespace adatta::io {
namespace {

namespace fs = std::filesystem;

// The fields of kDesignInputFields get "1.5", "2.5", … in their order, so each text is distinct.
// The broken cases find `"Text2": "2.5"` in the written text, which works only while Text2 is the
// second field.
DesignFile Sample() {
    DesignFile design;
    int i = 0;
    for (const std::string_view field : kDesignInputFields) {
        design.input[std::string(field)] = std::to_string(++i) + ".5";
    }
    // Commas, quotes, a backslash and a non-ASCII letter must survive JSON escaping unchanged:
    // input texts are kept as typed, not checked as numbers.
    design.input["Text3"] = " 1,5 typed badly \"quoted\" \\ è";  // unfinished work is saved as typed
    // The plain variant below erases Text17, showing that an absent optional input field reads
    // back absent.
    design.input["Text17"] = "2.2";
    design.feedback = "Rf-Lf";
    design.zos = "50";
    design.kvs = "0.66";
    design.kva = "";
    // "433.92" must appear only once in the written text, because several broken cases replace its
    // first occurrence.
    design.touchstone = TouchstoneSource{"../data/BFU520.s2p", 433.92};
    design.board = BoardFields{"3.66", "0.508", "17", ""};
    design.response = ResponseFields{.lines = "microstrip", .band = BandFields{"100", "2e3", "51", "logarithmic"}};
    design.networks = NetworkFields{"pi", "l-highpass", 3.25, "E48", 40.5, std::nullopt, "line"};
    design.noise = NoiseFields{"gammaS", "0.3:20", "0.9", "0.4:60", "8"};
    return design;
}

// The touchstone sources must both be present or both absent before either is dereferenced. Their
// fMHz values are compared exactly, so the number must read back as the same double.
void ExpectSame(const DesignFile& a, const DesignFile& b) {
    EXPECT_EQ(a.input, b.input);
    EXPECT_EQ(a.feedback, b.feedback);
    EXPECT_EQ(a.zos, b.zos);
    EXPECT_EQ(a.kvs, b.kvs);
    EXPECT_EQ(a.kva, b.kva);
    ASSERT_EQ(a.touchstone.has_value(), b.touchstone.has_value());
    if (a.touchstone) {
        EXPECT_EQ(a.touchstone->file, b.touchstone->file);
        EXPECT_EQ(a.touchstone->fMHz, b.touchstone->fMHz);
    }
    EXPECT_EQ(a.board, b.board);
    EXPECT_EQ(a.response, b.response);
    EXPECT_EQ(a.networks, b.networks);
    EXPECT_EQ(a.noise, b.noise);
}

// Opening a FIFO here blocks until a writer opens it. A path that does not exist yields "", which
// the missing-folder check relies on.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The same per-test folder scheme as in the bill-of-materials tests, with its own prefix.
class TempFolder : public ::testing::Test {
protected:
    void SetUp() override {
        m_folder = fs::temp_directory_path() / ("adatta-io-" + std::to_string(::getpid()) + "-" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
    }
    void TearDown() override { fs::remove_all(m_folder); }
    fs::path m_folder;
};

TEST(DesignFile, WhatIsWrittenReadsBackToTheSameTexts) {
    const DesignFile design = Sample();
    const std::string text = WriteDesign(design);
    // The written text must carry the format tag and version 1, with exactly this spacing after
    // the colon.
    EXPECT_NE(text.find(R"("format": "adatta-design")"), std::string::npos);
    EXPECT_NE(text.find(R"("version": 1)"), std::string::npos);
    const Result<DesignFile> again = ReadDesign(text);
    ASSERT_TRUE(again.ok()) << again.error().text;
    ExpectSame(design, again.value());

    DesignFile plain = Sample();
    plain.touchstone.reset();
    plain.input.erase("Text17");
    plain.feedback = "none";
    const Result<DesignFile> plainAgain = ReadDesign(WriteDesign(plain));
    ASSERT_TRUE(plainAgain.ok());
    ExpectSame(plain, plainAgain.value());
    // With no touchstone source, the key is left out entirely rather than written empty.
    EXPECT_EQ(WriteDesign(plain).find("touchstone"), std::string::npos);

    // A file of before the board and the response settings reads as it always did; so does a response
    // whose band follows the design.
    plain.board.reset();
    plain.response = ResponseFields{};
    const Result<DesignFile> bandless = ReadDesign(WriteDesign(plain));
    ASSERT_TRUE(bandless.ok());
    ExpectSame(plain, bandless.value());
    // Networks kept before the bias feed was a choice mean the choke.
    std::string feedless = WriteDesign(plain);
    const std::string feed = R"("biasFeed": "line")";
    const std::size_t at = feedless.find(feed);
    ASSERT_NE(at, std::string::npos);
    const std::size_t comma = feedless.rfind(',', at);
    feedless.erase(comma, at + feed.size() - comma);
    const Result<DesignFile> beforeFeed = ReadDesign(feedless);
    ASSERT_TRUE(beforeFeed.ok()) << beforeFeed.error().text << feedless;
    ASSERT_TRUE(beforeFeed->networks);
    // A networks object without biasFeed reads as "choke".
    EXPECT_EQ(beforeFeed->networks->biasFeed, "choke");
    plain.response.reset();
    plain.networks.reset();
    plain.noise.reset();
    // With every optional section reset, the text carries none of their keys, which is the shape
    // of a file written before they existed, and it still reads to the same design.
    const std::string old = WriteDesign(plain);
    EXPECT_EQ(old.find("board"), std::string::npos);
    EXPECT_EQ(old.find("response"), std::string::npos);
    EXPECT_EQ(old.find("networks"), std::string::npos);
    EXPECT_EQ(old.find("noise"), std::string::npos);
    ExpectSame(plain, ReadDesign(old).value());
}

TEST(DesignFile, UnknownKeysAreIgnored) {
    std::string text = WriteDesign(Sample());
    // Inserts an unknown object right after the top-level opening brace, and an unknown numeric
    // key just before "Text1" inside input. Both must be skipped, and Text99 must not be kept even
    // though it sits among the input texts.
    text.insert(text.find('{') + 1, R"("later": {"x": [1, 2]}, )");
    text.insert(text.find(R"("Text1")"), R"("Text99": 5, )");
    const Result<DesignFile> design = ReadDesign(text);
    ASSERT_TRUE(design.ok()) << design.error().text;
    EXPECT_EQ(design->input.count("Text99"), 0U);
}

struct BrokenCase {
    const char* name;
    std::string text;
    std::string message;
};

// Each broken, foreign or newer design file and what the reader says of it, in Italian.
std::vector<BrokenCase> BrokenDesigns() {
    const std::string good = WriteDesign(Sample());
    // Replaces the first occurrence of `from` in Sample's text. Each `from` must be present, and
    // its first match must be the intended one, or the case tests something else.
    const auto replaced = [&good](const std::string& from, const std::string& to) {
        std::string text = good;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    // For the truncated case the expected line is 1 plus the newlines in the kept half: a half
    // holding 10 newlines gives "riga 11". Wrapping a section as `[], "x": {` or similar turns the
    // real object into an unknown key "x", so the JSON stays valid and only that section's type is
    // wrong. Zero and minus zero are refused like negatives.
    return {
        {"truncated", good.substr(0, good.size() / 2),
         "File di progetto illeggibile, riga " +
             std::to_string(1 + std::count(good.begin(), good.begin() + static_cast<long>(good.size() / 2), '\n')) +
             ": non è un file JSON completo (troncato o danneggiato)."},
        {"empty", "", "File di progetto illeggibile, riga 1: non è un file JSON completo (troncato o danneggiato)."},
        {"number beyond a double", R"({"format": "adatta-design", "version": 1e400})",
         "File di progetto illeggibile: contiene un numero fuori scala."},
        {"foreign JSON", R"({"a": 1})", "File di progetto non valido: non è un progetto di Adatta."},
        {"array", "[1, 2]", "File di progetto non valido: non è un progetto di Adatta."},
        {"newer version", replaced(R"("version": 1)", R"("version": 2)"),
         "Il file di progetto è di una versione più recente (2) di questa di Adatta, che legge fino alla versione 1."},
        {"version as text", replaced(R"("version": 1)", R"("version": "1")"),
         R"(File di progetto non valido: "version" deve essere un numero intero positivo.)"},
        {"a field missing", replaced(R"("Text14")", R"("Text15")"),
         R"(File di progetto non valido: manca "Text14" in "input".)"},
        {"a number for a text", replaced(R"("Text2": "2.5")", R"("Text2": 2.5)"),
         R"(File di progetto non valido: "Text2" in "input" deve essere un testo.)"},
        {"optional field of the wrong type", replaced(R"("Text17": "2.2")", R"("Text17": null)"),
         R"(File di progetto non valido: "Text17" in "input" deve essere un testo.)"},
        {"unknown feedback", replaced(R"("Rf-Lf")", R"("Lf")"),
         R"(File di progetto non valido: "feedback" deve essere "none", "Rf", "Rf-Lf" o "Rf-Cf".)"},
        {"lines missing", replaced(R"("lines")", R"("linee")"),
         R"(File di progetto non valido: manca l'oggetto "lines".)"},
        {"kva missing", replaced(R"("kva")", R"("kvx")"), R"(File di progetto non valido: manca "kva" in "lines".)"},
        {"frequency as text", replaced("433.92", R"("433.92")"),
         R"(File di progetto non valido: "fMHz" in "touchstone" deve essere una frequenza positiva.)"},
        // No Touchstone file lists a frequency of 0, and no import is made at one.
        {"frequency zero", replaced("433.92", "0"),
         R"(File di progetto non valido: "fMHz" in "touchstone" deve essere una frequenza positiva.)"},
        {"frequency minus zero", replaced("433.92", "-0.0"),
         R"(File di progetto non valido: "fMHz" in "touchstone" deve essere una frequenza positiva.)"},
        {"negative frequency", replaced("433.92", "-433.92"),
         R"(File di progetto non valido: "fMHz" in "touchstone" deve essere una frequenza positiva.)"},
        {"board not an object", replaced(R"("board": {)", R"("board": [], "x": {)"),
         R"(File di progetto non valido: "board" deve essere un oggetto.)"},
        {"board field missing", replaced(R"("tand")", R"("tanD")"),
         R"(File di progetto non valido: manca "tand" in "board".)"},
        {"unknown lines", replaced(R"("microstrip")", R"("stripline")"),
         R"(File di progetto non valido: "lines" in "response" deve essere "ideal" o "microstrip".)"},
        {"unknown scale", replaced(R"("logarithmic")", R"("log")"),
         R"(File di progetto non valido: "scale" in "band" deve essere "linear" o "logarithmic".)"},
        {"band not an object", replaced(R"("band": {)", R"("band": 5, "x": {)"),
         R"(File di progetto non valido: "band" in "response" deve essere un oggetto.)"},
        {"points as a number", replaced(R"("points": "51")", R"("points": 51)"),
         R"(File di progetto non valido: "points" in "band" deve essere un testo.)"},
        {"noise not an object", replaced(R"("noise": {)", R"("noise": "x", "y": {)"),
         R"(File di progetto non valido: "noise" deve essere un oggetto.)"},
        {"noise goal missing", replaced(R"("goal")", R"("gol")"),
         R"(File di progetto non valido: manca "goal" in "noise".)"},
        {"typed noise as a number", replaced(R"("RnOhm": "8")", R"("RnOhm": 8)"),
         R"(File di progetto non valido: "RnOhm" in "noise" deve essere un testo.)"},
        {"touchstone not an object", replaced(R"("touchstone": {)", R"("touchstone": 1, "x": {)"),
         R"(File di progetto non valido: "touchstone" deve essere un oggetto.)"},
        {"networks not an object", replaced(R"("networks": {)", R"("networks": "pi", "x": {)"),
         R"(File di progetto non valido: "networks" deve essere un oggetto.)"},
        {"unknown topology", replaced(R"("l-highpass")", R"("l-bandpass")"),
         R"(File di progetto non valido: "output" in "networks" deve essere una topologia tra: stub-quarter, )"
         R"(open-stub-quarter, single-stub-short, single-stub-open, l-lowpass, l-highpass, pi, tee.)"},
        {"topology missing", replaced(R"("input": "pi")", R"("in": "pi")"),
         R"(File di progetto non valido: manca "input" in "networks".)"},
        {"loaded Q as text", replaced("3.25", R"("3.25")"),
         R"(File di progetto non valido: "loadedQ" in "networks" deve essere un numero maggiore di zero.)"},
        {"loaded Q zero", replaced("3.25", "0"),
         R"(File di progetto non valido: "loadedQ" in "networks" deve essere un numero maggiore di zero.)"},
        {"part Q negative", replaced("40.5", "-40.5"),
         R"(File di progetto non valido: "qL" in "networks" deve essere un numero maggiore di zero.)"},
        {"series not sold", replaced(R"("E48")", R"("E6")"),
         R"(File di progetto non valido: "parts" in "networks" deve essere "exact", "E12", "E24", "E48" o "E96".)"},
        {"bias feed unknown", replaced(R"("line")", R"("resistor")"),
         R"(File di progetto non valido: "biasFeed" in "networks" deve essere "choke" o "line".)"},
    };
}

// Each case must fail with exactly its message. A case that reads successfully stops the loop,
// naming the case.
TEST(DesignFile, BrokenForeignOrNewerFilesAreRefusedWithAClearMessage) {
    const std::vector<BrokenCase> cases = BrokenDesigns();
    for (const BrokenCase& c : cases) {
        const Result<DesignFile> result = ReadDesign(c.text);
        ASSERT_FALSE(result.ok()) << c.name;
        EXPECT_EQ(result.error().text, c.message) << c.name;
    }
}

TEST_F(TempFolder, SavingReplacesTheFileWholeAndLeavesNoTemporary) {
    const fs::path path = m_folder / "progetto.adatta";
    ASSERT_TRUE(SaveTextFile(path, "first").ok());
    ASSERT_TRUE(SaveTextFile(path, WriteDesign(Sample())).ok());
    const Result<DesignFile> back = ReadDesignFile(path);
    ASSERT_TRUE(back.ok());
    ExpectSame(Sample(), back.value());
    // A single entry in the folder means the save left no temporary file beside the saved one.
    EXPECT_EQ(std::distance(fs::directory_iterator(m_folder), fs::directory_iterator()), 1);
}

// A pipe or a device (`--export-csv /dev/stdout`) takes the text; renaming a file over it would replace it.
TEST_F(TempFolder, APipeIsWrittenNotReplaced) {
    const fs::path pipe = m_folder / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // The reader must already be waiting on another thread. Opening a FIFO blocks until both a
    // reader and a writer have it open, so saving first on this thread would block the test.
    std::future<std::string> read = std::async(std::launch::async, [&pipe] { return ReadAll(pipe); });
    ASSERT_TRUE(SaveTextFile(pipe, "f_MHz,GT_dB\n").ok());
    EXPECT_EQ(read.get(), "f_MHz,GT_dB\n");
    // The FIFO is still a FIFO, so the text went through it and the path was not replaced.
    EXPECT_TRUE(fs::is_fifo(pipe));
    EXPECT_EQ(std::distance(fs::directory_iterator(m_folder), fs::directory_iterator()), 1);
}

TEST_F(TempFolder, AFailedSaveSaysSoAndLeavesWhatWasThere) {
    // A folder where the file should go: the rename over it fails, as a full disk or a lock would.
    const fs::path blocked = m_folder / "progetto.adatta";
    // A folder with content stands where the file should go, and it must still be there,
    // untouched, after the save fails.
    fs::create_directories(blocked / "inside");
    const Status status = SaveTextFile(blocked, "text");
    ASSERT_FALSE(status.ok());
    // Checks that the message starts with this prefix; the folder reason and the note about the
    // previous file must follow it.
    EXPECT_EQ(status.error().text.rfind(R"(Impossibile salvare "progetto.adatta" ()", 0), 0U) << status.error().text;
    EXPECT_NE(status.error().text.find("è una cartella, non un file"), std::string::npos) << status.error().text;
    EXPECT_NE(status.error().text.find("L'eventuale file precedente non è stato modificato."), std::string::npos);
    EXPECT_TRUE(fs::is_directory(blocked / "inside"));
    EXPECT_EQ(std::distance(fs::directory_iterator(m_folder), fs::directory_iterator()), 1);

    // Read, a folder is named as such, not taken for an empty file.
    const Result<DesignFile> folder = ReadDesignFile(blocked);
    ASSERT_FALSE(folder.ok());
    EXPECT_EQ(folder.error().text, R"("progetto.adatta" è una cartella, non un file.)");

    const Status noFolder = SaveTextFile(m_folder / "missing" / "x.adatta", "text");
    EXPECT_FALSE(noFolder.ok());
    // The failed save created nothing: reading the path yields "".
    EXPECT_EQ(ReadAll(m_folder / "missing" / "x.adatta"), "");
}

// Every refusal of a design file, and of a file that cannot be read or saved, in English.
TEST_F(TempFolder, EveryRefusalReadsInEnglish) {
    const fs::path folder = m_folder / "progetto.adatta";
    fs::create_directories(folder / "inside");
    // Collects texts in a fixed order: each broken design's message, two failed saves (a folder, a
    // missing parent) and two failed reads (a folder, a missing file). Anything that unexpectedly
    // succeeds leaves an empty string in its place.
    const auto refusals = [&folder, this] {
        std::vector<std::string> shown;
        for (const BrokenCase& c : BrokenDesigns()) {
            const Result<DesignFile> result = ReadDesign(c.text);
            shown.push_back(result.ok() ? "" : result.error().text);
        }
        for (const Status& status : {SaveTextFile(folder, "text"), SaveTextFile(m_folder / "x" / "y.adatta", "text")}) {
            shown.push_back(status.ok() ? "" : status.error().text);
        }
        for (const Result<DesignFile>& read : {ReadDesignFile(folder), ReadDesignFile(m_folder / "none.adatta")}) {
            shown.push_back(read.ok() ? "" : read.error().text);
        }
        return shown;
    };
    const std::vector<std::string> translated = test::InBothLanguages(refusals).english;
    // Index 1 is the "empty" case and index 12 is "kva missing". Counted from the end, size − 4 is
    // the first failed save, after 35 broken designs. Adding or reordering cases moves these
    // indexes.
    ASSERT_GT(translated.size(), 12U);
    EXPECT_EQ(translated[1], "Unreadable design file, line 1: not a complete JSON file (truncated or damaged).");
    EXPECT_EQ(translated[12], R"(Invalid design file: "kva" is missing from "lines".)");
    EXPECT_EQ(translated[translated.size() - 4],
              R"(Cannot save "progetto.adatta" (it is a folder, not a file). Any previous file was left unchanged.)");
}

}  // namespace
}  // namespace adatta::io
