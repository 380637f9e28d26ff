/*
 * Watches for the thief and fires bursts of bullets. Each update measures the distance, turns the
 * gun if it may rotate, and casts a sight ray from the muzzle. Frames in which the ray meets the
 * thief add up in a timer; when that reaches its limit, a repeating call takes over and launches
 * the bullets one by one until the round is spent.
 */
#include "hazards/machine_gun.h"

#include "platform/audio/audio_source.h"
#include "platform/core/fields.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/math.h"
#include "platform/core/world.h"
#include "platform/physics/physics_world.h"
#include "powerups/hud_store.h"
#include "state/game_play_script.h"

namespace {

// Shots of a burst follow one another this far apart.
constexpr double kShotPeriod = 0.15;
// Frame times summed in single precision fall a hair short of a round total; a sighting that is
// short by less than this has been long enough.
constexpr float kSightSlack = 1e-5f;

}  // namespace

void MachineGun::describe(qv::TypeBuilder<MachineGun>& t) {
    t.required("gunShootPoint", &MachineGun::gunShootPoint)
        .required("bullet", &MachineGun::bullet)
        .field("gunNozzleFire", &MachineGun::gunNozzleFire)
        .field("fireSfx", &MachineGun::fireSfx)
        .field("detectionRange", &MachineGun::detectionRange)
        .field("isRotate", &MachineGun::isRotate)
        .field("ammoPerRound", &MachineGun::ammoPerRound)
        .field("canSeeTimeLimit", &MachineGun::canSeeTimeLimit)
        .op("LaunchProjectile", &MachineGun::LaunchProjectile);
}

void MachineGun::start() {
    if (qv::GameObject* root = world().find("UI Root"))
        gameplayscript = root->get_component<GamePlayScript>();
    if (!gameplayscript)
        qv::log::error("MachineGun \"{}\": no game state on \"UI Root\"", game_object().name());
    isHit = false;
    if (qv::GameObject* flash = gunNozzleFire.get()) flash->set_active(false);
    victim = world().find_with_tag("Player");
    if (!victim) qv::log::error("MachineGun \"{}\": no object tagged \"Player\"", game_object().name());
    smoothFollow = true;
    lookDelay = 0.5f;
}

qv::AudioSource* MachineGun::audio() const {
    return game_object().get_component<qv::AudioSource>();
}

bool MachineGun::frozen() const {
    // Without a game state the gun counts as not frozen and goes on working.
    const GamePlayScript* gps = gameplayscript.get();
    return gps && gps->isAllFreezePowerValueStart;
}

void MachineGun::update() {
    // Done before the early returns, so the sound follows the mute setting even while the gun is
    // frozen or the level is over.
    if (qv::AudioSource* a = audio()) a->mute = hud_store::muted(world());
    if (GamePlayScript::levelCompleted_stop_movement || frozen()) return;
    victim = world().find_with_tag("Player");
    qv::GameObject* thief = victim.get();
    if (!thief) return;
    distanceToPlayer = glm::distance(transform().position(), thief->transform().position());
    // Out of range, the gun neither turns nor casts its ray.
    if (distanceToPlayer > detectionRange) return;
    if (isRotate) lookAtVictim();
    castLaser();
}

void MachineGun::lookAtVictim() {
    qv::GameObject* thief = victim.get();
    // The delay is a divisor below, so zero or less has to stop here.
    if (!thief || lookDelay <= 0.0f) return;
    const qv::Quat target = qv::look_rotation(thief->transform().position() - transform().position());
    // Covers a share of the remaining turn each frame, so the gun slows as it comes into line:
    // with a delay of 0.5 s, a 1/60 s frame covers 1/30 of it.
    const qv::Quat turned = qv::slerp(transform().rotation(), target, time().delta_time() / lookDelay);
    // Only the yaw is kept, so the gun stays upright when the thief is higher or lower than it is.
    transform().set_rotation(qv::euler(qv::Vec3(0, qv::to_euler(turned).y, 0)));
}

void MachineGun::castLaser() {
    qv::GameObject* muzzle = gunShootPoint.get();
    if (!muzzle) return;
    qv::RaycastHit hit;
    if (!qv::raycast(world(), muzzle->transform().position(), muzzle->transform().forward(), detectionRange,
                     hit))
        return;
    objectHit = hit.object;
    qv::GameObject* seen = hit.object.get();
    // Another object met by the ray, such as one standing in between, does not count as a
    // sighting.
    if (!seen || !seen->compare_tag("Player") || isHit) return;
    canSeeTimer += time().delta_time();
    // With a limit of 1 s, a sum of 0.999995 passes, since the slack lifts it to 1.000005.
    if (canSeeTimer + kSightSlack < canSeeTimeLimit) return;
    // The next burst needs the full sighting time again.
    canSeeTimer = 0.0f;
    playSfx(fireSfx);
    // Must be zero before the calls begin. With three rounds, shots leave at about 0, 0.15 and 0.3
    // s, and the fourth call, at 0.45 s, ends the repeat.
    cnt = 0;
    invoke_repeating("LaunchProjectile", 0.0, kShotPeriod);
}

void MachineGun::LaunchProjectile() {
    if (cnt >= ammoPerRound) {
        cancel_invoke();
        return;
    }
    // Counted before the muzzle check, so a burst still runs out if the muzzle is gone.
    cnt += 1;
    qv::GameObject* muzzle = gunShootPoint.get();
    if (!muzzle) return;
    // The bullet starts at the muzzle but takes the gun's own rotation, not the muzzle's.
    if (!world().instantiate(bullet, muzzle->transform().position(), transform().rotation()))
        qv::log::error("MachineGun \"{}\": cannot build its bullet \"{}\"", game_object().name(), bullet);
}

void MachineGun::playSfx(const qv::AudioClip& clip) {
    qv::AudioSource* a = audio();
    if (!a || !clip) return;
    a->clip = clip;
    // A sound still playing is left to run, not started over.
    if (!a->is_playing()) a->play();
}
