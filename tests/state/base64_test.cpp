// Base64 as saved arrays use it: the standard alphabet, padded, nothing else accepted.
#include "state/base64.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks encoding and decoding against each other and against fixed texts, then checks that
// malformed text decodes to no value instead of to partial bytes.
std::vector<uint8_t> bytes_of(std::string_view s) { return {s.begin(), s.end()}; }

TEST(Base64, MatchesTheStandardVectors) {
    const std::pair<const char*, const char*> vectors[] = {
        {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, text] : vectors) {
        EXPECT_EQ(base64::encode(bytes_of(plain)), text);
        EXPECT_EQ(base64::decode(text), bytes_of(plain)) << text;
    }
}

TEST(Base64, EveryByteValueSurvivesAtEveryPaddingLength) {
    std::vector<uint8_t> all;
    // Counts down from 255, so the two shorter prefixes below lack only the lowest values, and the
    // full 256 bytes hold every one.
    for (int i = 0; i < 256; ++i) all.push_back(static_cast<uint8_t>(255 - i));
    // 254, 255 and 256 leave remainders 2, 0 and 1 when divided by 3, which gives one, no and two
    // padding characters.
    for (size_t n = 254; n <= 256; ++n) {
        const std::vector<uint8_t> bytes(all.begin(), all.begin() + static_cast<long>(n));
        const std::string text = base64::encode(bytes);
        EXPECT_EQ(text.size() % 4, 0u);
        EXPECT_EQ(base64::decode(text), bytes);
    }
    // "+" and "/" are the two last digits; "-" and "_" belong to the URL alphabet, not this one.
    EXPECT_EQ(base64::encode(std::vector<uint8_t>{0xfb, 0xff}), "+/8=");
}

TEST(Base64, RejectsWhatIsNotPaddedStandardBase64) {
    for (const char* text : {"Zg", "Zg=", "Zm9vY", "Z===", "====", "=Zg=", "Zg==Zg==", "Zm9v\n", "Zm 9", "-_8=",
                             "Zm9\x80", "AgMAAAAB!"}) {
        EXPECT_FALSE(base64::decode(text).has_value()) << "\"" << text << "\"";
    }
}

}  // namespace
