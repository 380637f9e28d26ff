/*
 * Slides a laser between two markers and casts its beam once per frame, ending the attempt when
 * the ray meets an unshielded thief. Each update moves first and tests second, unless the level's
 * movement hold is on or this laser has already made its catch. The beam test is a free function
 * that keeps no state of its own: the caller passes in the line, the game state and the slot for
 * the object hit.
 */
#include "hazards/moving_laser.h"

#include "menus/sound_controller.h"
#include "platform/core/fields.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/physics/physics_world.h"
#include "platform/render/renderers.h"
#include "powerups/hud_store.h"
#include "state/capture_record.h"
#include "state/game_play_script.h"

namespace {

// Closer than this to a marker, the slide turns back.
constexpr float kTurnDistance = 0.2f;

}  // namespace

bool laser_beam_test(qv::Component& laser, qv::GameObject& shoot_point, const qv::Vec3& forward, float reach,
                     const GamePlayScript* gameplayscript, qv::LineRenderer* line,
                     qv::Ref<qv::GameObject>& objectHit) {
    const qv::Vec3 origin = shoot_point.transform().position();
    qv::RaycastHit hit;
    // A miss returns before anything is written, so `objectHit` also keeps the object from the
    // last hit.
    if (!qv::raycast(laser.world(), origin, forward, reach, hit)) return false;
    // Recorded for whatever the ray meets. Something other than the thief standing in front ends
    // the beam there and shields him.
    objectHit = hit.object;
    if (line) {
        line->set_position(0, origin);
        line->set_position(1, hit.point);
    }
    qv::GameObject* met = objectHit.get();
    if (!met || !met->compare_tag("Player")) return false;
    // Tested after the line is drawn, so a shielded thief still visibly stops the beam. With no
    // game state the shield counts as off.
    if (gameplayscript && gameplayscript->isShieldPowerValueStart) return false;
    if (!hud_store::muted(laser.world()))
        if (SoundController* sc = SoundController::INSTANCE.get()) sc->PlaydeathLaser();
    CaptureRecord::report(CaptureCause::Laser, laser.game_object());
    GamePlayScript::isLevelOver = true;
    return true;
}

void MovingLaser::describe(qv::TypeBuilder<MovingLaser>& t) {
    t.required("laserShootPoint", &MovingLaser::laserShootPoint)
        .required("dummyStartPos", &MovingLaser::dummyStartPos)
        .required("dummyEndPos", &MovingLaser::dummyEndPos)
        .field("laserEffectiveDistance", &MovingLaser::laserEffectiveDistance)
        .field("speed", &MovingLaser::speed)
        .op("moveAndCastLaser", &MovingLaser::moveAndCastLaser)
        .op("moveSides", &MovingLaser::moveSides);
}

void MovingLaser::awake() {
    lineRenderer = game_object().get_component<qv::LineRenderer>();
    if (!lineRenderer)
        qv::log::error("MovingLaser \"{}\": no LineRenderer to draw the beam", game_object().name());
}

void MovingLaser::start() {
    qv::GameObject* root = world().find("UI Root");
    gameplayscript = root ? root->get_component<GamePlayScript>() : nullptr;
    if (!gameplayscript)
        qv::log::error("MovingLaser \"{}\": no game state on \"UI Root\"", game_object().name());
    playerCaught = false;
    // A template carries its markers inside the laser so that a level places them with it; they
    // must stay put while the laser slides, so they step out beside it first.
    for (qv::GameObject* marker : {dummyStartPos.get(), dummyEndPos.get()})
        if (marker && marker != &game_object() && marker->transform().is_child_of(transform()))
            marker->transform().set_parent(transform().parent(), true);
    if (qv::GameObject* from = dummyStartPos.get()) transform().set_position(from->transform().position());
}

void MovingLaser::update() {
    // Unlike freeze, which only skips the slide, this hold stops the beam test as well.
    if (GamePlayScript::levelCompleted_stop_movement) return;
    if (playerCaught) return;
    moveAndCastLaser();
}

void MovingLaser::moveAndCastLaser() {
    const GamePlayScript* gps = gameplayscript.get();
    // Sliding first means a shoot point carried by the laser casts from this frame's position, not
    // the last one.
    if (!(gps && gps->isAllFreezePowerValueStart)) moveSides();
    qv::GameObject* shoot = laserShootPoint.get();
    if (!shoot) return;
    forward = shoot->transform().transform_direction(qv::Vec3(0, 0, -1)) * laserEffectiveDistance;
    if (laser_beam_test(*this, *shoot, forward, laserEffectiveDistance, gps, lineRenderer.get(), objectHit))
        playerCaught = true;
}

void MovingLaser::moveSides() {
    qv::GameObject* from = dummyStartPos.get();
    qv::GameObject* to = dummyEndPos.get();
    if (!from || !to) return;
    const qv::Vec3 a = from->transform().position();
    const qv::Vec3 b = to->transform().position();
    const qv::Vec3 here = transform().position();
    // Between the two zones `dir` keeps its value, which carries the laser across. The end marker
    // is tested first, so it wins when the markers are so close that both are in range.
    if (glm::distance(here, b) < kTurnDistance)
        dir = -1.0f;
    else if (glm::distance(here, a) < kTurnDistance)
        dir = 1.0f;
    const qv::Vec3 span = b - a;
    const float length = glm::length(span);
    // Dividing by the length makes the speed independent of the marker distance: with markers 4
    // units apart, speed 1 and a 0.02 s frame, the step is 0.02 units. Markers on the same spot
    // give no step instead of a division by zero.
    moveDirection = length > 0.0f ? span / length * speed * dir : qv::Vec3(0, 0, 0);
    transform().set_position(here + moveDirection * time().delta_time());
}
