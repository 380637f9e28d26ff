// The speakers of the window build: SDL_mixer plays each clip as a chunk of synthesised PCM.
// Every sound player gets a mixer channel of its own for its main clip; one-shots take any free
// channel and stay tied to their player, so its mute and volume reach them too.
#pragma once

#include "platform/audio/audio_system.h"
#include "platform/audio/synth.h"
#include "platform/core/ref.h"

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

struct Mix_Chunk;

namespace qv {

/// The sound of a clip by name (44100 Hz, mono or stereo); empty PCM means "nothing to play".
using ClipRenderer = std::function<synth::Pcm(std::string_view name)>;

/// SDL_mixer behind AudioBackend. It owns the audio device: one instance at a time.
class SdlAudioBackend : public AudioBackend {
public:
    /// Opens the default device at 44100 Hz, 16-bit stereo; null, with SDL's reason in `error`,
    /// when no device opens. Clips are rendered by `render` the first time they are needed.
    static std::unique_ptr<SdlAudioBackend> open(ClipRenderer render, std::string& error);
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    void start(const AudioSource& source, const AudioClip& clip, bool one_shot, float volume) override;
    void update(World& world) override;

    /// Renders `name` now, so its first play costs no frame time.
    void prepare(std::string_view name);
    /// Renders `names`, in order, on a worker thread (the renderer must be safe to call there).
    /// Until a clip arrives its main-clip plays wait and start when it does; its one-shots are
    /// not heard. Called once, before the game plays anything.
    void render_in_background(std::vector<std::string> names);
    /// Waits for the worker to hand every clip over; for tests, never inside a frame.
    void finish_background();

    /// One sound the mixer is playing.
    struct Sounding {
        std::string clip;
        bool one_shot;
        int volume;  // the mixer channel's, 0 (silent) to 128
    };
    /// What the mixer plays for `source` right now (the device may be silent, as in tests).
    std::vector<Sounding> playing(const AudioSource& source) const;
    /// Frames of the chunk made for `name`, 0 when none was made (unknown or empty).
    int chunk_frames(std::string_view name) const;

private:
    explicit SdlAudioBackend(ClipRenderer render);

    struct Sound {
        std::vector<int16_t> pcm;  // interleaved stereo; the chunk points into it
        Mix_Chunk* chunk = nullptr;
    };
    // What a mixer channel is doing for whom; a null owner is a free channel.
    struct Channel {
        Ref<const AudioSource> owner;
        std::string clip;
        bool one_shot = false;
        float scale = 1.0f;  // a one-shot's own volume factor over its player's
    };

    Mix_Chunk* chunk_for(std::string_view name);
    Mix_Chunk* make_chunk(Sound& sound, std::vector<int16_t> samples);
    void collect_background();
    void start_waiting();
    void play(const AudioSource& source, const std::string& clip, Mix_Chunk* chunk, bool one_shot,
              float scale);
    int free_channel();
    int main_channel(const AudioSource& source) const;
    void release(int channel);

    ClipRenderer render_;
    std::map<std::string, Sound, std::less<>> sounds_;
    std::vector<Channel> channels_;  // indexed by mixer channel

    // Handed from the worker to the main thread under the lock; everything else is main-thread only.
    std::mutex mutex_;
    std::vector<std::pair<std::string, std::vector<int16_t>>> rendered_;  // in the device's format
    std::set<std::string, std::less<>> pending_;  // clips the worker has yet to hand over
    std::vector<Channel> waiting_;                // main-clip plays waiting for their clip
    std::jthread worker_;                         // last: stops first
};

}  // namespace qv
