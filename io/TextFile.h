#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "io/Result.h"

namespace adatta::io {

// A whole file as text, or the message saying it could not be opened or read.
[[nodiscard]] Result<std::string> ReadTextFile(const std::filesystem::path& path);

// Writes the text to a temporary file in the same folder, then renames it over `path`: a failure leaves
// any old file whole.
[[nodiscard]] Status SaveTextFile(const std::filesystem::path& path, std::string_view text);

}  // namespace adatta::io
