// The level-select state shared between the level page and the gameplay scene.
#pragma once

#include "platform/core/component.h"

namespace qv {
class Prefs;
}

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

    inline static constexpr int kLevelsPerMode = 18;

    /// Every static back to its process-start value (the star lists start as 18 zeros).
    static void ResetStatics();

    /// The level page's reading of progress: fresh unlock lists (level 1 of mode 1 open) replaced by
    /// the stored ones, star lists replaced by the stored ones; a missing key gets the list stored.
    static void LoadProgress(qv::Prefs& prefs);
};
