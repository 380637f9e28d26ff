// The gameplay scene's level controller.
#pragma once

#include "platform/core/component.h"

/// Runs a level from scene entry to its outcome. Its statics tell the home screen, after a level,
/// which mode's level list to reopen; all are cleared when a level controller starts in a scene.
class level_controller : public qv::Component {
public:
    static constexpr const char* type_name = "level_controller";

    inline static bool isNextModeOpen = false;   // "next" after level 18 of mode 1 switched to mode 2
    inline static bool isNextModeOpen3 = false;  // the same after level 18 of mode 2
    inline static bool isMainBtn = false;        // home pressed in a level of mode 1
    inline static bool isMainBtn2 = false;       // ... of mode 2
    inline static bool isMainBtn3 = false;       // ... of mode 3

    /// The five cross-scene flags back to false.
    static void ResetStatics() { isNextModeOpen = isNextModeOpen3 = isMainBtn = isMainBtn2 = isMainBtn3 = false; }
};
