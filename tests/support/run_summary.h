// Reading the one-line summary a headless run prints at its end ("quorvik: frames=60 ... scene=home").
#pragma once

#include <string>
#include <string_view>

namespace quorvik::test {

/// The value of `key` in the last summary line of `out` ("1-1" for key "level"); empty when the
/// line or the key is missing.
inline std::string summary_value(std::string_view out, std::string_view key) {
    const size_t line = out.rfind("quorvik: frames=");
    if (line == std::string_view::npos) return {};
    std::string_view summary = out.substr(line);
    summary = summary.substr(0, summary.find('\n'));
    // Appended piece by piece: GCC 12 at -O2 misreads `" " + std::string` as an overlapping copy.
    std::string wanted(" ");
    wanted.append(key).append("=");
    std::string spaced(" ");
    spaced.append(summary.substr(std::string_view("quorvik:").size()));
    const size_t at = spaced.find(wanted);
    if (at == std::string::npos) return {};
    const size_t from = at + wanted.size();
    return spaced.substr(from, spaced.find(' ', from) - from);
}

}  // namespace quorvik::test
