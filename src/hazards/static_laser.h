// StaticLaser: a fixed beam across a passage that lights for one second, goes dark for a while and
// repeats; the thief's own contacts catch it on the lit beam's trigger (tag "staticLaser").
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace qv {
class AudioSource;
class Collider;
class GameObject;
class Renderer;
struct Material;
}  // namespace qv

class GamePlayScript;

/// On each static laser. `laserRay` carries a renderer (its own material's alpha shows the beam)
/// and a trigger collider tagged "staticLaser", switched on only while lit. Shield and freeze hold
/// the beam as it is; enough terminal hacks shut a marked laser down for good.
class StaticLaser : public qv::Component {
  public:
    static constexpr const char* type_name = "StaticLaser";
    static void describe(qv::TypeBuilder<StaticLaser>& t);

    // ---- Settings (from the template or the level) ----
    bool requireKeyToShutdown = false;            // shut down for good once enough hack keys are counted
    int32_t howManyKeyRequired = 0;               // hack keys needed for that
    qv::Ref<qv::GameObject> laserRay;             // the beam: renderer and trigger collider (required)
    float laserOffTimeMin = 3.0f;                 // seconds, lower bound of the dark phase
    float laserOffTimeMax = 5.0f;                 // seconds, upper bound of the dark phase
    float startDelay = 0.5f;                      // seconds before the first lit phase
    qv::AudioClip openSfx;                        // played at shutdown
    std::vector<qv::Ref<qv::GameObject>> openFx;  // shown for 2 seconds at shutdown

    // ---- Run-time state ----
    float laserMainOfftime = 0.0f;           // seconds, every dark phase of this laser in this attempt
    bool canLaserStart = false;              // a lit phase is due
    bool isOff = false;                      // shut down for good
    qv::Ref<GamePlayScript> gameplayscript;  // the game state on "UI Root"

    /// The beam renderer's own material (only its alpha is ever changed); null without one.
    qv::Material* MAT() const;

    /// Hides the effect objects; reports a beam without a renderer or a collider.
    void awake() override;
    /// Starts the set-up routine.
    void start() override;
    /// Mutes its player as stored, then (unless held) shuts down or starts a due lit phase.
    void update() override;

    /// Set-up: finds the game state, darkens the beam, waits `startDelay`, draws the dark phase.
    qv::Routine laserSetup();
    /// Starts a lit phase (held while shield or freeze runs).
    void laserManager();
    /// "in" shows the beam, anything else hides it; only the alpha changes.
    void fade(const std::string& state);
    /// Ends a lit phase, 1 s after `laserManager` (held while shield or freeze runs).
    void fadeintimer();
    /// Ends a dark phase, `laserMainOfftime` after `fadeintimer`.
    void fadeouttimer();
    /// Hides the effect objects 2 s from now.
    void deactiveFX();
    /// Hides every effect object.
    void deactiveFXafter2sec();
    /// Gives the laser's own player `clip` and starts it unless it is already playing.
    void playSfx(const qv::AudioClip& clip);

  private:
    bool held() const;
    void shut_down();
    void light();
    void darken();
    void set_collider(bool on);
    qv::AudioSource* audio() const;
    qv::Routine wait_for_release(bool lighting);

    qv::Ref<qv::Renderer> ray_renderer_;
    qv::Ref<qv::Collider> ray_collider_;
};
