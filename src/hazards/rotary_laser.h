// RotaryLaser: an always-lit beam that turns about its upright axis, in full circles or, on the
// object named "RotaryLaserCorner", to and fro between 0° and 90°; it catches the thief with a ray.
#pragma once

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/render/renderers.h"

namespace qv {
class GameObject;
}  // namespace qv

class GamePlayScript;

/// On each turning laser, with a LineRenderer beside it. Freeze stops the turn but not the beam;
/// a catch stops it for good.
class RotaryLaser : public qv::Component {
  public:
    static constexpr const char* type_name = "RotaryLaser";
    static void describe(qv::TypeBuilder<RotaryLaser>& t);

    /// The object name that makes a laser swing between 0° and 90° instead of turning full circles.
    static constexpr const char* kCornerName = "RotaryLaserCorner";

    // ---- Settings (from the template or the level) ----
    qv::Ref<qv::GameObject> laserShootPoint;  // beam origin; the beam leaves along its local −z (required)
    float startingRotationY = 0.0f;           // degrees, world yaw set at start
    float rotationSpeed = 15.0f;              // degrees per second
    float direction = 1.0f;                   // sign (and factor) of the turn
    float laserReach = 15.0f;                 // units, reach of the beam

    // ---- Run-time state ----
    int32_t isreached = 1;  // 1 turning forwards, −1 turning back
    bool playerCaught = false;
    qv::Ref<GamePlayScript> gameplayscript;
    qv::Vec3 forward{0, 0, 0};          // the beam, reach included; kept while frozen
    qv::Ref<qv::GameObject> objectHit;  // what the beam met last
    qv::Ref<qv::LineRenderer> lineRenderer;

    /// Finds the line beside it; reports one that is missing.
    void awake() override;
    /// Finds the game state and turns to `startingRotationY`.
    void start() override;
    void update() override;

    /// One frame: turn unless frozen (a corner laser turning back at its ends), then the beam test.
    void turnAndCastLaser();
    /// True on a corner laser (named "RotaryLaserCorner").
    bool is_corner() const;
};
