// Coins, scores and money at the limits of int32: held there, never wrapped.
#include "state/saturating.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int64_t kHuge = std::numeric_limits<int64_t>::max();

struct Sum {
    int32_t total;
    int64_t amount;
    int32_t expected;
};

class SaturatingAdd : public testing::TestWithParam<Sum> {};

TEST_P(SaturatingAdd, StaysInsideTheInt32Range) {
    EXPECT_EQ(saturating_add(GetParam().total, GetParam().amount), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Coins, SaturatingAdd,
                         testing::Values(Sum{1000, 240, 1240},              // an ordinary credit
                                         Sum{kMax - 240, 240, kMax},        // lands exactly on the limit
                                         Sum{kMax - 100, 240, kMax},        // would wrap to −2,147,483,456
                                         Sum{kMax, kMax, kMax}, Sum{kMax, 0, kMax},
                                         Sum{500, -500, 0},                 // a purchase
                                         Sum{kMin + 10, -500, kMin},        // a debt cannot wrap either
                                         Sum{kMin, kMin, kMin}, Sum{0, kHuge, kMax}, Sum{0, -kHuge - 1, kMin},
                                         Sum{kMax, -kHuge - 1, kMin}));

TEST(SaturatingInt32, ClampsA64BitResult) {
    EXPECT_EQ(saturating_int32(int64_t{kMax} + 1), kMax);
    EXPECT_EQ(saturating_int32(int64_t{kMin} - 1), kMin);
    EXPECT_EQ(saturating_int32(-42), -42);
    static_assert(saturating_add(kMax, 1) == kMax, "usable where constants are");
}

}  // namespace
