/*
 * Runs a beam through lit and dark phases by means of delayed calls and one flag, canLaserStart.
 * laserSetup() darkens the beam, waits, and raises the flag. update() uses it up by calling
 * laserManager(), which lights the beam and schedules fadeintimer(); that one darkens it and
 * schedules fadeouttimer(), which raises the flag again. A phase change that falls due under
 * shield or freeze goes through wait_for_release() first. Once shut_down() sets isOff, update()
 * and light() both refuse to go on.
 */
#include "hazards/static_laser.h"

#include "platform/audio/audio_source.h"
#include "platform/core/fields.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/physics/colliders.h"
#include "platform/render/renderers.h"
#include "powerups/hud_store.h"
#include "state/game_play_script.h"
#include "thief/player_manager.h"

namespace {

constexpr double kLitSeconds = 1.0;
constexpr double kFxSeconds = 2.0;

}  // namespace

void StaticLaser::describe(qv::TypeBuilder<StaticLaser>& t) {
    t.field("requireKeyToShutdown", &StaticLaser::requireKeyToShutdown)
        .field("howManyKeyRequired", &StaticLaser::howManyKeyRequired)
        .required("laserRay", &StaticLaser::laserRay)
        .field("laserOffTimeMin", &StaticLaser::laserOffTimeMin)
        .field("laserOffTimeMax", &StaticLaser::laserOffTimeMax)
        .field("startDelay", &StaticLaser::startDelay)
        .field("openSfx", &StaticLaser::openSfx)
        .field("openFx", &StaticLaser::openFx)
        .op("laserSetup", &StaticLaser::laserSetup)
        .op("laserManager", &StaticLaser::laserManager)
        .op("fadeintimer", &StaticLaser::fadeintimer)
        .op("fadeouttimer", &StaticLaser::fadeouttimer)
        .op("deactiveFX", &StaticLaser::deactiveFX)
        .op("deactiveFXafter2sec", &StaticLaser::deactiveFXafter2sec);
}

qv::Material* StaticLaser::MAT() const {
    qv::Renderer* r = ray_renderer_.get();
    return r ? &r->material() : nullptr;
}

void StaticLaser::awake() {
    // Done before the beam is looked up, because the missing-beam case returns early and would
    // leave the effects showing.
    for (auto& fx : openFx)
        if (qv::GameObject* go = fx.get()) go->set_active(false);
    qv::GameObject* ray = laserRay.get();
    if (!ray) {
        qv::log::error("StaticLaser \"{}\": no laserRay", game_object().name());
        return;
    }
    ray_renderer_ = ray->get_component<qv::Renderer>();
    ray_collider_ = ray->get_component<qv::Collider>();
    if (!ray_renderer_) qv::log::error("StaticLaser \"{}\": laserRay has no renderer", game_object().name());
    if (!ray_collider_) qv::log::error("StaticLaser \"{}\": laserRay has no collider", game_object().name());
}

void StaticLaser::start() {
    start_routine("laserSetup");
}

qv::Routine StaticLaser::laserSetup() {
    qv::GameObject* root = world().find("UI Root");
    gameplayscript = root ? root->get_component<GamePlayScript>() : nullptr;
    if (!gameplayscript)
        qv::log::error("StaticLaser \"{}\": no game state on \"UI Root\"", game_object().name());
    canLaserStart = false;
    isOff = false;
    // Picture and trigger go off together, so an unseen beam does not catch during the start
    // delay.
    if (qv::Material* m = MAT()) m->color.a = 0.0f;
    set_collider(false);
    co_await qv::wait_seconds(startDelay);
    // Drawn once per set-up and reused by darken(), so a laser keeps a steady rhythm: a draw of 4
    // gives 1 s lit and about 4 s dark, again and again.
    laserMainOfftime = world().random().range(laserOffTimeMin, laserOffTimeMax);
    canLaserStart = true;
}

void StaticLaser::update() {
    // Comes before the early returns, so the stored mute setting still reaches the player after a
    // shutdown or a completed level.
    if (qv::AudioSource* a = audio()) a->mute = hud_store::muted(world());
    if (GamePlayScript::levelCompleted_stop_movement) return;
    if (isOff) return;
    // The count is static and shared between lasers: when it reaches 2, a marked laser that needs
    // 2 goes off while one that needs 3 stays in its cycle.
    if (requireKeyToShutdown && PlayerManager::keyFoundForLaser >= howManyKeyRequired) {
        shut_down();
        return;
    }
    if (canLaserStart) {
        laserManager();
        // Cleared even if laserManager() has merely started a waiting routine; otherwise the next
        // frame would start it again.
        canLaserStart = false;
    }
}

void StaticLaser::shut_down() {
    set_collider(false);
    if (qv::Material* m = MAT()) m->color.a = 0.0f;
    isOff = true;
    playSfx(openSfx);
    for (auto& fx : openFx) {
        if (qv::GameObject* go = fx.get()) go->set_active(true);
        // Runs once per list entry, though deactiveFXafter2sec() hides the whole list, so the
        // repeated calls lead to the same result. An empty list schedules nothing.
        deactiveFX();
    }
}

bool StaticLaser::held() const {
    const GamePlayScript* gps = gameplayscript.get();
    // Without a game state nothing holds the beam, and the phases run on time.
    return gps && (gps->isShieldPowerValueStart || gps->isAllFreezePowerValueStart);
}

// A phase end that falls due under shield or freeze waits, whole, for the first frame free of both.
qv::Routine StaticLaser::wait_for_release(bool lighting) {
    while (held()) co_await qv::next_frame();
    // The loop ended on a check made in this same step, so the change is applied directly instead
    // of going back through laserManager() or fadeintimer().
    if (lighting)
        light();
    else
        darken();
}

void StaticLaser::laserManager() {
    if (held()) {
        start_routine("laserManager", wait_for_release(true));
        return;
    }
    light();
}

void StaticLaser::fadeintimer() {
    if (held()) {
        start_routine("fadeintimer", wait_for_release(false));
        return;
    }
    darken();
}

// Whatever was pending or held when the laser shut down, it never lights again.
void StaticLaser::light() {
    if (isOff) return;
    fade("in");
    set_collider(true);
    invoke("fadeintimer", kLitSeconds);
}

// Can still run after a shutdown, from a fadeintimer() already scheduled. It then sets the same
// dark state again, and the fadeouttimer() that follows raises a flag update() no longer reads.
void StaticLaser::darken() {
    fade("out");
    set_collider(false);
    invoke("fadeouttimer", laserMainOfftime);
}

void StaticLaser::fadeouttimer() {
    canLaserStart = true;
}

void StaticLaser::fade(const std::string& state) {
    if (qv::Material* m = MAT()) m->color.a = state == "in" ? 1.0f : 0.0f;
}

void StaticLaser::deactiveFX() {
    invoke("deactiveFXafter2sec", kFxSeconds);
}

void StaticLaser::deactiveFXafter2sec() {
    for (auto& fx : openFx)
        if (qv::GameObject* go = fx.get()) go->set_active(false);
}

void StaticLaser::playSfx(const qv::AudioClip& clip) {
    qv::AudioSource* a = audio();
    if (!a || !clip) return;
    a->clip = clip;
    if (!a->is_playing()) a->play();
}

void StaticLaser::set_collider(bool on) {
    if (qv::Collider* c = ray_collider_.get()) c->set_enabled(on);
}

qv::AudioSource* StaticLaser::audio() const {
    return game_object().get_component<qv::AudioSource>();
}
