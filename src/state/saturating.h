// Coins, scores and money held at the limits of the 32-bit integers the save stores them in.
// A balance near the limit must stay there after one more level, not wrap to a large debt.
#pragma once

#include <cstdint>
#include <limits>

/// `value` held to the int32 range.
constexpr int32_t saturating_int32(int64_t value) {
    constexpr int64_t lo = std::numeric_limits<int32_t>::min();
    constexpr int64_t hi = std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(value < lo ? lo : value > hi ? hi : value);
}

/// `total + amount`, held at the int32 limits instead of wrapping (`amount` may be negative).
constexpr int32_t saturating_add(int32_t total, int64_t amount) {
    // An int64 amount beyond ±2^62 cannot come from int32 inputs; clamp it first so the sum fits.
    constexpr int64_t reach = int64_t{1} << 62;
    amount = amount < -reach ? -reach : amount > reach ? reach : amount;
    return saturating_int32(int64_t{total} + amount);
}
