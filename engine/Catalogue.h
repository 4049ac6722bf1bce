#pragma once

#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// The texts the layers below the windows show, in Italian (the source, and the key) and in English. Qt stays
// out of these layers, so they look their texts up here rather than through tr(). Each layer keeps its own
// table beside its code; the language and the record of missing texts are shared by all.
namespace adatta::catalogue {

enum class Language { Italian, English };

// One text of the program: the Italian exactly as shown, the English shown in its place. A text with
// values inside is a pattern, the values marked %1 to %9 in both.
struct Entry {
    std::string_view italian;
    std::string_view english;
};

// Italian unless set otherwise, whatever the machine's locale: a script's output must not change with it.
void SetLanguage(Language language);
[[nodiscard]] Language CurrentLanguage();
// "it" or "en"; nothing for anything else.
[[nodiscard]] std::optional<Language> ParseLanguage(std::string_view name);

// One layer's texts, indexed once.
class Table {
public:
    explicit Table(std::span<const Entry> entries);

    // The text in the current language: the Italian itself, byte for byte, in Italian; its English otherwise.
    // A text the table lacks comes back as given and is remembered in Untranslated().
    [[nodiscard]] std::string_view Tr(std::string_view italian) const;
    // The pattern in the current language with %1 to %9 replaced by the values.
    [[nodiscard]] std::string Fill(std::string_view italianPattern,
                                   std::initializer_list<std::string_view> values) const;
    [[nodiscard]] std::span<const Entry> Entries() const { return m_entries; }

private:
    std::span<const Entry> m_entries;
    std::unordered_map<std::string_view, std::string_view> m_english;
};

// %1 to %9 in the pattern replaced by the values in one pass, so a value that holds "%1" stays as it is; a
// placeholder with no value stays visible.
[[nodiscard]] std::string Substitute(std::string_view pattern, std::initializer_list<std::string_view> values);

// The texts looked up in English that their table lacks, since the start or the last Forget.
[[nodiscard]] std::vector<std::string> Untranslated();
void ForgetUntranslated();

}  // namespace adatta::catalogue
