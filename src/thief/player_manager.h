// The thief: touch steering, its walk and stand, and what happens when it touches things.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "state/capture_record.h"

namespace qv {
class AudioSource;
class GameObject;
class Renderer;
}  // namespace qv

class AnimatedAtlas;
class GamePlayScript;

/// The player's figure. Turns towards the point under the finger and walks along its facing,
/// coasting to a stand when the finger lifts or rests on it; picks up keys, reports captures and
/// the exit through the game-state flags.
class PlayerManager : public qv::Component {
  public:
    static constexpr const char* type_name = "PlayerManager";
    static void describe(qv::TypeBuilder<PlayerManager>& t);

    // ---- Shared with the hazards, the doors and the HUD; reset at each thief set-up ----
    inline static int32_t totalKeyFound =
        0;  // keys picked up in this level; the exit accepts the thief above 0
    inline static int32_t keyFoundForLaser = 0;  // terminal hacks completed in this level
    inline static bool playerIsSilent = true;    // standing still (no walk animation)

    /// The three shared fields back to their values at a thief's set-up.
    static void ResetStatics();

    // ---- Settings (from the template or the level) ----
    float speed = 3.0f;                        // world units per second at full pace
    float minDistanceToTarget = 0.1f;          // squared distance to the target below which steering stops
    float lookDelay = 10.0f;                   // turning rate factor
    qv::AudioClip sirenSfx, alertSfx, hitSfx;  // capture sounds, by `reload` state 1, 0, 2
    std::vector<qv::AudioClip> eatKeySfx;      // the two pick-up sounds, one picked at random

    // ---- Run-time state ----
    qv::Vec3 inputPos{0, 0.5f, 0};  // current target point, always at height 0.5
    qv::Vec3 lastPos{0, 0.5f, 0};   // target while no finger is down: where the thief was set up
    float speedModifier = 0.0f;     // pace factor, 0 to 1
    qv::Quat rotation{1, 0, 0, 0};  // the facing towards the current target
    bool halt = false;              // at the exit or reloading: no more movement in this scene
    bool isReloading = false;
    bool levelIsFinished = false;            // the exit has been taken (one-shot)
    qv::Ref<qv::GameObject> fadePlane;       // the object tagged "fadePlane"
    qv::Ref<GamePlayScript> gameplayscript;  // the game-state component on "UI Root"

    /// Set-up when the level content is placed, so contacts of the very first physics step find
    /// the thief ready.
    void awake() override;
    void update() override;
    void on_trigger_enter(qv::Collider& other) override;
    void on_trigger_exit(qv::Collider& other) override;
    void on_collision_enter(qv::Collider& other) override;
    void on_collision_stay(qv::Collider& other) override;
    void on_collision_exit(qv::Collider& other) override;

    /// One frame of touch steering: walk towards the finger, or coast and stand.
    void InputManager();
    /// Turns part of the way towards `inputPos`, by frame time × `lookDelay`.
    void lookAtTarget();
    /// Speeds up (full pace 0.1 s after steering starts) and walks along the own facing.
    void followTarget();
    /// Gives the thief's own player `clip` and starts it unless it is already playing.
    void playSfx(const qv::AudioClip& clip);
    /// Exit taken: 0.2 s later the thief sinks below the floor (height −1).
    qv::Routine WaitforOneSecond();
    /// Capture and restart for scene elements: state 0 alert, 1 siren, 2 hit; the fade plane turns
    /// red over the view and the scene reloads 0.5 s later. A second call while reloading does nothing.
    void reload(int state);
    /// Reloads the current scene (the end of `reload`).
    void loadLevel();
    /// The thief takes no steering from a pointer at `p` (pixels from the bottom-left of a `w` × `h`
    /// screen): the power tray's corner (its whole strip while it is open) and the pause button's.
    static bool ignores_pointer_at(qv::Vec2 p, float w, float h);

  private:
    void coast();
    void stand();
    bool input_ignored() const;
    bool target_under_pointer(qv::Vec3& out);
    /// Raises the capture and records what made it.
    void capture(CaptureCause cause, qv::GameObject& by);
    void play_random_pickup();
    void take_key(qv::GameObject& key);
    void count_hack(qv::GameObject& terminal);
    void note_lesson_trigger(qv::GameObject& trigger);
    bool stored_bool(const char* key) const;
    void apply_mute();
    void set_walk_animation(bool on);
    void show_standing_frame();
    qv::AudioSource* audio() const;

    bool reported_no_camera_ = false;
};
