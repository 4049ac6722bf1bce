#include "commands/Fields.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace adatta {
namespace {

template <std::size_t N>
const FieldSpec* Find(const std::array<FieldSpec, N>& table, std::string_view control) {
    const auto it = std::find_if(table.begin(), table.end(), [&](const FieldSpec& f) { return f.control == control; });
    return it == table.end() ? nullptr : &*it;
}

}  // namespace

const FieldSpec& FindField(std::string_view control) {
    if (const FieldSpec* field = Find(kInputFields, control)) {
        return *field;
    }
    if (const FieldSpec* field = Find(kLineFields, control)) {
        return *field;
    }
    throw std::out_of_range("no field named " + std::string(control));
}

}  // namespace adatta
