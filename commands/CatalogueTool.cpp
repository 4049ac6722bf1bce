// Writes the catalogue of texts for a translator: one text a line, the Italian key, a tab, its English.
// A tab, a line break or a backslash inside a text is written \t, \n or \\ so each text stays on its line.
#include <iostream>
#include <string>
#include <string_view>

#include "commands/Catalogue.h"

namespace {

std::string Escaped(std::string_view text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\\': out += "\\\\"; break;
        default: out += c;
        }
    }
    return out;
}

}  // namespace

int main() {
    for (const adatta::catalogue::Entry& entry : adatta::catalogue::Entries()) {
        std::cout << Escaped(entry.italian) << '\t' << Escaped(entry.english) << '\n';
    }
    return std::cout.good() ? 0 : 1;
}
