#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "engine/Catalogue.h"

// The texts of the files read and written: why a Touchstone file, a design file or a file on disk cannot
// be read or saved, looked up in the files layer's table.
namespace adatta::io::text {

[[nodiscard]] std::string_view Tr(std::string_view italian);
[[nodiscard]] std::string Fill(std::string_view italianPattern, std::initializer_list<std::string_view> values);
[[nodiscard]] std::span<const catalogue::Entry> Entries();

}  // namespace adatta::io::text
