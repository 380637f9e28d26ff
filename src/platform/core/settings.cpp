/*
 * Reads typed values out of text settings. Each typed getter looks its key up and converts the
 * whole text, giving the fallback when the text does not fit, so a bad setting behaves like one
 * that was never set.
 */
#include "platform/core/settings.h"

#include <cmath>
#include <cstdlib>

#include <charconv>

namespace qv {

std::string Settings::get(std::string_view key, std::string_view fallback) const {
    auto it = values_.find(key);
    return it == values_.end() ? std::string(fallback) : it->second;
}

int64_t Settings::get_int(std::string_view key, int64_t fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    int64_t v = 0;
    const std::string& s = it->second;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole text must be consumed: "12" gives 12, while "12px", " 12" and "+12" give the
    // fallback, as does a value too large for 64 bits.
    return ec == std::errc() && end == s.data() + s.size() ? v : fallback;
}

double Settings::get_number(std::string_view key, double fallback) const {
    const std::string text = get(key);
    if (text.empty()) return fallback;
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    // "nan" and "inf" are not numbers a setting can mean: a time-out of NaN would never end.
    return end && *end == '\0' && std::isfinite(v) ? v : fallback;
}

bool Settings::get_bool(std::string_view key, bool fallback) const {
    const std::string text = get(key);
    if (text == "true") return true;
    if (text == "false") return false;
    return fallback;
}

std::vector<std::string> Settings::get_list(std::string_view key) const {
    std::vector<std::string> out;
    const std::string text = get(key);
    size_t begin = 0;
    while (begin <= text.size()) {
        size_t end = text.find(',', begin);
        if (end == std::string::npos) end = text.size();
        std::string item = text.substr(begin, end - begin);
        // For an item of blanks only, the search finds nothing and the erase empties it, so "a,
        // ,b" yields "a" and "b".
        item.erase(0, item.find_first_not_of(" \t"));
        item.erase(item.find_last_not_of(" \t") + 1);
        if (!item.empty()) out.push_back(std::move(item));
        begin = end + 1;
    }
    return out;
}

}  // namespace qv
