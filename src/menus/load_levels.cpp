#include "menus/load_levels.h"

#include "platform/store/prefs.h"
#include "state/prefs_codec.h"

#include <string>

void load_levels::ResetStatics() {
    current_mode = currentLevel = 0;
    isLevelBtnPressed_mode1 = false;
    isUnlockMode1.clear(), isUnlockMode2.clear(), isUnlockMode3.clear();
    starM1.assign(kLevelsPerMode, 0), starM2.assign(kLevelsPerMode, 0), starM3.assign(kLevelsPerMode, 0);
}

void load_levels::LoadProgress(qv::Prefs& prefs) {
    std::vector<bool>* unlocks[] = {&isUnlockMode1, &isUnlockMode2, &isUnlockMode3};
    std::vector<int32_t>* stars[] = {&starM1, &starM2, &starM3};
    for (auto* list : unlocks) list->assign(kLevelsPerMode, false);
    isUnlockMode1[0] = true;
    for (int m = 1; m <= 3; ++m) {
        const std::string unlock_key = "isLevelUnock" + std::to_string(m);
        if (prefs.has_key(unlock_key))
            *unlocks[m - 1] = PrefsCodec::LoadBoolArray(prefs, unlock_key);
        else
            PrefsCodec::StoreBoolArray(prefs, unlock_key, *unlocks[m - 1]);
        const std::string star_key = "NoOfStars_" + std::to_string(m);
        if (prefs.has_key(star_key))
            *stars[m - 1] = PrefsCodec::LoadIntArray(prefs, star_key);
        else
            PrefsCodec::StoreIntArray(prefs, star_key, *stars[m - 1]);
    }
}
