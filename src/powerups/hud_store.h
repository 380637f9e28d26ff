// Store reads and writes of the head-up display and the pick-ups, by key at the moment of use, and
// the one rule for their sound effects (silent while "isMute" is stored true).
#pragma once

#include <cstdint>

#include "platform/core/world.h"
#include "platform/store/prefs.h"
#include "state/prefs_codec.h"

namespace hud_store {

/// The stored integer under `key`; 0 when it or the store is missing.
inline int32_t get_int(const qv::World& world, const char* key) {
    const qv::Prefs* prefs = world.find_service<qv::Prefs>();
    return prefs ? prefs->get_int(key, 0) : 0;
}

/// Stores `value` under `key`; nothing without a store.
inline void set_int(const qv::World& world, const char* key, int32_t value) {
    if (qv::Prefs* prefs = world.find_service<qv::Prefs>()) prefs->set_int(key, value);
}

/// The stored flag under `key` (true only for the integer 1).
inline bool get_bool(const qv::World& world, const char* key) {
    const qv::Prefs* prefs = world.find_service<qv::Prefs>();
    return prefs && PrefsCodec::LoadBool(*prefs, key);
}

/// Effects stay silent while the stored "isMute" is set.
inline bool muted(const qv::World& world) {
    return get_bool(world, "isMute");
}

}  // namespace hud_store
