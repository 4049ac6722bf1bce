#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Catalogue.h"

namespace adatta::test {

// English for one test, Italian again after it whatever happens: the language belongs to the process.
class InEnglish {
public:
    InEnglish() {
        catalogue::SetLanguage(catalogue::Language::English);
        catalogue::ForgetUntranslated();
    }
    ~InEnglish() { catalogue::SetLanguage(catalogue::Language::Italian); }
    InEnglish(const InEnglish&) = delete;
    InEnglish& operator=(const InEnglish&) = delete;
};

// The first word of a text that only Italian would have, or empty: what an English text left half
// translated shows.
inline std::string_view ItalianWordIn(std::string_view text) {
    for (const std::string_view word :
         {" non ",    "della",  " deve", "rete",        "Nessun",        "Progetto", "può",
          "ingresso", "uscita", "Pista", "Linea",       "Trasformatore", "aperto",   "caricato",
          "File ",    "riga",   "manca", "Impossibile", " è ",           " o "}) {
        if (text.find(word) != std::string_view::npos) {
            return word;
        }
    }
    return {};
}

// The texts `shown` gives, once in Italian and once in English.
struct BothLanguages {
    std::vector<std::string> italian;
    std::vector<std::string> english;
};

// Runs `shown` in Italian, then in English, and checks that every text it gives is translated: no text missing
// from its table, none left as it was, and, unless told otherwise, no Italian word in the English.
template <typename Shown>
BothLanguages InBothLanguages(Shown shown, bool lookForItalianWords = true) {
    BothLanguages texts{shown(), {}};
    {
        const InEnglish english;
        texts.english = shown();
        EXPECT_EQ(catalogue::Untranslated(), std::vector<std::string>{});
    }
    EXPECT_EQ(texts.english.size(), texts.italian.size());
    if (texts.english.size() != texts.italian.size()) {
        texts.english.clear();
        texts.italian.clear();
    }
    for (std::size_t i = 0; i < texts.italian.size(); ++i) {
        EXPECT_NE(texts.english[i], texts.italian[i]);
        if (lookForItalianWords) {
            EXPECT_EQ(ItalianWordIn(texts.english[i]), "") << texts.english[i];
        }
    }
    return texts;
}

}  // namespace adatta::test
