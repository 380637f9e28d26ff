/*
 * Sweeps a view back and forth, looks along five rays from it and can end the attempt when one
 * meets the thief; a second component draws the same fan. Each update looks first, then works out
 * isStatic, which pauses the ccCamRotate routine without ending it. The routine holds
 * isRotatingFlag while it runs so that update starts no second one. CcCamFan asks for the rays and
 * can_see in late_update, so the drawing follows the same rules as the looking.
 */
#include "hazards/cc_cam.h"

#include <cmath>

#include "menus/sound_controller.h"
#include "platform/audio/audio_source.h"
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

// What a sighting does is decided by the name of the object carrying the view.
constexpr const char* kSecurityCamera = "ccCamMain";
constexpr const char* kFlashlight = "PoliceFlashlightBody";

// An officer says something at most this often, however long it sees another one.
constexpr double kTalkCooldown = 5.0;
// How close a read-back yaw must come to an end of the sweep to count as there.
constexpr float kEndTolerance = 0.1f;

}  // namespace

// Local +x is straight ahead; a z of 0.4 lies about 22 degrees to the side and 0.2 about 11. The
// slots are not in angular order, and kOutline in CcCamFan relies on this numbering.
const std::array<qv::Vec3, CcCam::kRays> CcCam::kLocalDirections = {
    qv::Vec3(1, 0, 0),     qv::Vec3(1, 0, 0.4f), qv::Vec3(1, 0, -0.4f),
    qv::Vec3(1, 0, -0.2f), qv::Vec3(1, 0, 0.2f),
};

void CcCam::describe(qv::TypeBuilder<CcCam>& t) {
    t.field("startingRotation", &CcCam::startingRotation)
        .field("rotationAngle", &CcCam::rotationAngle)
        .field("ccCamRotateSpeed", &CcCam::ccCamRotateSpeed)
        .field("sideReachWait", &CcCam::sideReachWait)
        .field("rayLength", &CcCam::rayLength)
        .field("yOffset", &CcCam::yOffset)
        .field("sirenSfx", &CcCam::sirenSfx)
        .field("talkSfx", &CcCam::talkSfx)
        .op("ccCamRotate", &CcCam::ccCamRotate)
        .op("activateTalk", &CcCam::activateTalk)
        .op("castRay", &CcCam::castRay);
}

void CcCam::awake() {
    if (qv::GameObject* root = world().find("UI Root"))
        gameplayscript = root->get_component<GamePlayScript>();
    if (!gameplayscript)
        qv::log::error("CcCam on \"{}\": no game state on \"UI Root\"; powers will not blind it",
                       game_object().name());
    canTalk = true;
    playerCaught = false;
}

void CcCam::start() {
    isRotatingFlag = false;
}

void CcCam::update() {
    if (qv::AudioSource* a = audio()) a->mute = hud_store::muted(world());
    const GamePlayScript* gps = gameplayscript.get();
    // Freeze stops the turning but not the looking, invisibility the looking but not the turning,
    // and glue stops both.
    if (can_see()) castRay();
    isStatic = gps && (gps->isAllFreezePowerValueStart || gps->isGluePowerValueStart);
    if (GamePlayScript::levelCompleted_stop_movement) {
        // Set here because a sweep already running tests isStatic, not the movement hold.
        isStatic = true;
        return;
    }
    if (!isStatic && !isRotatingFlag) start_routine("ccCamRotate");
}

bool CcCam::can_see() const {
    const GamePlayScript* gps = gameplayscript.get();
    return !gps || !(gps->isInvisiblePowerValueStart || gps->isGluePowerValueStart);
}

qv::Vec3 CcCam::ray_origin() const {
    return transform().position() - qv::Vec3(0, yOffset, 0);
}

qv::Vec3 CcCam::ray_direction(int slot) const {
    return transform().transform_direction(kLocalDirections[static_cast<size_t>(slot)]);
}

void CcCam::castRay() {
    if (playerCaught) return;
    // A ray that meets nothing writes no tag, so the last look's tags must go first or the thief
    // would still be seen after leaving.
    objectHitTags.fill(std::string());
    rayOrigin = ray_origin();
    for (int i = 0; i < kRays; ++i) {
        rayDirections[static_cast<size_t>(i)] = ray_direction(i);
        qv::RaycastHit hit;
        if (qv::raycast(world(), rayOrigin, rayDirections[static_cast<size_t>(i)], rayLength, hit))
            if (qv::GameObject* go = hit.object.get()) objectHitTags[static_cast<size_t>(i)] = go->tag();
    }
    // Every slot is judged, so a thief across several rays is reported by each of them.
    for (const std::string& tag : objectHitTags) {
        if (tag == "Player")
            on_sighting();
        else if (tag == "police")
            on_officer_seen();
    }
}

