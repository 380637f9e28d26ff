#include "hazards/camera_movement.h"

#include "platform/core/fields.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/world.h"

void cameraMovement::describe(qv::TypeBuilder<cameraMovement>& t) {
    t.field("canFollowPlayer", &cameraMovement::canFollowPlayer)
        .field("followSpeed", &cameraMovement::followSpeed)
        .op("followPlayer", &cameraMovement::followPlayer);
}

void cameraMovement::start() {
    player = world().find_with_tag("Player");
}

// After every update, so the camera sees where the thief ended up this frame whatever the order
// the objects were made in.
void cameraMovement::late_update() {
    if (canFollowPlayer) followPlayer();
}

void cameraMovement::followPlayer() {
    // The gameplay scene places its level (and so the thief) after the camera has started, and a
    // retry places a new thief: look again while there is none.
    if (player.missing()) player = world().find_with_tag("Player");
    qv::GameObject* thief = player.get();
    if (!thief) return;
    const qv::Vec3 here = transform().position();
    const qv::Vec3 there = thief->transform().position();
    smoothX = qv::SmoothStep(here.x, there.x, followSpeed);
    smoothZ = qv::SmoothStep(here.z, there.z, followSpeed);
    transform().set_position(qv::Vec3(smoothX, here.y, smoothZ));
}
