/*
 * Each array becomes one byte string, a type tag followed by its payload, and goes into the store
 * as Base64 text; single booleans skip this and go in as integers. The loaders undo the steps in
 * order: presence, Base64, length, tag, then entries. A missing key returns empty without a log
 * line, while a failed check logs and returns empty, so callers see the same result for both.
 */
#include "state/prefs_codec.h"

#include <optional>

#include "platform/core/log.h"
#include "state/base64.h"

namespace {

// The tag is the first stored byte. It keeps a boolean array from being read as integers, or the
// reverse, when a key is loaded with the wrong method.
constexpr uint8_t kIntArrayTag = 1;
constexpr uint8_t kBoolArrayTag = 2;
constexpr size_t kBoolHeaderBytes = 5;  // tag, then the entry count as int32
// No array the game keeps comes near this; a damaged count must not ask for gigabytes.
constexpr int32_t kMaxBoolEntries = 1 << 16;

void put_int32(std::vector<uint8_t>& out, int32_t v) {
    // Shifting the unsigned form gives the same bytes on every platform, lowest first: -2 is
    // stored as FE FF FF FF.
    const auto u = static_cast<uint32_t>(v);
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(u >> shift));
}

int32_t get_int32(const uint8_t* p) {
    // Each byte is widened to uint32_t before its shift, so a high top byte never lands in the
    // sign bit of an int. Four bytes must be readable at p; the loaders check lengths first.
    return static_cast<int32_t>(uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24);
}

void log_corrupt(std::string_view key) { qv::log::error("Corrupt preference file for {}", key); }

// The decoded bytes of an array value, or nullopt (logged) when the text is not Base64.
std::optional<std::vector<uint8_t>> stored_bytes(const qv::Prefs& prefs, std::string_view key) {
    auto bytes = base64::decode(prefs.get_string(key));
    if (!bytes) log_corrupt(key);
    return bytes;
}

}  // namespace

bool PrefsCodec::StoreBool(qv::Prefs& prefs, std::string_view key, bool value) {
    return prefs.set_int(key, value ? 1 : 0);
}

bool PrefsCodec::LoadBool(const qv::Prefs& prefs, std::string_view key) { return prefs.get_int(key, 0) == 1; }

bool PrefsCodec::StoreBoolArray(qv::Prefs& prefs, std::string_view key, const std::vector<bool>& values) {
    if (values.empty()) {
        qv::log::error("The bool array cannot have 0 entries when setting {}", key);
        return false;
    }
    std::vector<uint8_t> bytes;
    bytes.reserve(kBoolHeaderBytes + (values.size() + 7) / 8);
    bytes.push_back(kBoolArrayTag);
    put_int32(bytes, static_cast<int32_t>(values.size()));
    // The zero fill lets the loop below set bits for true entries only. Ten entries take 5 + 2 = 7
    // bytes.
    bytes.resize(kBoolHeaderBytes + (values.size() + 7) / 8, 0);
    for (size_t i = 0; i < values.size(); ++i) {
        // Entries fill each byte from its lowest bit: entry 9 is bit 1 of byte 6.
        if (values[i]) bytes[kBoolHeaderBytes + i / 8] |= static_cast<uint8_t>(1u << (i % 8));
    }
    return prefs.set_string(key, base64::encode(bytes));
}

std::vector<bool> PrefsCodec::LoadBoolArray(const qv::Prefs& prefs, std::string_view key) {
    if (!prefs.has_key(key)) return {};
    auto bytes = stored_bytes(prefs, key);
    if (!bytes) return {};
    // StoreBoolArray refuses empty arrays, so a valid value has at least one byte of bits after
    // the header.
    if (bytes->size() < kBoolHeaderBytes + 1) {
        log_corrupt(key);
        return {};
    }
    if ((*bytes)[0] != kBoolArrayTag) {
        qv::log::error("{} is not a boolean array", key);
        return {};
    }
    const int32_t count = get_int32(bytes->data() + 1);
    // This check must come before the vector is sized from the count.
    if (count < 0 || count > kMaxBoolEntries) {
        log_corrupt(key);
        return {};
    }
    // A count beyond the stored bits reads the missing entries as false.
    std::vector<bool> values(static_cast<size_t>(count), false);
    const size_t stored_bits = (bytes->size() - kBoolHeaderBytes) * 8;
    for (size_t i = 0; i < values.size() && i < stored_bits; ++i) {
        values[i] = ((*bytes)[kBoolHeaderBytes + i / 8] >> (i % 8) & 1) != 0;
    }
    return values;
}

bool PrefsCodec::StoreIntArray(qv::Prefs& prefs, std::string_view key, std::span<const int32_t> values) {
    if (values.empty()) {
        qv::log::error("The int array cannot have 0 entries when setting {}", key);
        return false;
    }
    std::vector<uint8_t> bytes;
    bytes.reserve(1 + 4 * values.size());
    bytes.push_back(kIntArrayTag);
    for (int32_t v : values) put_int32(bytes, v);
    return prefs.set_string(key, base64::encode(bytes));
}

std::vector<int32_t> PrefsCodec::LoadIntArray(const qv::Prefs& prefs, std::string_view key) {
    if (!prefs.has_key(key)) return {};
    auto bytes = stored_bytes(prefs, key);
    if (!bytes) return {};
    // The empty test comes first because size() - 1 would wrap on zero. Three integers take 1 + 12
    // = 13 bytes.
    if (bytes->empty() || (bytes->size() - 1) % 4 != 0) {
        log_corrupt(key);
        return {};
    }
    if ((*bytes)[0] != kIntArrayTag) {
        qv::log::error("{} is not a {} array", key, "int");
        return {};
    }
    std::vector<int32_t> values;
    values.reserve((bytes->size() - 1) / 4);
    for (size_t at = 1; at < bytes->size(); at += 4) values.push_back(get_int32(bytes->data() + at));
    return values;
}
