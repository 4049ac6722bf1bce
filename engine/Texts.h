#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "engine/Catalogue.h"

// The engine's own texts (refusals of a network, of a low-noise design, microstrip warnings, line titles)
// looked up in the engine's table.
namespace adatta::rf::text {

[[nodiscard]] std::string_view Tr(std::string_view italian);
[[nodiscard]] std::string Fill(std::string_view italianPattern, std::initializer_list<std::string_view> values);
[[nodiscard]] std::span<const catalogue::Entry> Entries();

}  // namespace adatta::rf::text
