/*
 * Holds a process-wide language, Italian at start, in an atomic, and translates Italian phrases
 * through Tables. Tr returns the phrase itself for Italian or an empty phrase, the English entry
 * when found, and otherwise records the miss in a mutex-guarded set that Untranslated copies and
 * ForgetUntranslated clears. Substitute fills %1 to %9 placeholders.
 */
#include "engine/Catalogue.h"

#include <atomic>
#include <mutex>
#include <set>

namespace adatta::catalogue {
namespace {

std::atomic<Language> g_language{Language::Italian};

std::mutex g_untranslatedMutex;
std::set<std::string> g_untranslated;

}  // namespace

void SetLanguage(Language language) { g_language.store(language); }

Language CurrentLanguage() { return g_language.load(); }

std::optional<Language> ParseLanguage(std::string_view name) {
    if (name == "it") {
        return Language::Italian;
    }
    if (name == "en") {
        return Language::English;
    }
    return std::nullopt;
}

Table::Table(std::span<const Entry> entries) : m_entries(entries) {
    for (const Entry& entry : entries) {
        m_english.emplace(entry.italian, entry.english);
    }
}

std::string_view Table::Tr(std::string_view italian) const {
    if (CurrentLanguage() == Language::Italian || italian.empty()) {
        return italian;
    }
    if (const auto found = m_english.find(italian); found != m_english.end()) {
        return found->second;
    }
    // Only a miss takes the lock, so found phrases never wait on it.
    const std::scoped_lock lock(g_untranslatedMutex);
    g_untranslated.emplace(italian);
    return italian;
}

std::string Table::Fill(std::string_view italianPattern, std::initializer_list<std::string_view> values) const {
    return Substitute(Tr(italianPattern), values);
}

std::string Substitute(std::string_view pattern, std::initializer_list<std::string_view> values) {
    std::string text;
    text.reserve(pattern.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // Only one digit is read: with values "3" and "5", "%1 di %2" gives "3 di 5", "%10" gives
        // "30", and %0 or a number past the values stays as written.
        if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' && pattern[i + 1] <= '9') {
            const auto index = static_cast<std::size_t>(pattern[i + 1] - '1');
            if (index < values.size()) {
                text += *(values.begin() + index);
                ++i;
                continue;
            }
        }
        text += pattern[i];
    }
    return text;
}

std::vector<std::string> Untranslated() {
    const std::scoped_lock lock(g_untranslatedMutex);
    // A copy in the set's sorted order, taken under the lock.
    return {g_untranslated.begin(), g_untranslated.end()};
}

void ForgetUntranslated() {
    const std::scoped_lock lock(g_untranslatedMutex);
    g_untranslated.clear();
}

}  // namespace adatta::catalogue
