#include "platform/audio/audio_system.h"

#include "platform/audio/audio_source.h"
#include "platform/core/time.h"
#include "platform/core/world.h"


namespace qv {

void AudioSystem::pump(World& world) {
    // Sound keeps real time: a paused game (time scale 0) still hears its sounds end. Only the
    // players that started something are stepped: looking through every object costs a crowded
    // level a third of its frame.
    for (size_t i = 0; i < sounding_.size();) {
        auto* s = static_cast<AudioSource*>(Object::lookup(sounding_[i]));
        if (s) s->advance(static_cast<float>(kFrameSeconds));
        if (s && s->is_playing()) {
            ++i;
        } else {
            sounding_.erase(sounding_.begin() + static_cast<long>(i));
        }
    }
    if (backend_) backend_->update(world);
}

void AudioSystem::played(const AudioSource& source, const AudioClip& clip, bool one_shot, float volume_scale) {
    if (history_.size() == kHistory) history_.pop_front();
    history_.push_back({clip.name, source.game_object().name(), one_shot, source.mute});
    if (std::find(sounding_.begin(), sounding_.end(), source.handle()) == sounding_.end())
        sounding_.push_back(source.handle());
    if (!source.mute) ++heard_[clip.name];
    if (backend_) backend_->start(source, clip, one_shot, source.volume * volume_scale);
}

int AudioSystem::heard(std::string_view clip) const {
    auto it = heard_.find(clip);
    return it == heard_.end() ? 0 : it->second;
}

}  // namespace qv
