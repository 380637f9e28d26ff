// How each of the game's clips sounds: one synthesiser recipe per name in sound_clips.h, rendered to
// exactly the clip's registered length so a player is busy precisely while it is heard.
#pragma once

#include "platform/audio/synth.h"

#include <span>
#include <string_view>

namespace quorvik {

/// The sound of clip `name` at its registered length (effects mono, music stereo); empty PCM when
/// the clip is unknown or has no recipe.
qv::synth::Pcm make_sound(std::string_view name);
/// The same, `seconds` long. Reads no shared state, so it may run on a worker thread.
qv::synth::Pcm make_sound(std::string_view name, float seconds);

/// Every clip name that has a recipe.
std::span<const char* const> sound_recipe_names();

/// The long music loops, which cost far more to render than every effect together.
bool is_music(std::string_view name);

}  // namespace quorvik
