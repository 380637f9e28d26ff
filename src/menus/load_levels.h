// The level-select state shared between the level page and the gameplay scene.
#pragma once

#include "platform/core/component.h"

#include <cstdint>
#include <vector>

/// The level page. Its statics pick the level the gameplay scene plays and mirror the stored
/// unlock and best-star lists.
class load_levels : public qv::Component {
public:
    static constexpr const char* type_name = "load_levels";

    inline static int32_t current_mode = 0;  // 1 to 3
    inline static int32_t currentLevel = 0;  // 1 to 18
    inline static bool isLevelBtnPressed_mode1 = false;  // a level was chosen: the gameplay scene places it
    inline static std::vector<bool> isUnlockMode1, isUnlockMode2, isUnlockMode3;  // 18 entries each
    inline static std::vector<int32_t> starM1, starM2, starM3;                   // best stars, 18 each

    /// Every static back to its process-start value.
    static void ResetStatics() {
        current_mode = currentLevel = 0;
        isLevelBtnPressed_mode1 = false;
        isUnlockMode1.clear(), isUnlockMode2.clear(), isUnlockMode3.clear();
        starM1.clear(), starM2.clear(), starM3.clear();
    }
};
