/*
 * Scales each update's step by frame time: a 0.02 s frame moves the object 0.006 units.
 */
#include "thief/player_key_control.h"

#include "platform/core/game_object.h"
#include "platform/core/time.h"

namespace {
constexpr float kDriftSpeed = 0.3f;  // world units per second
}

void player_keyControl::update() {
    transform().translate(qv::Vec3(-1, 0, 0) * (time().delta_time() * kDriftSpeed), qv::Space::Self);
}
