/*
 * Builds the sound controller and sends each effect to one of two players, so that a new effect
 * can sound over one still playing. ensure_sound_controller() creates the players, fills in the
 * clips and publishes INSTANCE, through which menu_ui::play_effect() reaches the play operations.
 * Those operations don't look at the mute setting themselves.
 */
#include "menus/sound_controller.h"

#include "platform/core/fields.h"
#include "platform/core/game_object.h"
#include "platform/core/type_info.h"
#include "platform/core/world.h"
#include "state/sound_clips.h"

void SoundController::describe(qv::TypeBuilder<SoundController>& t) {
    // Registers the play operations by name; an effect added to the class needs an entry here too
    // if it is to be found that way.
    t.op("PlaydeathGun", &SoundController::PlaydeathGun)
        .op("PlaydeathLaser", &SoundController::PlaydeathLaser)
        .op("PlaydeathPolice", &SoundController::PlaydeathPolice)
        .op("PlaypowerUpCollect", &SoundController::PlaypowerUpCollect)
        .op("PlaywheelSpin", &SoundController::PlaywheelSpin)
        .op("PlaywheelOpen", &SoundController::PlaywheelOpen)
        .op("PlayCoinCollect", &SoundController::PlayCoinCollect)
        .op("PlaylevelFail", &SoundController::PlaylevelFail)
        .op("PlaypromptCome", &SoundController::PlaypromptCome)
        .op("PlaypromptExit", &SoundController::PlaypromptExit)
        .op("PlaycoinIncrease", &SoundController::PlaycoinIncrease)
        .op("PlaynotCompatible", &SoundController::PlaynotCompatible)
        .op("PlaylevelCompleted", &SoundController::PlaylevelCompleted)
        .op("PlayStar", &SoundController::PlayStar)
        .op("PlayClickSound", &SoundController::PlayClickSound)
        .op("Play_btnSound", &SoundController::Play_btnSound);
}

void SoundController::start() { INSTANCE = this; }

void SoundController::PlaylevelCompleted() {
    // The background player is turned down, not stopped, so raising its volume is enough to make
    // it audible again.
    if (auto* bg = bgAudio.get()) bg->volume = 0.0f;
    swithAudioSources(levelCompleted);
}

void SoundController::swithAudioSources(const qv::AudioClip& clip) {
    qv::AudioSource* first = audioSources[0].get();
    qv::AudioSource* second = audioSources[1].get();
    // Player 1 isn't asked whether it is busy: a third overlapping effect goes there as well.
    // Player 0 is the gate for both, so without it nothing plays, even if player 1 exists.
    if (first && first->is_playing()) {
        if (second) second->play_one_shot(clip);
    } else if (first) {
        first->play_one_shot(clip);
    }
}

SoundController& ensure_sound_controller(qv::World& world, qv::GameObject* host) {
    // An existing controller is returned as it is, and `host` is then ignored.
    if (auto* existing = SoundController::INSTANCE.get()) return *existing;
    qv::GameObject& go = host ? *host : world.create("SoundController");
    // Only an object created here is marked to survive; a given host keeps its own setting, so the
    // caller must see to that.
    if (!host) go.set_survives_scene_loads(true);
    auto& sc = go.add_component<SoundController>();
    sc.audioSources[0] = &go.add_component<qv::AudioSource>();
    sc.audioSources[1] = &go.add_component<qv::AudioSource>();
    sc.bgAudio = &go.add_component<qv::AudioSource>();
    using namespace quorvik::clips;
    // Pairs each clip field with its name in the library. The pointers lead into the new
    // component, so the loop below fills it directly; a clip field left out of this table would
    // keep its default value.
    const std::pair<qv::AudioClip*, const char*> wiring[] = {
        {&sc.star, kStar},
        {&sc.levelCompleted, kLevelCompleted},
        {&sc.btn_sound, kButton},
        {&sc.coinIncrease, kCoinIncrease},
        {&sc.ClickSound, kClick},
        {&sc.notCompatible, kNotCompatible},
        {&sc.promptCome, kPromptCome},
        {&sc.promptExit, kPromptExit},
        {&sc.levelFail, kLevelFail},
        {&sc.coinCollect, kCoinCollect},
        {&sc.deathGun, kDeathGun},
        {&sc.deathLaser, kDeathLaser},
        {&sc.deathPolice, kDeathPolice},
        {&sc.powerUpCollect, kPowerUpCollect},
        {&sc.wheelSpin, kWheelSpin},
        {&sc.wheelOpen, kWheelOpen},
    };
    for (auto [field, name] : wiring) *field = qv::ClipLibrary::find(name);
    // INSTANCE is set now as well as at start, so callers in this scene's first frame find it.
    SoundController::INSTANCE = &sc;
    return sc;
}
