#include "platform/render/gl/clips.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/ui/animator.h"

namespace qv {

namespace {

// The cover is switched on for exactly this long before the level hides it.
constexpr double kBlackFadeSeconds = 1.5;

}  // namespace

float clip_alpha(const GameObject& object) {
    const Animator* a = object.get_component<Animator>();
    if (!a || !a->is_active_and_enabled() || a->controller != "black_fade") return 1.0f;
    return static_cast<float>(std::clamp(1.0 - a->state_time() / kBlackFadeSeconds, 0.0, 1.0));
}

}  // namespace qv
