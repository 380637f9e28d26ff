/*
 * Turns the text of a configuration answer into integers and filters the resulting list. Both
 * readers rely on read_code, which takes or rejects a piece as a whole, and they append to the
 * caller's list without clearing it. Filtering is a separate step for the caller to run
 * afterwards.
 */
#include "ads/ad_config_answer.h"

#include <algorithm>
#include <charconv>

namespace {
bool is_space(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }
}  // namespace

std::optional<int32_t> read_code(std::string_view text) {
    while (!text.empty() && is_space(text.front())) text.remove_prefix(1);
    while (!text.empty() && is_space(text.back())) text.remove_suffix(1);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);  // from_chars takes only '-'
    if (text.empty() || text.front() == '+') return std::nullopt;
    int32_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Both checks are needed: "99999999999" fails through ec, while "4x" parses as 4 but stops
    // before the end.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

void read_codes(std::string_view body, std::vector<int32_t>& list) {
    for (;;) {
        const size_t hash = body.find('#');
        // Without another '#', hash is npos and substr takes the whole rest; "4##3" stops after 4.
        const std::optional<int32_t> code = read_code(body.substr(0, hash));
        if (!code) return;
        list.push_back(*code);
        if (hash == std::string_view::npos) return;
        body.remove_prefix(hash + 1);
    }
}

void read_interstitial_answer(std::string_view body, std::vector<int32_t>& list, int32_t& fulladType) {
    const size_t last = body.rfind('~');
    const std::optional<int32_t> mode = read_code(last == std::string_view::npos ? body : body.substr(last + 1));
    // An unreadable mode leaves both outputs untouched, even when good codes stand before it.
    if (!mode) return;
    fulladType = *mode;
    const size_t first = body.find('~');
    if (first == std::string_view::npos) return;
    read_codes(body.substr(0, first), list);
}

void keep_supported(std::vector<int32_t>& list, const std::vector<int32_t>& supported) {
    std::erase_if(list, [&](int32_t code) { return std::find(supported.begin(), supported.end(), code) == supported.end(); });
}
