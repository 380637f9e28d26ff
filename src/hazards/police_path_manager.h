// PolicePathManager: the walking part of a police officer. It follows a fixed route of waypoints
// at a steady pace, turning smoothly towards where it walks; its flashlight (a CcCam on the child
// "PoliceFlashlightBody") and its body (a trigger tagged "police") do the catching.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

class GamePlayScript;

/// On the officer's own object. The route is the children of `motherHolder`, in their order.
class PolicePathManager : public qv::Component {
  public:
    static constexpr const char* type_name = "PolicePathManager";
    static void describe(qv::TypeBuilder<PolicePathManager>& t);

    // ---- Settings (from the template or the level) ----
    qv::Ref<qv::GameObject> motherHolder;  // holds the waypoints as its children; required
    float startDelay = 0.0f;               // seconds before the first step
    float speed = 1.0f;                    // world units per second
    float waypointRadius = 0.1f;           // a waypoint is reached within this distance
    bool loop = true;                      // after the last waypoint, walk to the first again
    bool faceHeading = true;               // turn towards the smoothed heading
    float damping = 4.0f;                  // per second: how fast the heading follows the walk

    // ---- Run-time state ----
    std::vector<qv::Ref<qv::GameObject>> waypoints;  // the route, taken from `motherHolder`
    int32_t targetwaypoint = 0;                      // index of the waypoint walked to
    bool activeToMove = false;                       // the start delay is over
    qv::Vec3 currentHeading{0, 0, 1};                // smoothed heading
    qv::Vec3 moveDirection{0, 0, 0};                 // this frame's step
    qv::Ref<qv::GameObject> xform;                   // the officer itself
    qv::Ref<GamePlayScript> gameplayscript;          // the game state on "UI Root"

    /// Takes the route and starts the start delay.
    void awake() override;
    /// Stops for good, with a debug line, when the route is empty.
    void start() override;
    /// One step along the route, unless held, glued, frozen or still waiting.
    void update() override;

    /// Waits `startDelay` seconds, then lets the officer walk; a timed routine.
    qv::Routine activate();

  private:
    bool held() const;
};
