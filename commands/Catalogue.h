#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Catalogue.h"

// The commands' and the command line's texts, looked up in their own table; the language, ParseLanguage and
// Untranslated() come from engine/Catalogue.h, shared with the layers below.
namespace adatta::catalogue {

// The text in the current language: the Italian itself, byte for byte, in Italian; its English otherwise.
// A text the catalogue lacks comes back as given and is remembered in Untranslated().
[[nodiscard]] std::string_view Tr(std::string_view italian);

// The pattern in the current language with %1 to %9 replaced by the values, in one pass, so a value that
// holds "%1" stays as it is.
[[nodiscard]] std::string Fill(std::string_view italianPattern, std::initializer_list<std::string_view> values);

// Every text of the catalogue, every layer's, for translators and tests.
[[nodiscard]] std::span<const Entry> Entries();

}  // namespace adatta::catalogue
