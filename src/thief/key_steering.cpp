#include "thief/key_steering.h"

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "state/game_play_script.h"
#include "thief/player_manager.h"

namespace {

// The floor point ahead of the thief is taken at the thief's own height, where its steering reads
// the pointer.
constexpr float kThiefHeight = 0.5f;

}  // namespace

bool KeySteering::point_ahead(qv::World& world, qv::Vec3 thief, qv::Vec2 direction, qv::Vec2& out) {
    qv::Camera* camera = qv::Camera::main(world);
    const qv::Input* input = world.find_service<qv::Input>();
    if (!camera || !input || glm::length(direction) < 1e-4f) return false;
    const float w = static_cast<float>(input->screen_width()), h = static_cast<float>(input->screen_height());
    // Up the screen is the camera's up on the floor: x right, z up, as the level is seen.
    const qv::Vec3 right = camera->transform().rotation() * qv::Vec3(1, 0, 0);
    const qv::Vec3 up = camera->transform().rotation() * qv::Vec3(0, 1, 0);
    qv::Vec3 way = glm::normalize(direction).x * qv::Vec3(right.x, 0, right.z) +
                   glm::normalize(direction).y * qv::Vec3(up.x, 0, up.z);
    if (glm::length(way) < 1e-4f) return false;
    way = glm::normalize(way);
    // Nearer points first where the far one falls in a corner the thief ignores: a finger there
    // would not walk it either, so the held point stays where it is heeded.
    for (float reach : {kReach, 1.0f, 0.6f, 0.4f}) {
        const qv::Vec3 at = camera->world_to_screen(qv::Vec3(thief.x, kThiefHeight, thief.z) + way * reach);
        if (at.z <= 0) return false;
        out = qv::Vec2(at.x, at.y);
        if (!PlayerManager::ignores_pointer_at(out, w, h)) return true;
    }
    return true;
}

void KeySteering::pump(qv::World& world) {
    qv::Input* input = world.find_service<qv::Input>();
    if (!input) return;
    const qv::Vec2 steer = input->steer();
    qv::GameObject* thief = world.find_with_tag("Player");
    qv::Vec2 point;
    // While a panel, a lesson card or the intro holds the thief, nothing is held ahead of it: the
    // keys move the panel's highlight then, and a recorded run replays no press over its buttons.
    if (glm::length(steer) < 1e-3f || !thief || GamePlayScript::levelCompleted_stop_movement ||
        !point_ahead(world, thief->transform().position(), steer, point)) {
        input->release_steered_pointer();
        return;
    }
    input->steer_pointer(point);
}
