// What the store keeps in memory for each key, and the cache that holds it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

namespace qv::store {

/// One stored value; the alternative is the key's type.
using PrefValue = std::variant<int32_t, float, std::string>;

/// Hashes std::string and std::string_view alike, so lookups by view never build a string.
struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>{}(key); }
};

/// Every key of the save, exactly as it is on disk.
using PrefCache = std::unordered_map<std::string, PrefValue, KeyHash, std::equal_to<>>;

}  // namespace qv::store
