// door_gate: a revolving gate that the thief sets turning by pushing it.
#pragma once

#include "platform/core/component.h"

/// On the gate's body (with the wings' colliders on it or below it). The first push by the
/// thief sets it turning about its own position, counter-clockwise seen from above, for good.
class door_gate : public qv::Component {
  public:
    static constexpr const char* type_name = "door_gate";
    static void describe(qv::TypeBuilder<door_gate>& t);

    /// Degrees of game time per second the gate turns once pushed.
    static constexpr float kTurnSpeed = 100.0f;

    bool isRotate = false;  // turning (set by the thief's first push, never cleared)

    void start() override;
    void update() override;
    void on_collision_enter(qv::Collider& other) override;
};
