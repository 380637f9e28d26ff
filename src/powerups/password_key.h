// PasswordKey: one key of the hack keypad. Its button message calls "OnPasswordClick" here, and the
// key hands itself to the head-up display, which reads the character from the key's name ("key_7").
#pragma once

#include "platform/core/component.h"

/// Sits on each keypad button next to its button message (target: the key itself).
class PasswordKey : public qv::Component {
  public:
    static constexpr const char* type_name = "PasswordKey";
    static void describe(qv::TypeBuilder<PasswordKey>& t);

    /// Passes this key to the HUDScript above it (or on "UI Root"); a missing display is logged.
    void OnPasswordClick();
};
