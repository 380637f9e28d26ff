// What the thief's touches do: keys, captures, the exit, terminals, the lessons' triggers, and the
// capture-and-restart sequence.
#include "hazards/fade_plane.h"
#include "hazards/press_machine.h"
#include "menus/sound_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/physics/colliders.h"
#include "platform/render/renderers.h"
#include "platform/ui/btn_name.h"
#include "state/game_play_script.h"
#include "thief/player_manager.h"

namespace {

// The terminal is taken when its bar has filled to here while the thief still leans on it.
constexpr float kHackNearlyDone = 0.99f;

// ---- Press detectors: the thief tells the press on the detector's parent where it stands ----

// True when `detector` is one of a press's detectors; `inside` is whether the thief now stands in it.
bool note_press_detector(qv::GameObject& detector, bool inside) {
    const bool inner = detector.compare_tag("innerPressWingDetector");
    if (!inner && !detector.compare_tag("outerPressWingDetector")) return false;
    qv::Transform* parent = detector.transform().parent();
    PressMachine* press = parent ? parent->game_object().get_component<PressMachine>() : nullptr;
    if (!press) {
        qv::log::error("PlayerManager: press detector \"{}\" has no PressMachine on its parent",
                       detector.name());
        return true;
    }
    (inner ? press->isPlayerBetweenMyWings : press->isPlayerOutsideMyWings) = inside;
    return true;
}

}  // namespace

void PlayerManager::capture(CaptureCause cause, qv::GameObject& by) {
    CaptureRecord::report(cause, by);
    GamePlayScript::isLevelOver = true;
}

void PlayerManager::playSfx(const qv::AudioClip& clip) {
    qv::AudioSource* a = audio();
    if (!a || !clip) return;
    a->clip = clip;
    if (!a->is_playing()) a->play();
}

void PlayerManager::play_random_pickup() {
    const int i = world().random().range(0, 2);
    if (static_cast<size_t>(i) < eatKeySfx.size()) playSfx(eatKeySfx[static_cast<size_t>(i)]);
}

void PlayerManager::take_key(qv::GameObject& key) {
    GamePlayScript::iskeyFound = true;
    const qv::Vec3 where = key.transform().position();
    if (qv::GameObject* burst = world().instantiate("key_particle")) {
        burst->transform().set_position(where);
        world().destroy(*burst, 1.0);  // a short burst; nothing else clears it
    }
    world().destroy(key);
    ++totalKeyFound;
    play_random_pickup();
}

void PlayerManager::on_trigger_enter(qv::Collider& other) {
    qv::GameObject& go = other.game_object();
    if (note_press_detector(go, true)) return;
    const std::string& tag = go.tag();
    GamePlayScript* gps = gameplayscript.get();
    if (tag == "key") {
        take_key(go);
    } else if (tag == "staticLaser") {
        if (gps && gps->isShieldPowerValueStart) return;
        if (!stored_bool("isMute"))
            if (SoundController* sc = SoundController::INSTANCE.get()) sc->PlaydeathLaser();
        capture(CaptureCause::Laser, go);
    } else if (tag == "police") {
        if (gps && gps->isGluePowerValueStart) return;
        if (!stored_bool("isMute"))
            if (SoundController* sc = SoundController::INSTANCE.get()) sc->PlaydeathPolice();
        capture(CaptureCause::Police, go);
    } else if (tag == "pressWing") {
        capture(CaptureCause::Press, go);
    } else if (tag == "circleDetector") {
        if (gps && gps->isNoisePowerValueStart) return;
        // Standing still under touch steering is the way past a detector; the joystick scheme
        // gives no such escape.
        if (!playerIsSilent || stored_bool("isJoystick")) capture(CaptureCause::NoiseDetector, go);
    } else if (tag == "exitdoor") {
        if (levelIsFinished) return;
        levelIsFinished = true;
        world().load_scene("Menu");
    }
    note_lesson_trigger(go);
}

// The lessons' triggers are trigger volumes the thief walks through, never walls: each tells its
// lesson once, then goes.
void PlayerManager::note_lesson_trigger(qv::GameObject& trigger) {
    bool* signal = nullptr;
    if (trigger.compare_tag("tut_collider"))
        signal = &GamePlayScript::isTutCollide;
    else if (trigger.name() == "collider_tut_money")
        signal = &GamePlayScript::isTutMoneyCollider;
    else if (trigger.name() == "collider_tut_computer")
        signal = &GamePlayScript::isComputerTutorial;
    if (!signal) return;
    *signal = true;
    trigger.set_active(false);
}

