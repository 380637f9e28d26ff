/*
 * Turns plays reported by the audio service into SDL_mixer channels. A clip name becomes a cached
 * chunk, rendered on demand or by a worker thread, and `play` puts that chunk on a channel
 * recorded in `channels_`. Finished background clips cross over through `rendered_` under the
 * mutex, and main clips that came too early sit in `waiting_` until then. `update` then follows
 * the players each frame, setting volumes and freeing the channels of those that stopped or
 * vanished.
 */
#include "platform/audio/sdl/sdl_audio_backend.h"

#include "platform/audio/audio_source.h"
#include "platform/core/log.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

constexpr int kFirstChannels = 32;  // grown on demand: a busy level has a dozen players at most
constexpr int kMaxChannels = 256;
constexpr int kDeviceChannels = 2;
constexpr int kBufferFrames = 1024;  // about 23 ms: short enough that effects land on their frame

int mixer_volume(const AudioSource& source, float scale) {
    // Example: a player at 0.5 with a one-shot factor of 0.5 gives 0.25, which is 32 of the
    // mixer's 128. The product is clamped, so a factor above 1 cannot exceed full volume.
    if (source.mute) return 0;
    const float v = std::clamp(source.volume * scale, 0.0f, 1.0f);
    return static_cast<int>(std::lround(v * MIX_MAX_VOLUME));
}

// A synthesised sound as the device plays it: interleaved stereo, 16 bits.
std::vector<int16_t> device_samples(const synth::Pcm& pcm) {
    return pcm.frames() == 0 ? std::vector<int16_t>{} : synth::to_int16(synth::to_stereo(pcm));
}

}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::open(ClipRenderer render, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    // No changes allowed: SDL converts to whatever the device wants, so our chunks keep one format.
    if (Mix_OpenAudioDevice(synth::kSampleRate, AUDIO_S16SYS, kDeviceChannels, kBufferFrames, nullptr, 0) !=
        0) {
        // The error text is copied before the subsystem is shut down, and the shutdown balances
        // the init above.
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    auto backend = std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend(std::move(render)));
    // Sized by what the mixer really allocated, so an index into `channels_` is also a valid mixer
    // channel.
    backend->channels_.resize(static_cast<size_t>(Mix_AllocateChannels(kFirstChannels)));
    return backend;
}

SdlAudioBackend::SdlAudioBackend(ClipRenderer render) : render_(std::move(render)) {}

