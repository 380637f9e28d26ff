// Small helpers shared by the level controller's files.
#pragma once

#include <charconv>
#include <string>

#include "ads/ad_engine.h"
#include "level/level_widgets.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "state/game_play_script.h"

namespace level_detail {

/// The movement hold: while raised, the thief, the countdown and the hazards stand still.
inline bool& hold() {
    return GamePlayScript::levelCompleted_stop_movement;
}

/// Shows or hides the object; a missing one (already logged when it was looked up) is skipped.
inline void show(const qv::Ref<qv::GameObject>& ref, bool on) {
    if (qv::GameObject* go = ref.get()) go->set_active(on);
}

/// The object exists and its own active flag is set.
inline bool shown(const qv::Ref<qv::GameObject>& ref) {
    qv::GameObject* go = ref.get();
    return go && go->active_self();
}

/// The whole number a label shows; anything else reads as 0, so a damaged label never scores.
inline int label_int(const qv::Ref<qv::GameObject>& ref) {
    std::string s = level_ui::text(ref.get());
    int value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    return ec == std::errc() && end == s.data() + s.size() ? value : 0;
}

/// Sends a request to the ad engine, when the run has one.
inline void call_ads(void (AdEngine::*request)()) {
    if (AdEngine* ads = AdEngine::instance.get()) (ads->*request)();
}

}  // namespace level_detail
