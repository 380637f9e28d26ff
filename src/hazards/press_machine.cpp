/*
 * Runs a press as a chain of timed calls: shut the wings, open them after a pause, then clear the
 * flag that lets update begin the next cycle. Setup must measure the wings before they can move,
 * and `set_up_` guards that order. A step that falls due under freeze is remembered and carried
 * out by update once freeze ends. Every frame without the movement hold also checks for a crush
 * and switches the detectors; a crush sets `halt`, which breaks the chain for good.
 */
#include "hazards/press_machine.h"

#include "platform/core/fields.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "state/capture_record.h"
#include "state/game_play_script.h"

namespace {

constexpr double kShutFor = 0.75;  // seconds the wings stay shut
constexpr double kOpenFor = 2.0;   // seconds they stay open before the next press
// Wings closer than this, with the thief between them, crush it.
constexpr float kCrushDistance = 1.2f;

}  // namespace

void PressMachine::describe(qv::TypeBuilder<PressMachine>& t) {
    t.required("leftWing", &PressMachine::leftWing)
        .required("rightWing", &PressMachine::rightWing)
        .required("innerPressDetector", &PressMachine::innerPressDetector)
        .field("outerPressDetector", &PressMachine::outerPressDetector)
        .field("isAutomatic", &PressMachine::isAutomatic)
        .field("startDelay", &PressMachine::startDelay)
        .field("wingWidth", &PressMachine::wingWidth)
        .op("setup_co", &PressMachine::setup_co)
        .op("press", &PressMachine::press)
        .op("secondPress", &PressMachine::secondPress)
        .op("delayOfNextPressflag", &PressMachine::delayOfNextPressflag);
}

void PressMachine::awake() {
    isPlayerBetweenMyWings = false;
    isPlayerOutsideMyWings = false;
    halt = false;
    // Counts as closing before the first press too, so the inner detector is on and the outer ones
    // off until the wings first open.
    isClosing = true;
}

void PressMachine::start() {
    start_routine("setup_co");
}

// Uses local positions, so moving the whole press does not alter the result. A missing wing gives
// 0.
float PressMachine::wings_distance() const {
    const qv::GameObject* l = leftWing.get();
    const qv::GameObject* r = rightWing.get();
    if (!l || !r) return 0.0f;
    return glm::distance(l->transform().local_position(), r->transform().local_position());
}

qv::Routine PressMachine::setup_co() {
    playerCaught = false;
    if (qv::GameObject* root = world().find("UI Root"))
        gameplayscript = root->get_component<GamePlayScript>();
    if (!gameplayscript)
        qv::log::error("PressMachine \"{}\": no game state on \"UI Root\"", game_object().name());
    qv::GameObject* l = leftWing.get();
    qv::GameObject* r = rightWing.get();
    if (!l || !r) {
        qv::log::error("PressMachine \"{}\": needs both wings", game_object().name());
        // Leaves `set_up_` and `startFlag` unset, so no automatic press begins and the wings
        // cannot be moved.
        co_return;
    }
    const float d = wings_distance();
    distanceOfWings = d;
    const float lz = l->transform().local_position().z;
    const float rz = r->transform().local_position().z;
    // The wings meet in the middle, `wingWidth` apart; the left one stands on the side of larger z.
    leftPressPoint = lz - d / 2 + wingWidth / 2;
    // For wings level with each other at z 2 and -2 and a `wingWidth` of 1, the distance is 4 and
    // the press points are 0.5 and -0.5, exactly 1 apart.
    rightPressPoint = rz + d / 2 - wingWidth / 2;
    leftWingOrigin = lz;
    rightWingOrigin = rz;
    // Set before the delay: the points are known by now, so a direct call to `press` works while
    // the automatic cycle still waits.
    set_up_ = true;
    if (startDelay > 0.0f) co_await qv::wait_seconds(startDelay);
    startFlag = true;
}

bool PressMachine::frozen() const {
    const GamePlayScript* gps = gameplayscript.get();
    return gps && gps->isAllFreezePowerValueStart;
}

void PressMachine::update() {
    // What fell due under freeze happens on the first frame without it, whatever else holds.
    if (!frozen()) {
        if (press_held_) shut_now();
        if (open_held_) open_now();
    }
    if (GamePlayScript::levelCompleted_stop_movement) return;
    if (isAutomatic && startFlag && !isPressingFlag) {
        // Raised before the call and kept up while a press is held by freeze, so update does not
        // ask for another one every frame.
        isPressingFlag = true;
        press();
    }
    calculateWingsDistance();
    updateTriggersStatus();
}

void PressMachine::set_wing_z(qv::GameObject* wing, float z) {
    if (!wing) return;
    qv::Vec3 p = wing->transform().local_position();
    p.z = z;
    wing->transform().set_local_position(p);
}

void PressMachine::press() {
    if (halt) return;
    if (frozen()) {
        press_held_ = true;
        return;
    }
    shut_now();
}

void PressMachine::shut_now() {
    press_held_ = false;
    if (halt || !set_up_) return;
    set_wing_z(leftWing.get(), leftPressPoint);
    set_wing_z(rightWing.get(), rightPressPoint);
    isClosing = true;
    // The pause counts from the moment the wings really shut, so a press delayed by freeze still
    // stays shut for the full 0.75 seconds.
    invoke("secondPress", kShutFor);
}

void PressMachine::secondPress() {
    if (halt) return;
    if (frozen()) {
        // The wings stay shut until freeze ends, and `isClosing` stays true with them.
        open_held_ = true;
        return;
    }
    open_now();
}

void PressMachine::open_now() {
    open_held_ = false;
    if (halt || !set_up_) return;
    set_wing_z(leftWing.get(), leftWingOrigin);
    set_wing_z(rightWing.get(), rightWingOrigin);
    isClosing = false;
    // Together with the shut time this makes an automatic cycle last about 2.75 seconds when no
    // freeze comes between.
    invoke("delayOfNextPressflag", kOpenFor);
}

void PressMachine::delayOfNextPressflag() {
    isPressingFlag = false;
}

void PressMachine::calculateWingsDistance() {
    if (playerCaught) return;
    distanceOfWings = wings_distance();
    // For wings that differ only in z, the shut distance equals `wingWidth`, so a width above 1.2
    // would never crush.
    if (distanceOfWings <= kCrushDistance && isPlayerBetweenMyWings && isClosing) {
        CaptureRecord::report(CaptureCause::Press, game_object());
        GamePlayScript::isLevelOver = true;
        playerCaught = true;
        // The pending `secondPress` now returns at once, which leaves the wings shut on the thief.
        halt = true;
    }
}

void PressMachine::updateTriggersStatus() {
    // The detectors swap roles: the inner one is active while the wings are shut, the outer ones
    // while they are open.
    if (qv::GameObject* inner = innerPressDetector.get()) inner->set_active(isClosing);
    for (const qv::Ref<qv::GameObject>& outer : outerPressDetector)
        if (qv::GameObject* go = outer.get()) go->set_active(!isClosing);
}