// Order matters: the worker uses members of this object, so it is joined first, after at most the
// clip it is rendering. Channels are halted before their chunks are freed, and the device closes
// last. Mix_FreeChunk leaves the samples alone, as they belong to the map.
SdlAudioBackend::~SdlAudioBackend() {
    if (worker_.joinable()) {
        worker_.request_stop();
        worker_.join();
    }
    Mix_HaltChannel(-1);
    for (auto& [name, sound] : sounds_)
        if (sound.chunk) Mix_FreeChunk(sound.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudioBackend::chunk_for(std::string_view name) {
    if (auto it = sounds_.find(name); it != sounds_.end()) return it->second.chunk;
    Sound& sound = sounds_[std::string(name)];  // remembered even when empty: asked once, logged once
    const synth::Pcm pcm = render_ ? render_(name) : synth::Pcm{};
    if (pcm.frames() == 0) {
        log::warn("no sound for clip \"{}\"", name);
        return nullptr;
    }
    return make_chunk(sound, device_samples(pcm));
}

Mix_Chunk* SdlAudioBackend::make_chunk(Sound& sound, std::vector<int16_t> samples) {
    if (samples.empty()) return nullptr;
    sound.pcm = std::move(samples);
    // The chunk borrows the samples (QuickLoad does not copy); the map keeps them in place.
    sound.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(sound.pcm.data()),
                                    static_cast<Uint32>(sound.pcm.size() * sizeof(int16_t)));
    return sound.chunk;
}

void SdlAudioBackend::prepare(std::string_view name) {
    // A pending clip is left to the worker. Making it here too would render it twice, and the
    // worker's copy would later replace samples a channel may be playing.
    if (!pending_.contains(name)) chunk_for(name);
}

void SdlAudioBackend::render_in_background(std::vector<std::string> names) {
    // A finished thread stays joinable until it is joined, so a second batch is ignored until
    // `finish_background` has run.
    if (worker_.joinable()) return;
    // Clips already made are dropped, because handing them over again would replace the samples
    // their chunks point into.
    std::erase_if(names, [this](const std::string& n) { return sounds_.contains(n); });
    // Must come before the lambda below, which moves `names` away.
    pending_.insert(names.begin(), names.end());
    worker_ = std::jthread([this, names = std::move(names)](std::stop_token stop) {
        for (const std::string& name : names) {
            if (stop.stop_requested()) return;
            // Converted here too: for a music loop that is tens of milliseconds a frame must not pay.
            std::vector<int16_t> samples = device_samples(render_ ? render_(name) : synth::Pcm{});
            // Held only for the append; rendering happens outside the lock, so a frame collecting
            // clips does not wait for a whole render.
            std::lock_guard lock(mutex_);
            rendered_.emplace_back(name, std::move(samples));
        }
    });
}

void SdlAudioBackend::finish_background() {
    if (worker_.joinable()) worker_.join();
    collect_background();
    start_waiting();
}

void SdlAudioBackend::collect_background() {
    std::vector<std::pair<std::string, std::vector<int16_t>>> ready;
    {
        // Swapping empties the shared list in one short step, and the chunks are then made without
        // the lock.
        std::lock_guard lock(mutex_);
        ready.swap(rendered_);
    }
    for (auto& [name, samples] : ready) {
        // Cleared for an empty clip as well; otherwise main-clip plays waiting for it would never
        // leave `waiting_`.
        pending_.erase(name);
        if (!make_chunk(sounds_[name], std::move(samples))) log::warn("no sound for clip \"{}\"", name);
    }
}

// Goes through the waiting plays once: those whose clip is still pending stay, the others are
// started or dropped, and removed either way.
void SdlAudioBackend::start_waiting() {
    std::erase_if(waiting_, [this](const Channel& w) {
        if (pending_.contains(w.clip)) return false;
        // Started only if the player still wants that clip: it may have stopped or moved on.
        const AudioSource* source = w.owner.get();
        if (source && source->clip_playing() && source->clip.name == w.clip)
            if (Mix_Chunk* chunk = chunk_for(w.clip)) play(*source, w.clip, chunk, false, 1.0f);
        return true;
    });
}

// Reuses before it grows: the first channel whose player is gone or whose one-shot has ended is
// taken, without waiting for `update` to free it. Otherwise the count doubles, 32 to 64 and so on
// up to 256, after which the answer is -1. If the mixer grants no more channels, the answer is -1
// too.
int SdlAudioBackend::free_channel() {
    for (size_t i = 0; i < channels_.size(); ++i) {
        Channel& c = channels_[i];
        const int ch = static_cast<int>(i);
        if (c.owner.missing() || (c.one_shot && !Mix_Playing(ch))) {
            release(ch);
            return ch;
        }
    }
    if (channels_.size() >= kMaxChannels) return -1;
    const int first_new = static_cast<int>(channels_.size());
    channels_.resize(static_cast<size_t>(Mix_AllocateChannels(static_cast<int>(channels_.size()) * 2)));
    return first_new < static_cast<int>(channels_.size()) ? first_new : -1;
}

// A player has at most one such channel, because `play` looks here before it takes a free one.
int SdlAudioBackend::main_channel(const AudioSource& source) const {
    const Handle h = Ref<const AudioSource>(&source).handle();
    for (size_t i = 0; i < channels_.size(); ++i)
        if (!channels_[i].one_shot && channels_[i].owner.handle() == h && !channels_[i].owner.missing())
            return static_cast<int>(i);
    return -1;
}

void SdlAudioBackend::release(int channel) {
    Mix_HaltChannel(channel);
    channels_[static_cast<size_t>(channel)] = Channel{};
}

void SdlAudioBackend::start(const AudioSource& source, const AudioClip& clip, bool one_shot, float volume) {
    // Picks up clips that arrived since the last update, so this play can start at once instead of
    // waiting.
    collect_background();
    if (pending_.contains(clip.name)) {
        if (one_shot) return;
        if (const int ch = main_channel(source); ch >= 0) release(ch);  // the old clip stops now
        const Ref<const AudioSource> owner(&source);
        // One waiting play per player: the newest request replaces the older one.
        std::erase_if(waiting_, [&](const Channel& w) { return w.owner == owner; });
        waiting_.push_back({owner, clip.name, false, 1.0f});
        return;
    }
    // A player at volume 0.5 with a one-shot factor of 0.4 arrives here as 0.2, and dividing by
    // 0.5 below gives the 0.4 back.
    Mix_Chunk* chunk = chunk_for(clip.name);
    if (!chunk) return;
    // The service hands over the player's volume times the one-shot's; keep the factor so later
    // volume changes of the player reach the one-shot as well.
    const float scale = one_shot && source.volume > 0.0f ? volume / source.volume : 1.0f;
    play(source, clip.name, chunk, one_shot, scale);
}

void SdlAudioBackend::play(const AudioSource& source, const std::string& clip, Mix_Chunk* chunk,
                           bool one_shot, float scale) {
    // A main clip restarts on the channel its player already holds, replacing what it played; a
    // one-shot takes another channel so that it sounds over it.
    int ch = one_shot ? -1 : main_channel(source);
    if (ch < 0) ch = free_channel();
    if (ch < 0) {
        log::debug("every mixer channel is busy; \"{}\" not heard", clip);
        return;
    }
    channels_[static_cast<size_t>(ch)] = {Ref<const AudioSource>(&source), clip, one_shot, scale};
    // Set before playback starts, since a mixer channel keeps the volume of its previous sound.
    Mix_Volume(ch, mixer_volume(source, scale));
    Mix_PlayChannel(ch, chunk, !one_shot && source.loop ? -1 : 0);
}

void SdlAudioBackend::update(World&) {
    collect_background();
    start_waiting();
    for (size_t i = 0; i < channels_.size(); ++i) {
        Channel& c = channels_[i];
        const int ch = static_cast<int>(i);
        if (c.clip.empty()) continue;
        const AudioSource* source = c.owner.get();
        // A destroyed player takes its sounds with it; a stopped one ends its main clip.
        if (!source || (c.one_shot ? !Mix_Playing(ch) : !source->clip_playing())) {
            release(ch);
            continue;
        }
        Mix_Volume(ch, mixer_volume(*source, c.scale));
    }
}

std::vector<SdlAudioBackend::Sounding> SdlAudioBackend::playing(const AudioSource& source) const {
    std::vector<Sounding> out;
    const Handle h = Ref<const AudioSource>(&source).handle();
    for (size_t i = 0; i < channels_.size(); ++i) {
        const Channel& c = channels_[i];
        const int ch = static_cast<int>(i);
        // Passing -1 to Mix_Volume reads the volume without changing it.
        if (c.owner.handle() == h && !c.clip.empty() && Mix_Playing(ch))
            out.push_back({c.clip, c.one_shot, Mix_Volume(ch, -1)});
    }
    return out;
}

int SdlAudioBackend::chunk_frames(std::string_view name) const {
    auto it = sounds_.find(name);
    if (it == sounds_.end() || !it->second.chunk) return 0;
    // `alen` counts bytes, and a stereo frame of 16-bit samples takes 4: 176400 bytes are 44100
    // frames, one second.
    return static_cast<int>(it->second.chunk->alen / (sizeof(int16_t) * kDeviceChannels));
}

}  // namespace qv
