// KeySteering: the keys and a game controller's stick steer the thief by the touch path.
#pragma once

#include "platform/core/math.h"
#include "platform/core/system.h"

/// The thief's own steering is by touch only (its joystick scheme shows a pad but steers by touch
/// too), so the keys and a stick steer it the way a finger does: while Input::steer points
/// somewhere, this holds the primary pointer on the floor `reach` world units ahead of the thief
/// that way, and lifts it when the keys are let go or the movement hold stops the thief (a panel,
/// a lesson card, the intro). Installed after the input backends and before
/// the widget kit, which takes no click from a pointer steering holds. A finger or the mouse on the
/// screen wins: steering waits until it is lifted.
class KeySteering final : public qv::System {
  public:
    /// How far ahead of the thief the held point lies (the thief steers towards points further
    /// than about 0.32 units, and a nearer point would turn it sharply at walls).
    static constexpr float kReach = 1.5f;

    /// Frame step 1.
    void pump(qv::World& world) override;

    /// The screen point (pixels from the bottom-left) a finger would hold to walk the thief standing
    /// at `thief` towards `direction` (x right, y up the screen), kept clear of the screen's corners
    /// where the thief takes no touch; false when no camera sees the floor there.
    static bool point_ahead(qv::World& world, qv::Vec3 thief, qv::Vec2 direction, qv::Vec2& out);
};
