// cameraMovement: the level camera drifting after the thief over the floor.
#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace qv {
class GameObject;
}

/// While `canFollowPlayer` is set, closes a fixed share of the gap to the thief in x and z every
/// frame (SmoothStep by `followSpeed`: 10.4 % at 0.2), keeping its own height.
class cameraMovement : public qv::Component {
  public:
    static constexpr const char* type_name = "cameraMovement";
    static void describe(qv::TypeBuilder<cameraMovement>& t);

    bool canFollowPlayer = false;
    float followSpeed = 0.2f;
    qv::Ref<qv::GameObject> player;  // the object tagged "Player"
    float smoothX = 0.0f;            // this frame's target x
    float smoothZ = 0.0f;            // this frame's target z

    void start() override;
    void late_update() override;
    /// One step towards the thief (what every frame does while following).
    void followPlayer();
};
