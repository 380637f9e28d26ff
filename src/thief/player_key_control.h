// player_keyControl: a steady drift for level objects that should glide.
#pragma once

#include "platform/core/component.h"

/// Moves its object along the object's own left axis at 0.3 world units per second of game time.
class player_keyControl : public qv::Component {
  public:
    static constexpr const char* type_name = "player_keyControl";

    void update() override;
};