void PlayerManager::on_trigger_exit(qv::Collider& other) {
    qv::GameObject& go = other.game_object();
    if (note_press_detector(go, false)) return;
    const bool stop = go.compare_tag("ComputerHackStop");
    if (!stop && !go.compare_tag("ComputerHackPause")) return;
    // Leaving a terminal's area empties its bar; the tag flips so the terminal knows it was left.
    go.set_tag(stop ? "ComputerHackPause" : "ComputerHackStop");
    if (GamePlayScript* gps = gameplayscript.get()) {
        gps->isComputerHackPowerValueStart = false;
        gps->isComputerHackPowerAmount = 0;
    }
}

void PlayerManager::on_collision_enter(qv::Collider& other) {
    qv::GameObject& go = other.game_object();
    if (go.compare_tag("ComputerHack")) {
        if (GamePlayScript* gps = gameplayscript.get()) gps->isComputerHackPowerValueStart = true;
    } else if (go.compare_tag("exitdoor")) {
        // Without a key the exit is just a wall.
        if (totalKeyFound > 0 && !levelIsFinished) {
            GamePlayScript::islevelCompleted = true;
            start_routine("WaitforOneSecond");
            levelIsFinished = true;
            halt = true;
        }
    }
}

void PlayerManager::on_collision_stay(qv::Collider& other) {
    qv::GameObject& go = other.game_object();
    if (!go.compare_tag("ComputerHack")) return;
    GamePlayScript* gps = gameplayscript.get();
    if (!gps) return;
    gps->isComputerHackPowerValueStart = true;
    if (gps->isComputerHackPowerAmount >= kHackNearlyDone) {
        gps->isComputerHackPowerAmount = 0;
        count_hack(go);
    }
}

void PlayerManager::on_collision_exit(qv::Collider& other) {
    qv::GameObject& go = other.game_object();
    GamePlayScript* gps = gameplayscript.get();
    if (!gps || !go.compare_tag("ComputerHack")) return;
    // Only a bar that is exactly full counts when the thief steps away.
    if (gps->isComputerHackPowerAmount != 1.0f) return;
    gps->isComputerHackPowerAmount = 0;
    count_hack(go);
}

// A hacked terminal is one hack key, however long the thief leans on it and whichever of the two
// contacts sees the full bar first: it is retagged at once, so nothing counts it again. (Setting the
// count to 1 while leaning made a second terminal worth nothing, and stepping away from the first
// counted it twice, so no laser could wait for two terminals.)
void PlayerManager::count_hack(qv::GameObject& terminal) {
    terminal.set_tag("ComputerHackStop");
    ++keyFoundForLaser;
    play_random_pickup();
}

qv::Routine PlayerManager::WaitforOneSecond() {
    co_await qv::wait_seconds(0.2);
    // Sinks out of sight through the floor at the exit.
    const qv::Vec3 p = transform().position();
    transform().set_position(qv::Vec3(p.x, -1.0f, p.z));
}

void PlayerManager::reload(int state) {
    if (isReloading) return;
    isReloading = true;
    halt = true;
    set_walk_animation(false);
    show_standing_frame();
    if (state == 2)
        playSfx(hitSfx);
    else if (state == 1)
        playSfx(sirenSfx);
    else if (state == 0)
        playSfx(alertSfx);
    if (qv::GameObject* plane = fadePlane.get()) {
        // A capture during the opening fade must not be faded away again.
        if (auto* fade = plane->get_component<FadePlane>()) fade->stop_routine("fadeOut");
        if (auto* collider = plane->get_component<qv::MeshCollider>()) collider->set_enabled(true);
        const qv::Vec3 p = plane->transform().position();
        plane->transform().set_position(qv::Vec3(p.x, 3.0f, p.z));
        if (auto* r = plane->get_component<qv::Renderer>()) r->material().color = {0.6f, 0.0f, 0.0f, 1.0f};
    } else {
        qv::log::error("PlayerManager: no object tagged \"fadePlane\" to cover the reload");
    }
    invoke("loadLevel", 0.5);
}

void PlayerManager::loadLevel() {
    isReloading = false;
    // The gameplay scene places its level again only after a retry; without this the restarted
    // scene would open on an empty floor.
    qv::ui::BtnName = "reload_btn";
    world().load_scene(world().scenes().current());
}
