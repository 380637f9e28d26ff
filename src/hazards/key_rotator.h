// KeyRotator: the level's key turns slowly on the spot until the thief takes it.
#pragma once

#include "platform/core/component.h"

/// Turns its object about its own y axis every frame.
class KeyRotator : public qv::Component {
  public:
    static constexpr const char* type_name = "KeyRotator";
    static void describe(qv::TypeBuilder<KeyRotator>& t);

    float rotationSpeed = 90.0f;  // degrees per second of game time

    void update() override;
};
