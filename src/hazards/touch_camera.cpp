/*
 * Turns finger drags into movement of the main camera in the world's x-z plane. On each update()
 * two flags decide which finger owns the pan, and pan() applies that finger's movement. The flags
 * last between frames and are cleared together when no finger is down or when a lone touch begins.
 */
#include "hazards/touch_camera.h"

#include "platform/core/fields.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"

void TouchCamera::describe(qv::TypeBuilder<TouchCamera>& t) {
    t.field("MoveSensitivityX", &TouchCamera::MoveSensitivityX)
        .field("MoveSensitivityY", &TouchCamera::MoveSensitivityY)
        .field("invertMoveX", &TouchCamera::invertMoveX)
        .field("invertMoveY", &TouchCamera::invertMoveY)
        .op("BackBu", &TouchCamera::BackBu);
}

void TouchCamera::start() {
    camera = qv::Camera::main(world());
}

void TouchCamera::update() {
    const qv::Input* input = world().find_service<qv::Input>();
    if (!input) return;
    const int count = input->touch_count();
    if (count == 0) {
        TakeFirstTouchOnly = TakeSecondTouchOnly = false;
        return;
    }
    const qv::Touch& first = input->touch(0);
    if (count == 1) {
        if (first.phase == qv::TouchPhase::Began) {
            TakeFirstTouchOnly = TakeSecondTouchOnly = false;
        } else if (first.phase == qv::TouchPhase::Moved && !TakeSecondTouchOnly) {
            // Claims the pan, so a second finger put down later is ignored. If the second finger
            // owned it, the remaining one does not take over until it has been lifted.
            TakeFirstTouchOnly = true;
            pan(first);
        }
        return;
    }
    // Tested before the count, so the owning finger keeps panning even with three fingers down.
    if (TakeFirstTouchOnly) {
        if (first.phase == qv::TouchPhase::Moved && !TakeSecondTouchOnly) pan(first);
        return;
    }
    if (count != 2) return;
    const qv::Touch& second = input->touch(1);
    if (second.phase == qv::TouchPhase::Began) TakeSecondTouchOnly = false;
    if (second.phase == qv::TouchPhase::Moved) {
        TakeSecondTouchOnly = true;
        pan(second);
    }
}

void TouchCamera::pan(const qv::Touch& touch) {
    qv::Camera* cam = camera.get();
    if (!cam) return;
    const float dt = time().delta_time();
    const float sx = invertMoveX ? 1.0f : -1.0f;
    const float sz = invertMoveY ? 1.0f : -1.0f;
    qv::Transform& t = cam->transform();
    qv::Vec3 p = t.position();
    // With sensitivity 3 and a 0.02 s frame, a delta of 10 moves the camera by -0.6, or 0.6 when
    // inverted. Screen y drives world z.
    p.x += sx * touch.delta_position.x * MoveSensitivityX * dt;
    p.z += sz * touch.delta_position.y * MoveSensitivityY * dt;
    t.set_position(p);
}

void TouchCamera::BackBu() {
    world().load_scene(world().scenes().current());
}
