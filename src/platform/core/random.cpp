/*
 * Produces random numbers from four 32-bit words of state. reseed expands one 64-bit seed into
 * those words, next_u32 advances them, and the float and integer forms draw at most one word per
 * call, so the order of calls decides which caller gets which number.
 */
#include "platform/core/random.h"

namespace qv {
namespace {

// k must lie in 1 to 31: at 0 the right shift would be by 32, which is undefined for a 32-bit
// value.
uint32_t rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

uint64_t splitmix64(uint64_t& state) {
    uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

}  // namespace

Random::Random(uint64_t seed) { reseed(seed); }

void Random::reseed(uint64_t seed) {
    seed_ = seed;
    uint64_t sm = seed;
    uint64_t a = splitmix64(sm), b = splitmix64(sm);
    s_[0] = static_cast<uint32_t>(a);
    s_[1] = static_cast<uint32_t>(a >> 32);
    s_[2] = static_cast<uint32_t>(b);
    s_[3] = static_cast<uint32_t>(b >> 32);
}

uint32_t Random::next_u32() {
    uint32_t result = rotl(s_[1] * 5, 7) * 9;
    uint32_t t = s_[1] << 9;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 11);
    return result;
}

float Random::value() {
    // 24 bits over 2^24 − 1, so both 0 and 1 can come out.
    return static_cast<float>(next_u32() >> 8) / static_cast<float>((1u << 24) - 1);
}

float Random::range(float min, float max) {
    if (max < min) return min;
    float v = min + (max - min) * value();
    return v > max ? max : v;  // rounding must not step past the upper end
}

int Random::range(int min, int max) {
    if (max <= min) return min;
    // Widened to 64 bits because max − min can exceed the range of int. For min 3 and max 7 the
    // span is 4, and a draw of 0x80000000 picks 2 and returns 5.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    // Multiply-shift keeps the mapping exact and unbiased enough for game use.
    uint64_t pick = (static_cast<uint64_t>(next_u32()) * span) >> 32;
    return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(pick));
}

}  // namespace qv
