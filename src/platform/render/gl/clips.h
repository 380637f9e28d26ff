// The animation clips the renderer plays: what an Animator's controller does to the look of its
// object while the Animator runs.
#pragma once

namespace qv {

class GameObject;

/// How opaque the clip playing on `object` leaves it right now (1 when no clip plays there):
/// "black_fade", the intro's cover, fades from opaque to clear over 1.5 s of game time.
float clip_alpha(const GameObject& object);

}  // namespace qv
