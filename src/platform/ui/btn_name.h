// The interface button pressed last, as the game reads it: the button-message component records it
// before it delivers the button's message, so the handler can tell which of its buttons it serves.
#pragma once

#include "platform/core/game_object.h"
#include "platform/core/ref.h"

#include <string>

namespace qv::ui {

/// Object name of the button pressed last; process-wide, so it is kept across scene loads.
inline std::string BtnName;
/// The button pressed last, for handlers that look at its children; null once it is destroyed.
inline Ref<GameObject> pressed_button;

}  // namespace qv::ui
