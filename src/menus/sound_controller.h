// SoundController: every short sound effect of the game, played alternately on two players.
#pragma once

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace qv {
class GameObject;
class World;
}  // namespace qv

/// One play operation per effect. Callers check the stored "isMute" before they call.
class SoundController : public qv::Component {
public:
    static constexpr const char* type_name = "SoundController";
    static void describe(qv::TypeBuilder<SoundController>& t);

    /// The instance callers use; set when a controller starts (a later one replaces it).
    inline static qv::Ref<SoundController> INSTANCE;

    qv::Ref<qv::AudioSource> audioSources[2];
    qv::Ref<qv::AudioSource> bgAudio;
    qv::AudioClip star, levelCompleted, btn_sound, coinIncrease, ClickSound, notCompatible, promptCome,
        promptExit, levelFail, coinCollect, deathGun, deathLaser, deathPolice, powerUpCollect, wheelSpin,
        wheelOpen;

    void start() override;

    void PlaydeathGun() { swithAudioSources(deathGun); }
    void PlaydeathLaser() { swithAudioSources(deathLaser); }
    void PlaydeathPolice() { swithAudioSources(deathPolice); }
    void PlaypowerUpCollect() { swithAudioSources(powerUpCollect); }
    void PlaywheelSpin() { swithAudioSources(wheelSpin); }
    void PlaywheelOpen() { swithAudioSources(wheelOpen); }
    void PlayCoinCollect() { swithAudioSources(coinCollect); }
    void PlaylevelFail() { swithAudioSources(levelFail); }
    void PlaypromptCome() { swithAudioSources(promptCome); }
    void PlaypromptExit() { swithAudioSources(promptExit); }
    void PlaycoinIncrease() { swithAudioSources(coinIncrease); }
    void PlaynotCompatible() { swithAudioSources(notCompatible); }
    /// Silences the background player first; it stays silent until someone sets its volume.
    void PlaylevelCompleted();
    void PlayStar() { swithAudioSources(star); }
    void PlayClickSound() { swithAudioSources(ClickSound); }
    void Play_btnSound() { swithAudioSources(btn_sound); }
    /// Plays `clip` once on player 0, or on player 1 while player 0 is busy.
    void swithAudioSources(const qv::AudioClip& clip);
};

/// Builds the sound controller (with its three players and every clip) unless one exists already:
/// on `host` when given (the start-up scene's surviving object), else on a surviving object of its
/// own. Every scene that plays effects calls this.
SoundController& ensure_sound_controller(qv::World& world, qv::GameObject* host = nullptr);
