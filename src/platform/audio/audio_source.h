// AudioSource: a sound player on an object. The game sets a clip and starts it, plays one-shots
// over it, mutes it and sets its volume; the audio service makes it heard (or, headless, keeps
// time so `is_playing` answers as it would on a speaker).
#pragma once

#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"

#include <vector>

namespace qv {

/// One sound player. Playback runs on real time: pausing the game does not stop a sound.
class AudioSource : public Component {
public:
    static constexpr const char* type_name = "AudioSource";
    static void describe(TypeBuilder<AudioSource>& t);

    AudioClip clip;
    bool mute = false;
    float volume = 1.0f;  // 0 to 1
    bool loop = false;
    bool playOnAwake = false;

    /// Starts `clip` from the beginning (a playing one restarts).
    void play();
    /// Stops the main clip; one-shots play out.
    void stop();
    /// Plays `c` once over whatever is playing.
    void play_one_shot(const AudioClip& c, float volume_scale = 1.0f);
    /// Something is playing: the main clip (a looping one until stopped) or a one-shot.
    bool is_playing() const;
    /// The main clip is playing (one-shots aside): what a speaker backend follows for stops.
    bool clip_playing() const { return playing_; }
    /// Seconds into the main clip.
    float time() const { return elapsed_; }

    /// Called by the audio service each frame with real seconds.
    void advance(float seconds);

    void awake() override;

private:
    bool playing_ = false;
    float elapsed_ = 0.0f;
    struct OneShot {
        AudioClip clip;
        float left;
    };
    std::vector<OneShot> one_shots_;
};

/// Registers the audio types for templates.
void register_audio_types();

}  // namespace qv
