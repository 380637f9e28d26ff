/*
 * Keeps the clock of a sound player: starting a sound sets up its time, and `advance` moves that
 * time on until the sound counts as over. `play` and `play_one_shot` report what they start to the
 * AudioSystem service if the world has one, and the timing works the same without it. The main
 * clip and the one-shots are timed apart, so neither ends the other.
 */
#include "platform/audio/audio_source.h"

#include "platform/audio/audio_system.h"
#include "platform/core/fields.h"
#include "platform/core/type_info.h"
#include "platform/core/world.h"

#include <algorithm>
#include <cmath>

namespace qv {

void AudioSource::describe(TypeBuilder<AudioSource>& t) {
    t.field("clip", &AudioSource::clip)
        .field("mute", &AudioSource::mute)
        .field("volume", &AudioSource::volume)
        .field("loop", &AudioSource::loop)
        .field("playOnAwake", &AudioSource::playOnAwake);
}

void AudioSource::awake() {
    if (playOnAwake && clip) play();
}

void AudioSource::play() {
    playing_ = static_cast<bool>(clip);
    elapsed_ = 0.0f;
    if (playing_)
        if (auto* audio = world().find_service<AudioSystem>()) audio->played(*this, clip, false);
}

void AudioSource::stop() {
    playing_ = false;
    elapsed_ = 0.0f;
}

void AudioSource::play_one_shot(const AudioClip& c, float volume_scale) {
    if (!c) return;
    one_shots_.push_back({c, c.length});
    if (auto* audio = world().find_service<AudioSystem>()) audio->played(*this, c, true, volume_scale);
}

bool AudioSource::is_playing() const { return playing_ || !one_shots_.empty(); }

void AudioSource::advance(float seconds) {
    if (playing_) {
        elapsed_ += seconds;
        if (elapsed_ >= clip.length) {
            // The overshoot is kept: a 2 s loop at 1.9 s stepped by 0.3 s wraps from 2.2 to 0.2. A
            // zero-length loop stops instead, since fmod by zero gives NaN.
            if (loop && clip.length > 0.0f)
                elapsed_ = std::fmod(elapsed_, clip.length);
            else
                stop();
        }
    }
    for (OneShot& s : one_shots_) s.left -= seconds;
    std::erase_if(one_shots_, [](const OneShot& s) { return s.left <= 0.0f; });
}

}  // namespace qv

namespace qv {
void register_audio_types() { TypeRegistry::add<AudioSource>(); }
}  // namespace qv
