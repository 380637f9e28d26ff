/*
 * Converts between bytes and padded Base64 text by packing each group into a 24-bit number and
 * cutting it up again, as 6-bit digits one way and as bytes the other. Both directions derive from
 * the same alphabet, the decoder through a reverse table built at compile time.
 */
#include "state/base64.h"

#include <array>

namespace base64 {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int8_t kInvalid = -1;

// Has an entry for all 256 byte values, so any input character can index it once cast to unsigned;
// a negative char would otherwise index out of range.
constexpr std::array<int8_t, 256> make_values() {
    std::array<int8_t, 256> values{};
    values.fill(kInvalid);
    for (int i = 0; i < 64; ++i) values[static_cast<uint8_t>(kAlphabet[i])] = static_cast<int8_t>(i);
    return values;
}
constexpr std::array<int8_t, 256> kValues = make_values();

}  // namespace

std::string encode(std::span<const uint8_t> bytes) {
    std::string out;
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const uint32_t n = uint32_t{bytes[i]} << 16 | uint32_t{bytes[i + 1]} << 8 | bytes[i + 2];
        out += kAlphabet[n >> 18 & 63];
        out += kAlphabet[n >> 12 & 63];
        out += kAlphabet[n >> 6 & 63];
        out += kAlphabet[n & 63];
    }
    const size_t rest = bytes.size() - i;
    if (rest > 0) {
        // Missing bytes count as zero bits. The single byte 77 gives digits 19 and 16, written
        // "TQ==".
        const uint32_t n = uint32_t{bytes[i]} << 16 | (rest == 2 ? uint32_t{bytes[i + 1]} << 8 : 0);
        out += kAlphabet[n >> 18 & 63];
        out += kAlphabet[n >> 12 & 63];
        out += rest == 2 ? kAlphabet[n >> 6 & 63] : '=';
        out += '=';
    }
    return out;
}

std::optional<std::vector<uint8_t>> decode(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    size_t pad = 0;
    // Looking two back is in range, because non-empty text has at least 4 characters here. For
    // "A===" the count stops at 2, and the third "=" is then rejected as a digit.
    if (!text.empty() && text.back() == '=') pad = text[text.size() - 2] == '=' ? 2 : 1;
    std::vector<uint8_t> out;
    out.reserve(text.size() / 4 * 3 - pad);
    for (size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        const size_t digits = last ? 4 - pad : 4;
        uint32_t n = 0;
        for (size_t k = 0; k < 4; ++k) {
            int8_t v = 0;
            // "=" is only padding at the very end; anywhere else, like any stray byte, it is invalid.
            if (k < digits) {
                v = kValues[static_cast<uint8_t>(text[i + k])];
                if (v == kInvalid) return std::nullopt;
            }
            n = n << 6 | static_cast<uint32_t>(v);
        }
        // "TQ==" has 2 digits, so only this byte, 77, is written. Empty text never gets here and
        // yields an empty vector, not nullopt.
        out.push_back(static_cast<uint8_t>(n >> 16));
        if (digits > 2) out.push_back(static_cast<uint8_t>(n >> 8));
        if (digits > 3) out.push_back(static_cast<uint8_t>(n));
    }
    return out;
}

}  // namespace base64