void CcCam::on_sighting() {
    const std::string& name = game_object().name();
    if (name == kSecurityCamera) {
        playSfx(sirenSfx);
    } else if (name == kFlashlight) {
        // This voice goes through SoundController, not the source that update mutes, so the
        // setting is checked here.
        if (!hud_store::muted(world()))
            if (SoundController* sc = SoundController::INSTANCE.get()) sc->PlaydeathPolice();
        playSfx(sirenSfx);
    } else {
        return;  // a camera for show (the tutorial's) only looks
    }
    // Stops the next castRay but not the loop this call came from, so a thief on three rays gets
    // here three times in one look.
    playerCaught = true;
    CaptureRecord::report(name == kSecurityCamera ? CaptureCause::Camera : CaptureCause::Police, game_object());
    GamePlayScript::isLevelOver = true;
}

void CcCam::on_officer_seen() {
    if (game_object().name() != kFlashlight || !canTalk) return;
    // Lowered first so that further rays on an officer in the same look return at once; the wait
    // runs even with no clips to play.
    canTalk = false;
    invoke("activateTalk", kTalkCooldown);
    if (talkSfx.empty()) return;
    const int pick = world().random().range(0, static_cast<int>(talkSfx.size()));
    playSfx(talkSfx[static_cast<size_t>(pick)]);
}

void CcCam::activateTalk() {
    canTalk = true;
}

qv::AudioSource* CcCam::audio() const {
    return game_object().get_component<qv::AudioSource>();
}

void CcCam::playSfx(const qv::AudioClip& clip) {
    qv::AudioSource* a = audio();
    if (!a || !clip) return;
    a->clip = clip;
    // A source already playing is not started again, so several rays on one target do not restart
    // the sound.
    if (!a->is_playing()) a->play();
}

qv::Routine CcCam::ccCamRotate() {
    isRotatingFlag = true;
    const float from = startingRotation;
    const float to = startingRotation + rotationAngle;
    // A speed of 45 gives 0.5 a second, so 2 s for 30 degrees or for 120.
    const float rate = ccCamRotateSpeed / 90.0f;  // a leg takes the same time whatever its angle
    float t = 0;
    const qv::Vec3 start_angles = transform().local_euler_angles();
    while (t < 1) {
        if (!isStatic) {
            t += time().delta_time() * rate;
            transform().set_local_euler_angles(
                qv::Vec3(start_angles.x, qv::Lerp(from, to, t), start_angles.z));
        }
        // Waits a frame even while held; otherwise t would stand still and the loop would never
        // let the game go on.
        co_await qv::next_frame();
    }
    // The engine reads angles back within [0, 360); a far end below 0 reads back 360 higher.
    float y = transform().local_euler_angles().y;
    // From 10 with an angle of -40, to is -30 and reads back as 330, which the second test
    // accepts.
    if (std::fabs(y - to) > kEndTolerance && std::fabs(y - (to + 360.0f)) > kEndTolerance) co_return;
    co_await qv::wait_seconds(sideReachWait);

    t = 0;
    while (t < 1) {
        if (!isStatic) {
            t += time().delta_time() * rate;
            const qv::Vec3 now = transform().local_euler_angles();
            // The way back swaps the ends and eases in and out, where the way out ran at an even
            // pace.
            transform().set_local_euler_angles(qv::Vec3(now.x, qv::SmoothStep(to, from, t), now.z));
        }
        co_await qv::next_frame();
    }
    y = transform().local_euler_angles().y;
    if (std::fabs(y - from) > kEndTolerance) co_return;
    co_await qv::wait_seconds(sideReachWait);
    // Lets a later update start a fresh sweep; until here both legs and both waits count as one.
    isRotatingFlag = false;
    co_await qv::next_frame();
}

void CcCamFan::describe(qv::TypeBuilder<CcCamFan>& t) {
    t.field("liveColor", &CcCamFan::liveColor)
        .field("liveFill", &CcCamFan::liveFill)
        .field("idleColor", &CcCamFan::idleColor)
        .field("idleFill", &CcCamFan::idleFill);
}

void CcCamFan::late_update() {
    const CcCam* cam = game_object().get_component<CcCam>();
    qv::LineRenderer* line = game_object().get_component<qv::LineRenderer>();
    if (!cam || !line) return;
    // Round the fan from one edge to the other: left, right2, forward, right1, right.
    static constexpr int kOutline[] = {1, 4, 0, 3, 2};
    const qv::Vec3 origin = cam->ray_origin();
    std::vector<qv::Vec3> points{origin};
    for (int slot : kOutline) {
        // Unit length lets dir be scaled by a distance in world units; left about 1.08 long, the
        // edge ray (1, 0, 0.4) would be drawn 8 % too far.
        const qv::Vec3 dir = glm::normalize(cam->ray_direction(slot));
        qv::RaycastHit hit;
        const bool met = qv::raycast(world(), origin, dir, cam->rayLength, hit);
        points.push_back(origin + dir * (met ? hit.distance : cam->rayLength));
    }
    points.push_back(origin);
    line->set_positions(std::move(points));
    // A camera that only looks (the first lesson's) is drawn as the cameras it teaches about.
    const bool live = cam->can_see() && !cam->playerCaught;
    // The idle colours show while a power blinds the view and after a catch; a freeze alone keeps
    // the live ones.
    line->material().color = live ? liveColor : idleColor;
    line->fillColor = live ? liveFill : idleFill;
}
