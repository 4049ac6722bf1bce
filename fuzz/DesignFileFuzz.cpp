// The design-file reader on any bytes: it never crashes, and what it accepts writes and reads back to the
// same texts.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/FuzzSupport.h"
#include "io/DesignFile.h"

// Any bytes are read as a design file. A refusal must carry a message. An accepted design must
// hold every input field, and writing it then reading it back must succeed and give the same
// inputs, feedback, line texts and Touchstone source.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    using adatta::fuzz::Require;
    using namespace adatta::io;
    // A view over exactly the given bytes, so the reader sees nothing after them.
    const std::string_view text(reinterpret_cast<const char*>(bytes), size);
    const Result<DesignFile> read = ReadDesign(text);
    if (!read.ok()) {
        Require(!read.error().text.empty(), "a refusal has a message");
        return 0;
    }
    const DesignFile& design = read.value();
    Require(design.input.size() >= std::size(kDesignInputFields), "every field is there");
    const Result<DesignFile> again = ReadDesign(WriteDesign(design));
    Require(again.ok(), "what is written reads");
    const DesignFile& back = again.value();
    Require(back.input == design.input && back.feedback == design.feedback && back.zos == design.zos &&
                back.kvs == design.kvs && back.kva == design.kva &&
                back.touchstone.has_value() == design.touchstone.has_value(),
            "what is written reads back the same");
    // The has_value comparison above has already aborted unless back holds a source too, so the
    // source is dereferenced on both sides only here.
    if (design.touchstone) {
        Require(back.touchstone->file == design.touchstone->file && back.touchstone->fMHz == design.touchstone->fMHz,
                "the Touchstone source reads back the same");
    }
    return 0;
}
