#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "commands/Views.h"

namespace adatta::fuzz {

// A broken property is a finding like a crash: report it and stop, so that libFuzzer keeps the input.
inline void Require(bool condition, std::string_view what, std::string_view detail = "") {
    if (!condition) {
        std::fprintf(stderr, "fuzz property broken: %.*s [%.*s]\n", static_cast<int>(what.size()), what.data(),
                     static_cast<int>(detail.size()), detail.data());
        std::abort();
    }
}

// Keeps the messages a command shows, in order.
class RecordingMessages final : public MessageView {
public:
    void ShowMessage(const std::string& text) override { m_messages.push_back(text); }
    [[nodiscard]] const std::vector<std::string>& Messages() const { return m_messages; }

private:
    std::vector<std::string> m_messages;
};

}  // namespace adatta::fuzz
