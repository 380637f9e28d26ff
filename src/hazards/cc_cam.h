// CcCam: a view of five flat rays that sweeps to and fro. On a security camera ("ccCamMain") or an
// officer's flashlight ("PoliceFlashlightBody") a ray that meets the thief ends the attempt; on any
// other object (the tutorial's camera) it only sweeps and looks.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace qv {
class AudioSource;
class LineRenderer;
}  // namespace qv

class GamePlayScript;

/// The view component. Looks along its local +x axis; the sweep turns its local yaw.
class CcCam : public qv::Component {
  public:
    static constexpr const char* type_name = "CcCam";
    static void describe(qv::TypeBuilder<CcCam>& t);

    /// Number of view rays, in slot order forward, left, right, right1, right2.
    static constexpr int kRays = 5;
    /// The view rays in the object's own frame (not unit length).
    static const std::array<qv::Vec3, kRays> kLocalDirections;

    // ---- Settings (from the template or the level) ----
    float startingRotation = 0.0f;       // local yaw, degrees, where each sweep starts and ends
    float rotationAngle = 60.0f;         // signed extent of the sweep, degrees
    float ccCamRotateSpeed = 15.0f;      // one leg of the sweep takes 90 / this seconds
    float sideReachWait = 1.0f;          // seconds of pause at each end
    float rayLength = 3.7f;              // reach of every ray, world units
    float yOffset = 0.0f;                // the rays start this far below the object
    qv::AudioClip sirenSfx;              // played on a sighting
    std::vector<qv::AudioClip> talkSfx;  // chatter when a flashlight sees another officer

    // ---- Run-time state ----
    bool isStatic = false;                         // the sweep is paused this frame
    bool isRotatingFlag = false;                   // a sweep routine is running
    bool canTalk = true;                           // a chatter clip may be played
    bool playerCaught = false;                     // this view has caught the thief; it looks no more
    qv::Ref<GamePlayScript> gameplayscript;        // the game state on "UI Root"
    std::array<std::string, kRays> objectHitTags;  // tag met by each ray this frame ("" for none)
    qv::Vec3 rayOrigin{0, 0, 0};                   // this frame's origin, world space
    std::array<qv::Vec3, kRays> rayDirections{};   // this frame's directions, world space

    /// Finds the game state; chatter ready, nothing caught.
    void awake() override;
    /// No sweep running yet.
    void start() override;
    /// Follows the stored mute, looks unless blinded, and keeps a sweep going unless paused.
    void update() override;

    /// The per-frame view test: casts the five rays and acts on what they meet.
    void castRay();
    /// One sweep out and back, with the pauses at both ends; a timed routine.
    qv::Routine ccCamRotate();
    /// Gives the own player `clip` and starts it unless it is already playing.
    void playSfx(const qv::AudioClip& clip);
    /// Chatter is allowed again; the delayed call "activateTalk".
    void activateTalk();

    /// The world origin of the rays for the object's pose right now.
    qv::Vec3 ray_origin() const;
    /// The world direction of ray `slot` for the object's pose right now.
    qv::Vec3 ray_direction(int slot) const;
    /// True while no power blinds the view.
    bool can_see() const;

  private:
    qv::AudioSource* audio() const;
    void on_sighting();
    void on_officer_seen();
};

/// Draws the view of the CcCam beside it on the LineRenderer beside it, as the area its five rays
/// sweep (each ending where it meets something): filled in warm amber with a bright edge while the
/// view can see (a camera that only looks, the first lesson's, is drawn as the ones that catch),
/// in a faint cool light while it is blinded or has caught.
class CcCamFan : public qv::Component {
  public:
    static constexpr const char* type_name = "CcCamFan";
    static void describe(qv::TypeBuilder<CcCamFan>& t);

    qv::Color liveColor{1.0f, 0.58f, 0.10f, 0.95f};  // edge, while it can catch the thief
    qv::Color liveFill{1.0f, 0.62f, 0.10f, 0.32f};   // area, while it can catch the thief
    qv::Color idleColor{0.62f, 0.72f, 0.86f, 0.45f}; // edge, harmless for now
    qv::Color idleFill{0.62f, 0.72f, 0.86f, 0.10f};  // area, harmless for now

    /// After the sweep has turned the view for this frame.
    void late_update() override;
};
