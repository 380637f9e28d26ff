/*
 * Screens JSON text for nesting depth and number size before handing it to the parser. parse_json
 * scans the raw characters first, parses without exceptions, and parses again only after a
 * failure, to obtain a message. The scan follows strings, brackets and numbers but leaves syntax
 * to the parser, so malformed text may pass it. It stops at the first fault, and an empty result
 * means there was none.
 */
#include "platform/core/json_limits.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <string>

namespace qv {
namespace {

bool starts_number(char c) { return c == '-' || (c >= '0' && c <= '9'); }
bool in_number(char c) {
    return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
}

// A number beyond double's range overflows; one too small for it is merely zero.
bool underflows(std::string_view token) {
    // std::from_chars reports both extremes as out of range, so the exponent's sign decides:
    // "1e-400" underflows, "1e400" does not.
    const size_t e = token.find_first_of("eE");
    return e != std::string_view::npos && e + 1 < token.size() && token[e + 1] == '-';
}

std::string at(int line, size_t column, const std::string& rule) {
    return "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + rule;
}

std::string shortened(std::string_view token) {
    return token.size() <= 24 ? std::string(token) : std::string(token.substr(0, 20)) + "...";
}

}  // namespace

std::string check_json_limits(std::string_view text, const JsonLimits& limits) {
    int line = 1;
    size_t line_start = 0;
    int depth = 0;
    bool in_string = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\n') {
            ++line;
            line_start = i + 1;
        }
        if (in_string) {
            // Skipping the character after a backslash keeps an escaped quote from ending the
            // string. Brackets and digits inside strings are not examined.
            if (c == '\\')
                ++i;
            else if (c == '"')
                in_string = false;
            continue;
        }
        if (c == '"') {
            in_string = true;
        } else if (c == '[' || c == '{') {
            // Counted before comparing, so with a limit of 64 the 64th level passes and the 65th
            // is refused.
            if (++depth > limits.max_depth)
                return at(line, i - line_start + 1, "nested deeper than " + std::to_string(limits.max_depth));
        } else if (c == ']' || c == '}') {
            --depth;
        } else if (starts_number(c)) {
            size_t end = i;
            while (end < text.size() && in_number(text[end])) ++end;
            const std::string_view token = text.substr(i, end - i);
            double value = 0;
            const auto [stop, ec] = std::from_chars(token.data(), token.data() + token.size(), value);
            // On a range error `value` keeps its initial 0, so the magnitude test alone would miss
            // an overflow. A token that is no number at all, such as a lone "-", is left for the
            // parser.
            const bool overflow = ec == std::errc::result_out_of_range && !underflows(token);
            if (overflow || (ec == std::errc() && !(std::fabs(value) <= limits.max_magnitude)))
                return at(line, i - line_start + 1,
                          "the number " + shortened(token) + " is larger than " +
                              std::to_string(static_cast<long long>(limits.max_magnitude)) + " either way");
            // The loop's own increment then lands on the first character after the number, which
            // may be a newline or a bracket that must be counted.
            i = end - 1;
        }
    }
    return {};
}

std::string json_excerpt(const nlohmann::json& value) {
    constexpr size_t kShown = 60;
    // The replace handler substitutes invalid UTF-8 instead of throwing, so building an error
    // message cannot fail on bad text.
    std::string text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (text.size() > kShown) text = text.substr(0, kShown) + "...";
    return text;
}

bool parse_json(std::string_view text, nlohmann::json& out, std::string& error, const JsonLimits& limits) {
    // Must come before parsing, so that text nested too deeply never becomes a tree.
    if (std::string fault = check_json_limits(text, limits); !fault.empty()) {
        error = std::move(fault);
        return false;
    }
    // The false argument makes a syntax error yield a discarded value instead of an exception.
    out = nlohmann::json::parse(text, nullptr, false);
    if (!out.is_discarded()) return true;
    // Parse again with exceptions on, only to learn where and what the fault is.
    try {
        out = nlohmann::json::parse(text);
        error = "not valid JSON";
    } catch (const nlohmann::json::exception& e) {
        std::string what = e.what();
        // "[json.exception.parse_error.101] parse error at line 1, column 5: ..." without the tag.
        if (const size_t tag_end = what.find("] "); what.starts_with("[json.") && tag_end != std::string::npos)
            what.erase(0, tag_end + 2);
        error = "not valid JSON: " + what;
    }
    // Clears the discarded value after a syntax fault; after a limit fault `out` is left as the
    // caller passed it.
    out = nullptr;
    return false;
}

}  // namespace qv
