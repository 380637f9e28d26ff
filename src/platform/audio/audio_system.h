// The audio service: keeps every sound player's time and tells the speaker backend what starts.
// Without a backend it is the silent stand-in of headless runs and tests, and it remembers what
// was played so tests can ask: every clip's count, and the last plays in order.
#pragma once

#include "platform/audio/audio_clip.h"
#include "platform/core/object.h"
#include "platform/core/system.h"

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

class AudioSource;

/// What the speaker side implements (SDL_mixer on the window; nothing headless).
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    /// A clip starts on a player; `one_shot` plays over the player's main clip.
    virtual void start(const AudioSource& source, const AudioClip& clip, bool one_shot, float volume) = 0;
    /// Once a frame, after playback times advanced: follow mutes, volumes and stops.
    virtual void update(class World& world) = 0;
};

/// Installed by the app; steps every player by one real frame.
class AudioSystem : public System {
public:
    /// One play of a clip, as tests see it.
    struct Played {
        std::string clip;
        std::string object;  // the player's object name
        bool one_shot;
        bool muted;          // the player was muted: nothing was heard
    };

    explicit AudioSystem(std::unique_ptr<AudioBackend> backend = nullptr) : backend_(std::move(backend)) {}

    void pump(World& world) override;
    /// Called by players when a clip starts.
    void played(const AudioSource& source, const AudioClip& clip, bool one_shot, float volume_scale = 1.0f);

    /// The plays kept in order: at most this many, the latest. A run of hours plays millions.
    static constexpr size_t kHistory = 256;

    /// The latest clips started, oldest first (at most kHistory).
    const std::deque<Played>& history() const { return history_; }
    /// How many plays of `clip` were heard (on unmuted players) since the start or the last clear.
    int heard(std::string_view clip) const;
    void clear_history() {
        history_.clear();
        heard_.clear();
    }

private:
    std::unique_ptr<AudioBackend> backend_;
    std::deque<Played> history_;
    std::vector<Handle> sounding_;  // players that started something and may still be playing it
    std::map<std::string, int, std::less<>> heard_;  // one entry per clip name the game has
};

}  // namespace qv
