// MachineGun: a gun guarding a spot. Once the thief has stood in its line of fire, within range, for
// long enough (glimpses add up), it fires a burst of bullets from its muzzle.
#pragma once

#include <cstdint>
#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace qv {
class AudioSource;
class GameObject;
}  // namespace qv

class GamePlayScript;

/// On the gun object, with its own sound player. Stands still under freeze and the movement hold;
/// a burst already under way finishes.
class MachineGun : public qv::Component {
  public:
    static constexpr const char* type_name = "MachineGun";
    static void describe(qv::TypeBuilder<MachineGun>& t);

    /// A bullet has hit the thief in this attempt: no gun starts another burst. Cleared when a gun starts.
    inline static bool isHit = false;

    // ---- Settings (from the template or the level) ----
    qv::Ref<qv::GameObject> gunShootPoint;  // muzzle: sight ray and bullets leave along its +z
    std::string bullet;                     // template path of the bullet (carries Bullet)
    qv::Ref<qv::GameObject> gunNozzleFire;  // muzzle flash, hidden when the gun starts
    qv::AudioClip fireSfx;                  // played when a burst starts
    float detectionRange = 5.0f;   // world units: how close the thief must be, how far the ray reaches
    bool isRotate = false;         // turns about its vertical axis towards the thief
    int32_t ammoPerRound = 3;      // bullets per burst
    float canSeeTimeLimit = 0.8f;  // seconds of sighting that trigger a burst

    // ---- Run-time state ----
    qv::Ref<qv::GameObject> victim;  // the object tagged "Player"
    float distanceToPlayer = 0.0f;
    bool smoothFollow = false;
    float lookDelay = 0.0f;    // seconds; the turn covers frame time / lookDelay of the way each frame
    float canSeeTimer = 0.0f;  // sighting time gathered, never reset by a lost sight
    int32_t cnt = 0;           // bullets fired in the current burst
    qv::Ref<GamePlayScript> gameplayscript;
    qv::Ref<qv::GameObject> objectHit;  // what the sight ray met last

    void start() override;
    void update() override;

    /// Swings part of the way towards the thief, keeping only the yaw.
    void lookAtVictim();
    /// The sight test along the muzzle's +z; starts a burst once the sighting time is reached.
    void castLaser();
    /// One shot of a burst (a repeating call); the call after the last bullet ends the burst.
    void LaunchProjectile();
    /// Gives the gun's own player `clip` and starts it unless it is already playing.
    void playSfx(const qv::AudioClip& clip);

  private:
    bool frozen() const;
    qv::AudioSource* audio() const;
};
