// SHA-256 (FIPS 180-4), for the hashed device id: one short hash at start, where loading and
// setting up a general crypto library cost a quarter of a headless start.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace qv {

/// The SHA-256 digest of `data`.
std::array<uint8_t, 32> sha256(std::string_view data);

}  // namespace qv
