/*
 * Walks an officer along the children of a holder object, one straight step per frame. Awake
 * collects the route and opens the start delay, start looks up the game state, and update then
 * moves, turns and picks the next waypoint. Position and heading are separate: the position
 * follows the route exactly, while the heading lags behind it. The route is read once, so children
 * added to the holder later are not walked to.
 */
#include "hazards/police_path_manager.h"

#include <glm/geometric.hpp>

#include "platform/core/fields.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "state/game_play_script.h"

void PolicePathManager::describe(qv::TypeBuilder<PolicePathManager>& t) {
    t.required("motherHolder", &PolicePathManager::motherHolder)
        .field("startDelay", &PolicePathManager::startDelay)
        .field("speed", &PolicePathManager::speed)
        .field("waypointRadius", &PolicePathManager::waypointRadius)
        .field("loop", &PolicePathManager::loop)
        .field("faceHeading", &PolicePathManager::faceHeading)
        .field("damping", &PolicePathManager::damping)
        .op("activate", &PolicePathManager::activate);
}

void PolicePathManager::awake() {
    waypoints.clear();
    if (qv::GameObject* holder = motherHolder.get())
        for (qv::Transform* child : holder->transform().children())
            waypoints.emplace_back(&child->game_object());
    // A zero or negative delay skips the routine, so the officer can walk from the first update.
    if (startDelay > 0)
        start_routine("activate");
    else
        activeToMove = true;
}

qv::Routine PolicePathManager::activate() {
    co_await qv::wait_seconds(startDelay);
    activeToMove = true;
}

void PolicePathManager::start() {
    xform = &game_object();
    currentHeading = transform().forward();
    if (waypoints.empty()) {
        qv::log::debug("No waypoints on {}", game_object().name());
        set_enabled(false);
    }
    targetwaypoint = 0;
    if (qv::GameObject* root = world().find("UI Root"))
        gameplayscript = root->get_component<GamePlayScript>();
    if (!gameplayscript)
        qv::log::error(
            "PolicePathManager on \"{}\": no game state on \"UI Root\"; glue and freeze will not stop it",
            game_object().name());
}

bool PolicePathManager::held() const {
    // The delay and the movement hold work without a game state; glue and freeze need one.
    if (GamePlayScript::levelCompleted_stop_movement || !activeToMove) return true;
    const GamePlayScript* gps = gameplayscript.get();
    return gps && (gps->isGluePowerValueStart || gps->isAllFreezePowerValueStart);
}

void PolicePathManager::update() {
    if (held()) return;
    const size_t count = waypoints.size();
    // The sign is tested before the cast, as a negative index would turn into a huge unsigned one.
    if (count == 0 || targetwaypoint < 0 || static_cast<size_t>(targetwaypoint) >= count) return;
    qv::GameObject* target = waypoints[static_cast<size_t>(targetwaypoint)].get();
    if (!target) {
        qv::log::error("PolicePathManager on \"{}\": waypoint {} is gone", game_object().name(),
                       targetwaypoint);
        set_enabled(false);
        return;
    }
    const float dt = time().delta_time();
    const qv::Vec3 to_target = target->transform().position() - transform().position();
    const float gap = glm::length(to_target);
    // Standing exactly on the waypoint gives no direction to walk in, not an undefined one.
    moveDirection = gap > 0 ? to_target / gap * dt * speed : qv::Vec3(0);
    // Closes part of the gap each frame: damping 4 and a 0.02 s frame give 8 percent. The clamp
    // stops a long frame from swinging the heading past its goal.
    currentHeading += (moveDirection - currentHeading) * qv::clamp01(damping * dt);
    const qv::Vec3 here = transform().position() + moveDirection;
    transform().set_position(here);
    // A zero heading has no direction to look along, so the officer keeps his present rotation.
    if (faceHeading && glm::length(currentHeading) > 0)
        transform().look_at(here + currentHeading, qv::Vec3(0, 1, 0));

    // Measured after the step, so a waypoint reached in this frame is switched in this frame and
    // the next update heads for the new one.
    if (glm::distance(transform().position(), target->transform().position()) > waypointRadius) return;
    targetwaypoint += 1;
    if (static_cast<size_t>(targetwaypoint) < count) return;
    // Reset even without `loop`, so the index stays valid and enabling the component again would
    // walk the route from its first waypoint.
    targetwaypoint = 0;
    if (!loop) set_enabled(false);  // the officer stays put; flashlight and body keep working
}
