#pragma once

#include <string>
#include <string_view>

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

}  // namespace adatta::test
