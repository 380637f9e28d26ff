// The run's one random generator. Seeded once, so a headless run with the same seed replays exactly.
#pragma once

#include <cstdint>

namespace qv {

/// A small, fully specified generator (xoshiro128**), the same on every platform and compiler.
class Random {
public:
    explicit Random(uint64_t seed = 1);

    /// Restarts the sequence from `seed`.
    void reseed(uint64_t seed);
    /// The seed the sequence started from.
    uint64_t seed() const { return seed_; }

    /// A float in [min, max], both ends included; min when max < min.
    float range(float min, float max);
    /// An integer in [min, max), the upper end excluded; min when max ≤ min.
    int range(int min, int max);
    /// A float in [0, 1], both ends included.
    float value();
    /// The next raw 32 bits.
    uint32_t next_u32();

private:
    uint64_t seed_ = 1;
    uint32_t s_[4] = {};
};

}  // namespace qv
