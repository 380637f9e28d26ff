// PressMachine: two wings facing each other across a passage. They slam shut, stay shut 0.75 s,
// open, stay open 2 s, and so on; a thief between them when they are shut is crushed.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace qv {
class GameObject;
}

class GamePlayScript;

/// On the press object. The wings move along their local z only; the thief's contacts with the
/// detectors (children of this object) report whether it stands between the wings. Freeze holds
/// the press in its current shape; after a crush it moves no more.
class PressMachine : public qv::Component {
  public:
    static constexpr const char* type_name = "PressMachine";
    static void describe(qv::TypeBuilder<PressMachine>& t);

    // ---- Settings (from the template or the level) ----
    qv::Ref<qv::GameObject> leftWing;  // on the side of larger local z
    qv::Ref<qv::GameObject> rightWing;
    qv::Ref<qv::GameObject> innerPressDetector;               // trigger between the wings, live while shut
    std::vector<qv::Ref<qv::GameObject>> outerPressDetector;  // triggers around the press, live while open
    bool isAutomatic = true;                                  // cycles by itself
    float startDelay = 0.0f;                                  // seconds before the first press
    float wingWidth = 0.5f;                                   // gap left between the wings' centres when shut

    // ---- Run-time state ----
    float leftWingOrigin = 0.0f, rightWingOrigin = 0.0f;  // local z when open
    float leftPressPoint = 0.0f, rightPressPoint = 0.0f;  // local z when shut
    float distanceOfWings = 0.0f;
    bool startFlag = false;       // the start delay is over
    bool isPressingFlag = false;  // a press cycle is under way
    bool isClosing = true;        // shut, or not yet opened since it was made
    bool halt = false;            // crushed the thief: moves no more
    bool playerCaught = false;
    bool isPlayerBetweenMyWings = false;  // written by the thief's contacts with the inner detector
    bool isPlayerOutsideMyWings = false;  // written by the thief's contacts with an outer detector
    qv::Ref<GamePlayScript> gameplayscript;

    void awake() override;
    void start() override;
    void update() override;

    /// The set-up: press points from the placed wings, then the start delay.
    qv::Routine setup_co();
    /// Shuts the wings and schedules the opening 0.75 s later.
    void press();
    /// Opens the wings and schedules the end of the pause 2 s later.
    void secondPress();
    /// The pause after an opening is over: the next cycle may start.
    void delayOfNextPressflag();
    /// The crush test: shut, the thief between the wings, and the wings close enough.
    void calculateWingsDistance();
    /// The inner detector is live while shut, the outer ones while open.
    void updateTriggersStatus();

  private:
    bool frozen() const;
    float wings_distance() const;
    void set_wing_z(qv::GameObject* wing, float z);
    void shut_now();
    void open_now();

    bool press_held_ = false;  // a shutting fell due under freeze
    bool open_held_ = false;   // an opening fell due under freeze
    bool set_up_ = false;
};
