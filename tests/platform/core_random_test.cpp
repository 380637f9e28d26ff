// The run's one generator: a seed replays the same numbers, float ranges include both ends and
// integer ranges leave out the upper one, as the game's random picks assume.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "platform/core/random.h"
#include "platform/core/world.h"

namespace {

std::vector<uint32_t> draws(qv::Random& r, int n) {
    std::vector<uint32_t> out;
    for (int i = 0; i < n; ++i) out.push_back(r.next_u32());
    return out;
}

TEST(CoreRandom, TheSameSeedReplaysTheSameSequence) {
    qv::Random a(42), b(42), c(43);
    std::vector<uint32_t> first = draws(a, 100);
    EXPECT_EQ(first, draws(b, 100));
    EXPECT_NE(first, draws(c, 100));
    a.reseed(42);
    EXPECT_EQ(draws(a, 100), first) << "reseeding starts the sequence over";
    EXPECT_EQ(a.seed(), 42u);
    EXPECT_EQ(qv::World(42).random().next_u32(), first[0]) << "the world's generator takes the run's seed";
}

TEST(CoreRandom, SuccessiveDrawsDiffer) {
    qv::Random r(7);
    std::vector<uint32_t> d = draws(r, 1000);
    EXPECT_EQ(std::set<uint32_t>(d.begin(), d.end()).size(), d.size());
}

struct FloatRange {
    float min, max;
};

class CoreFloatDraws : public ::testing::TestWithParam<FloatRange> {};

TEST_P(CoreFloatDraws, StayWithinBothEnds) {
    const FloatRange& c = GetParam();
    qv::Random r(99);
    float lo = c.max, hi = c.min;
    for (int i = 0; i < 100000; ++i) {
        float v = r.range(c.min, c.max);
        ASSERT_GE(v, c.min);
        ASSERT_LE(v, c.max);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    // The draws spread over the whole range rather than a part of it.
    const float span = c.max - c.min;
    EXPECT_LE(lo - c.min, span * 1e-3f);
    EXPECT_LE(c.max - hi, span * 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Ranges, CoreFloatDraws,
                         ::testing::Values(FloatRange{0, 1}, FloatRange{-3.5f, 2.25f}, FloatRange{1, 1},
                                           FloatRange{100, 100.5f}, FloatRange{-1e6f, 1e6f},
                                           FloatRange{-10, -3.7f}));

TEST(CoreRandom, AnEmptyFloatRangeGivesItsOnlyValue) {
    qv::Random r(5);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(r.range(1.0f, 1.0f), 1.0f);
    EXPECT_EQ(r.range(3.0f, 2.0f), 3.0f);  // reversed: the lower argument
}

// Seeds whose first raw draw has the 24 bits a float draw uses all clear, or all set.
constexpr uint64_t kSeedDrawingZero = 3054910;
constexpr uint64_t kSeedDrawingOne = 19333426;

TEST_P(CoreFloatDraws, ReachBothEndsExactly) {
    const FloatRange& c = GetParam();
    qv::Random low(kSeedDrawingZero), high(kSeedDrawingOne);
    EXPECT_EQ(low.range(c.min, c.max), c.min);
    EXPECT_EQ(high.range(c.min, c.max), c.max) << "rounding must not step past the upper end either";
}

TEST(CoreRandom, UnitValuesReachZeroAndOne) {
    EXPECT_EQ(qv::Random(kSeedDrawingZero).value(), 0.0f);
    EXPECT_EQ(qv::Random(kSeedDrawingOne).value(), 1.0f);
}

struct IntRange {
    int min, max;
    std::set<int> all;  // every value that must come up
};

class CoreIntDraws : public ::testing::TestWithParam<IntRange> {};

TEST_P(CoreIntDraws, LeaveOutTheUpperEnd) {
    const IntRange& c = GetParam();
    qv::Random r(2024);
    std::set<int> seen;
    for (int i = 0; i < 20000; ++i) seen.insert(r.range(c.min, c.max));
    EXPECT_EQ(seen, c.all);
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, CoreIntDraws,
    ::testing::Values(IntRange{0, 3, {0, 1, 2}}, IntRange{-2, 2, {-2, -1, 0, 1}},
                      IntRange{1, 19, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18}},
                      IntRange{5, 5, {5}}, IntRange{5, 4, {5}}, IntRange{7, 8, {7}}));

TEST(CoreRandom, WideIntegerRangesStayInside) {
    qv::Random r(3);
    for (int i = 0; i < 10000; ++i) {
        int v = r.range(INT32_MIN, INT32_MAX);
        ASSERT_LT(v, INT32_MAX);
    }
}

}  // namespace
