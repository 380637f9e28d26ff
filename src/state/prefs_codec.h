// The game's values on top of the store: booleans as the integers 1/0, boolean and integer arrays as
// Base64 text of a tagged little-endian layout. Saved games depend on these bytes; see docs/save-format.md.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "platform/store/prefs.h"

class PrefsCodec {
public:
    /// Stores 1 for true, 0 for false; false if the store refused the write.
    static bool StoreBool(qv::Prefs& prefs, std::string_view key, bool value);
    /// True only when `key` holds the integer 1 (missing, any other number or another type: false).
    static bool LoadBool(const qv::Prefs& prefs, std::string_view key);

    /// Stores the entries as bits; an empty array is refused (logged, nothing written). False if refused.
    static bool StoreBoolArray(qv::Prefs& prefs, std::string_view key, const std::vector<bool>& values);
    /// The stored entries; empty if `key` is missing or its value is damaged (logged).
    static std::vector<bool> LoadBoolArray(const qv::Prefs& prefs, std::string_view key);

    /// Stores the entries as int32; an empty array is refused (logged, nothing written). False if refused.
    static bool StoreIntArray(qv::Prefs& prefs, std::string_view key, std::span<const int32_t> values);
    /// The stored entries; empty if `key` is missing or its value is damaged (logged).
    static std::vector<int32_t> LoadIntArray(const qv::Prefs& prefs, std::string_view key);
};
