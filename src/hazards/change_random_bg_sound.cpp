/*
 * Picks one clip at random when the component starts, gives it to the sound player on the same
 * object and plays it.
 */
#include "hazards/change_random_bg_sound.h"

#include "platform/audio/audio_source.h"
#include "platform/core/fields.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

void changeRandomBGSOUND::describe(qv::TypeBuilder<changeRandomBGSOUND>& t) {
    t.field("bgMusics", &changeRandomBGSOUND::bgMusics);
}

void changeRandomBGSOUND::start() {
    qv::AudioSource* source = game_object().get_component<qv::AudioSource>();
    if (!source) {
        qv::log::error("changeRandomBGSOUND on \"{}\": no sound player", game_object().name());
        return;
    }
    if (bgMusics.empty()) return;  // nothing to play is a quiet room, not a fault
    // The upper bound is exclusive, so three pieces give 0, 1 or 2; an empty list has no valid
    // index and must be ruled out first.
    const int pick = world().random().range(0, static_cast<int>(bgMusics.size()));
    source->clip = bgMusics[static_cast<size_t>(pick)];
    source->play();
}
