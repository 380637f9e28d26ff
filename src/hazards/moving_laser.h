// MovingLaser: an always-lit beam that slides to and fro between two markers and catches the thief
// with a ray. Also holds the beam test it shares with the rotary laser.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/render/renderers.h"

namespace qv {
class GameObject;
}  // namespace qv

class GamePlayScript;

/// One frame's beam of a ray-casting laser: casts from `shoot_point` along `forward` up to `reach`
/// units; on a hit records the object in `objectHit` and draws `line` from the shoot point to the
/// hit point (a miss leaves the line as it was). A hit on the thief with no shield running plays
/// the laser death sound (unless muted), sets `isLevelOver` and returns true.
bool laser_beam_test(qv::Component& laser, qv::GameObject& shoot_point, const qv::Vec3& forward, float reach,
                     const GamePlayScript* gameplayscript, qv::LineRenderer* line,
                     qv::Ref<qv::GameObject>& objectHit);

/// On each sliding laser, with a LineRenderer beside it. At start it jumps to the start marker;
/// freeze stops the slide but not the beam; a catch stops it for good.
class MovingLaser : public qv::Component {
  public:
    static constexpr const char* type_name = "MovingLaser";
    static void describe(qv::TypeBuilder<MovingLaser>& t);

    // ---- Settings (from the template or the level) ----
    qv::Ref<qv::GameObject> laserShootPoint;  // beam origin; the beam leaves along its local −z (required)
    qv::Ref<qv::GameObject> dummyStartPos;    // one end of the slide (required)
    qv::Ref<qv::GameObject> dummyEndPos;      // the other end (required)
    float laserEffectiveDistance = 20.0f;     // units, reach of the beam
    float speed = 1.0f;                       // units per second

    // ---- Run-time state ----
    float dir = 1.0f;  // +1 towards the end marker, −1 towards the start marker
    qv::Vec3 moveDirection{0, 0, 0};
    bool playerCaught = false;
    qv::Ref<GamePlayScript> gameplayscript;
    qv::Vec3 forward{0, 0, 0};          // this frame's beam, reach included
    qv::Ref<qv::GameObject> objectHit;  // what the beam met last
    qv::Ref<qv::LineRenderer> lineRenderer;

    /// Finds the line beside it; reports one that is missing.
    void awake() override;
    /// Finds the game state and jumps to the start marker.
    void start() override;
    void update() override;

    /// One frame: slide unless frozen, then the beam test.
    void moveAndCastLaser();
    /// Turns back within 0.2 units of a marker and slides on by `speed` × frame time.
    void moveSides();
};
