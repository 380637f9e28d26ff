// The thief's set-up and its touch steering. Its contacts are in player_contacts.cpp.
#include "thief/player_manager.h"

#include <algorithm>

#include "hazards/animated_atlas.h"
#include "platform/audio/audio_source.h"
#include "platform/core/fields.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/renderers.h"
#include "platform/store/prefs.h"
#include "state/game_play_script.h"
#include "state/prefs_codec.h"

namespace {

// The thief walks on the floor plane at this height, whatever it bumps into.
constexpr float kHeight = 0.5f;

// How many fingers are on the glass; a finger lifted this frame is no longer down.
int fingers_down(const qv::Input& input) {
    int n = 0;
    for (const qv::Touch& t : input.touches())
        if (t.phase != qv::TouchPhase::Ended && t.phase != qv::TouchPhase::Canceled) ++n;
    return n;
}

}  // namespace

void PlayerManager::describe(qv::TypeBuilder<PlayerManager>& t) {
    t.field("speed", &PlayerManager::speed)
        .field("sirenSfx", &PlayerManager::sirenSfx)
        .field("alertSfx", &PlayerManager::alertSfx)
        .field("hitSfx", &PlayerManager::hitSfx)
        .field("eatKeySfx", &PlayerManager::eatKeySfx)
        .op("InputManager", &PlayerManager::InputManager)
        .op("lookAtTarget", &PlayerManager::lookAtTarget)
        .op("followTarget", &PlayerManager::followTarget)
        .op("WaitforOneSecond", &PlayerManager::WaitforOneSecond)
        .op("loadLevel", &PlayerManager::loadLevel);
}

void PlayerManager::ResetStatics() {
    totalKeyFound = 0;
    keyFoundForLaser = 0;
    playerIsSilent = true;
}

void PlayerManager::awake() {
    // A level always starts running, whatever the scene before it left behind.
    world().time().set_time_scale(1);
    lookDelay = 10;
    speedModifier = 0;
    minDistanceToTarget = 0.1f;
    lastPos = transform().position();
    inputPos = lastPos;
    totalKeyFound = 0;
    keyFoundForLaser = 0;
    isReloading = levelIsFinished = halt = false;
    playerIsSilent = true;
    fadePlane = world().find_with_tag("fadePlane");
    if (qv::GameObject* root = world().find("UI Root"))
        gameplayscript = root->get_component<GamePlayScript>();
    if (gameplayscript.missing())
        qv::log::error("PlayerManager: no GamePlayScript on \"UI Root\"; powers are ignored");
}

qv::AudioSource* PlayerManager::audio() const {
    return game_object().get_component<qv::AudioSource>();
}

void PlayerManager::set_walk_animation(bool on) {
    if (auto* atlas = game_object().get_component<AnimatedAtlas>()) atlas->set_enabled(on);
}

// The sheet's window back at its origin: the standing pose.
void PlayerManager::show_standing_frame() {
    if (auto* r = game_object().get_component<qv::Renderer>())
        r->material().main_texture_offset = qv::Vec2(0, 0);
}

bool PlayerManager::stored_bool(const char* key) const {
    const qv::Prefs* prefs = world().find_service<qv::Prefs>();
    return prefs && PrefsCodec::LoadBool(*prefs, key);
}

void PlayerManager::apply_mute() {
    if (qv::AudioSource* a = audio()) a->mute = stored_bool("isMute");
}

void PlayerManager::update() {
    apply_mute();
    if (halt || GamePlayScript::levelCompleted_stop_movement) return;
    if (stored_bool("isJoystick")) {
        // The joystick scheme is shown by the level; steering itself is by touch from now on.
        if (qv::Prefs* prefs = world().find_service<qv::Prefs>())
            PrefsCodec::StoreBool(*prefs, "isJoystick", false);
        GamePlayScript::isJoystick = false;
        return;
    }
    if (input_ignored()) return;
    InputManager();
}

// The bottom-left corner (or the whole left strip while the power tray is open) and the pause
// button's top-right corner belong to the interface, not to steering.
bool PlayerManager::input_ignored() const {
    const qv::Input* input = world().find_service<qv::Input>();
    if (!input) return true;
    return ignores_pointer_at(input->pointer_position(), static_cast<float>(input->screen_width()),
                              static_cast<float>(input->screen_height()));
}

bool PlayerManager::ignores_pointer_at(qv::Vec2 p, float w, float h) {
    if (!GamePlayScript::isMoreBtnActive && p.x <= 0.1f * w && p.y <= 0.1f * h) return true;
    if (GamePlayScript::isMoreBtnActive && p.x <= 0.1f * w) return true;
    return p.x >= 0.9f * w && p.y >= 0.9f * h;
}

bool PlayerManager::target_under_pointer(qv::Vec3& out) {
    const qv::Input* input = world().find_service<qv::Input>();
    qv::Camera* camera = qv::Camera::main(world());
    if (input && camera && camera->screen_to_plane(input->pointer_position(), kHeight, out)) return true;
    if (!camera && !reported_no_camera_) {
        qv::log::error("PlayerManager: no main camera; the thief cannot be steered");
        reported_no_camera_ = true;
    }
    return false;
}

void PlayerManager::InputManager() {
    const qv::Input* input = world().find_service<qv::Input>();
    const bool held = input && (fingers_down(*input) == 1 || input->mouse_button(0));
    qv::Vec3 target;
    if (held && target_under_pointer(target)) {
        inputPos = qv::Vec3(target.x, kHeight, target.z);
        const qv::Vec3 gap = transform().position() - inputPos;
        if (glm::dot(gap, gap) > minDistanceToTarget) {
            lookAtTarget();
            followTarget();
            set_walk_animation(true);
            playerIsSilent = false;
        } else {
            coast();
            stand();
        }
    } else {
        coast();
        if (!held) inputPos = lastPos;
        stand();
    }
    // Bumps may push the body about; the figure stays upright on its plane.
    const qv::Vec3 e = transform().euler_angles();
    transform().set_euler_angles(qv::Vec3(0, e.y, 0));
    const qv::Vec3 p = transform().position();
    transform().set_position(qv::Vec3(p.x, kHeight, p.z));
}

void PlayerManager::lookAtTarget() {
    rotation = qv::look_rotation(inputPos - transform().position());
    transform().set_rotation(qv::slerp(transform().rotation(), rotation, time().delta_time() * lookDelay));
}

void PlayerManager::followTarget() {
    const float dt = time().delta_time();
    speedModifier = std::min(speedModifier + dt * 10, 1.0f);
    transform().translate(qv::Vec3(0, 0, dt * speed * speedModifier), qv::Space::Self);
}

void PlayerManager::coast() {
    const float dt = time().delta_time();
    speedModifier = std::max(speedModifier - dt * 6, 0.0f);
    transform().translate(qv::Vec3(0, 0, dt * speed * speedModifier), qv::Space::Self);
}

void PlayerManager::stand() {
    set_walk_animation(false);
    playerIsSilent = true;
    show_standing_frame();
}
