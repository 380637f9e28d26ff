/*
 * Turns a laser about its yaw and tests its beam frame by frame. start() looks up the game state
 * and sets the first yaw; update() then runs turnAndCastLaser() until the level is completed or a
 * catch sets playerCaught. Turning also recomputes `forward`. Under freeze that part is skipped
 * and the kept `forward` goes to laser_beam_test(), so a standing beam still catches.
 */
#include "hazards/rotary_laser.h"

#include "hazards/moving_laser.h"
#include "platform/core/fields.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/render/renderers.h"
#include "state/game_play_script.h"

void RotaryLaser::describe(qv::TypeBuilder<RotaryLaser>& t) {
    t.required("laserShootPoint", &RotaryLaser::laserShootPoint)
        .field("startingRotationY", &RotaryLaser::startingRotationY)
        .field("rotationSpeed", &RotaryLaser::rotationSpeed)
        .field("direction", &RotaryLaser::direction)
        .field("laserReach", &RotaryLaser::laserReach)
        .op("turnAndCastLaser", &RotaryLaser::turnAndCastLaser);
}

bool RotaryLaser::is_corner() const {
    return game_object().name() == kCornerName;
}

void RotaryLaser::awake() {
    lineRenderer = game_object().get_component<qv::LineRenderer>();
    if (!lineRenderer)
        qv::log::error("RotaryLaser \"{}\": no LineRenderer to draw the beam", game_object().name());
}

void RotaryLaser::start() {
    qv::GameObject* root = world().find("UI Root");
    gameplayscript = root ? root->get_component<GamePlayScript>() : nullptr;
    if (!gameplayscript)
        qv::log::error("RotaryLaser \"{}\": no game state on \"UI Root\"", game_object().name());
    playerCaught = false;
    const qv::Vec3 e = transform().euler_angles();
    transform().set_euler_angles(qv::Vec3(e.x, startingRotationY, e.z));
}

void RotaryLaser::update() {
    if (GamePlayScript::levelCompleted_stop_movement) return;
    if (playerCaught) return;
    turnAndCastLaser();
}

void RotaryLaser::turnAndCastLaser() {
    const GamePlayScript* gps = gameplayscript.get();
    qv::GameObject* shoot = laserShootPoint.get();
    // Without a game state the laser counts as not frozen and goes on turning.
    if (!(gps && gps->isAllFreezePowerValueStart)) {
        const qv::Vec3 e = transform().euler_angles();
        float y = e.y;
        // The turning-back windows are 1° wide: a turn of more than 1° a frame can step over one,
        // and the laser then goes on round.
        if (is_corner()) {
            if (y >= 90.0f && y <= 91.0f) isreached = -1;
            if (y >= 0.0f && y <= 1.0f) isreached = 1;
        }
        // With the default speed and a 0.02 s frame the step is 0.3°. A corner laser at 90.1° gets
        // isreached = -1 above and so goes to 89.8°.
        const float step = rotationSpeed * time().delta_time() * direction;
        y += isreached == -1 ? -step : step;
        transform().set_euler_angles(qv::Vec3(e.x, y, e.z));
        if (shoot) forward = shoot->transform().transform_direction(qv::Vec3(0, 0, -1)) * laserReach;
    }
    // A laser without a shoot point still turns, but has no origin to test a beam from.
    if (!shoot) return;
    if (laser_beam_test(*this, *shoot, forward, laserReach, gps, lineRenderer.get(), objectHit))
        playerCaught = true;
}
