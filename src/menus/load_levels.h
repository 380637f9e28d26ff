// The level page and the level-select state it shares with the gameplay scene.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace qv {
class Prefs;
}

/// The level page of the home scene: three rows of 18 level buttons (one row per mode) showing
/// locks and best stars. Its statics pick the level the gameplay scene plays and mirror the stored
/// unlock and best-star lists.
class load_levels : public qv::Component {
  public:
    static constexpr const char* type_name = "load_levels";
    static void describe(qv::TypeBuilder<load_levels>& t);

    inline static int32_t current_mode = 0;              // 1 to 3; 0 while nothing is chosen
    inline static int32_t currentLevel = 0;              // 1 to 18; 0 while nothing is chosen
    inline static bool isLevelBtnPressed_mode1 = false;  // a level was chosen: the gameplay scene places it
    inline static std::vector<bool> isUnlockMode1, isUnlockMode2, isUnlockMode3;  // 18 entries each
    inline static std::vector<int32_t> starM1, starM2, starM3;                    // best stars, 18 each

    inline static constexpr int kLevelsPerMode = 18;
    inline static constexpr int kModes = 3;

    /// Every static back to its process-start value (the star lists start as 18 zeros).
    static void ResetStatics();

    /// The page's reading of progress: fresh unlock lists (level 1 of mode 1 open) replaced by the
    /// stored ones, star lists replaced by the stored ones; a missing key gets the list stored. A
    /// stored list that is damaged or shorter than 18 entries is padded (locked, no stars) and
    /// stored again, keeping every entry that could be read; level 1 of mode 1 is always open.
    static void LoadProgress(qv::Prefs& prefs);
    /// The unlock list of `mode` (1 to 3), or null.
    static std::vector<bool>* unlocks(int mode);
    /// The best-star list of `mode` (1 to 3), or null.
    static std::vector<int32_t>* stars(int mode);

    // ---- Set in the scene ----
    /// The 18 level buttons of mode 1, 2 and 3, in level order (index 0 is level 1).
    std::vector<qv::Ref<qv::GameObject>> levelBtn, levelBtn2, levelBtn3;
    /// Shows the stored star total; may be missing.
    qv::Ref<qv::GameObject> totalStarsLbl;

    /// Builds the page from the store: locks, stars and the star total.
    void start() override;

    /// The level buttons' handlers: choose the pressed level of mode 1 (2, 3) and open it 0.3 s later.
    void OnLevelBtnClick_mode1() { choose(1); }
    void OnLevelBtnClick_mode2() { choose(2); }
    void OnLevelBtnClick_mode3() { choose(3); }
    qv::Routine mode1_btnAnim() { return open_chosen(1); }
    qv::Routine mode2_btnAnim() { return open_chosen(2); }
    qv::Routine mode3_btnAnim() { return open_chosen(3); }
    /// A locked level's look was pressed: says so in the log and changes nothing.
    void OnLockedLevelClick();
    /// The achievement pass: reports to the games service every achievement the progress read by
    /// this start (and the friends the phone layer reported) has earned, each time.
    void chk_achievements();
    /// Moves the games service's unlock pop-ups to the top of the screen.
    void popup();

  private:
    std::vector<qv::Ref<qv::GameObject>>* buttons(int mode);
    qv::GameObject* button(int mode, int index);
    int show_stars();
    void show_locks();
    void choose(int mode);
    qv::Routine open_chosen(int mode);
};
