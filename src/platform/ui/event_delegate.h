// EventDelegate: "call this operation on that object", the one way widgets report to game code.
#pragma once

#include "platform/core/game_object.h"
#include "platform/core/ref.h"

#include <string>

namespace qv {

/// A message a widget sends when something happens to it (a click, a slider moved).
struct EventDelegate {
    /// Receiver of the message; when never set, the sender's own object receives it.
    Ref<GameObject> target;
    /// The named operation to call on every component of the receiver that has one.
    std::string functionName;

    /// Sends the message from `self`. An empty name sends nothing; a receiver that was set and is
    /// gone, an unknown name, or messages that keep sending each other are logged errors.
    /// True when some handler ran.
    bool send(GameObject& self) const;
};

}  // namespace qv
