/*
 * Loads the unlock flags and best stars of the modes, shows them on the level buttons, and starts
 * the level whose button is pressed. The progress lists are static, so they outlive the page and
 * are shared with code outside it. start fixes the order: LoadProgress brings the lists to full
 * length, show_stars and show_locks then index them without bounds checks, and the achievement
 * pass comes last because it reads both the lists and the stored star total. A press goes through
 * choose, which records mode and level, and open_chosen, which loads the gameplay scene after a
 * short animation.
 */
#include "menus/load_levels.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "menus/achievements.h"
#include "menus/menu_ui.h"
#include "menus/velmora_engine.h"
#include "platform/core/fields.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/store/prefs.h"
#include "platform/ui/btn_name.h"
#include "state/game_play_script.h"
#include "state/prefs_codec.h"

namespace {

// Used as the upper bound of a stored entry, the number of star objects per button, and a factor
// of the total shown on the label.
constexpr int32_t kMostStars = 3;

// A stored best-star entry as the page counts it: a damaged value outside 0 to 3 earns nothing,
// so one bad number can neither show stars nor lift the never-falling total for good.
int32_t counted_stars(int32_t s) {
    // A stored 3 counts as 3, while 4 or -1 counts as 0. Out-of-range values are dropped rather
    // than clamped, so damage cannot turn into a full score.
    return s >= 1 && s <= kMostStars ? s : 0;
}

// A damaged or short list would be indexed past its end by the page and by a level's completion:
// it is padded to a full mode, keeping what could be read, and stored so that the repair holds.
template <typename T>
bool pad(std::vector<T>& list, T missing) {
    // Returns true only when it lengthened the list, which tells LoadProgress to store it again. A
    // list that is longer than a mode is left whole.
    if (list.size() >= static_cast<size_t>(load_levels::kLevelsPerMode)) return false;
    list.resize(load_levels::kLevelsPerMode, missing);
    return true;
}

}  // namespace

// choose builds the coroutine names from the mode number, so the three btnAnim entries must keep
// the form "mode1_btnAnim".
void load_levels::describe(qv::TypeBuilder<load_levels>& t) {
    t.op("OnLevelBtnClick_mode1", &load_levels::OnLevelBtnClick_mode1)
        .op("OnLevelBtnClick_mode2", &load_levels::OnLevelBtnClick_mode2)
        .op("OnLevelBtnClick_mode3", &load_levels::OnLevelBtnClick_mode3)
        .op("mode1_btnAnim", &load_levels::mode1_btnAnim)
        .op("mode2_btnAnim", &load_levels::mode2_btnAnim)
        .op("mode3_btnAnim", &load_levels::mode3_btnAnim)
        .op("OnLockedLevelClick", &load_levels::OnLockedLevelClick)
        .op("chk_achievements", &load_levels::chk_achievements)
        .op("popup", &load_levels::popup);
    t.field("levelBtn", &load_levels::levelBtn)
        .field("levelBtn2", &load_levels::levelBtn2)
        .field("levelBtn3", &load_levels::levelBtn3)
        .field("totalStarsLbl", &load_levels::totalStarsLbl);
}

// The unlock lists become empty while the star lists are filled with zeros.
// achievements::inputs_now accepts the empty state and reads it as closed modes; the page itself
// needs LoadProgress first.
void load_levels::ResetStatics() {
    current_mode = currentLevel = 0;
    isLevelBtnPressed_mode1 = false;
    isUnlockMode1.clear(), isUnlockMode2.clear(), isUnlockMode3.clear();
    starM1.assign(kLevelsPerMode, 0), starM2.assign(kLevelsPerMode, 0), starM3.assign(kLevelsPerMode, 0);
}

// Gives null for a mode outside 1 to 3. The loops here dereference the result directly because
// they stay within 1 to kModes.
std::vector<bool>* load_levels::unlocks(int mode) {
    switch (mode) {
        case 1:
            return &isUnlockMode1;
        case 2:
            return &isUnlockMode2;
        case 3:
            return &isUnlockMode3;
        default:
            return nullptr;
    }
}

std::vector<int32_t>* load_levels::stars(int mode) {
    switch (mode) {
        case 1:
            return &starM1;
        case 2:
            return &starM2;
        case 3:
            return &starM3;
        default:
            return nullptr;
    }
}

void load_levels::LoadProgress(qv::Prefs& prefs) {
    // Defaults come first: everything locked except the first level of mode 1. A stored list then
    // replaces its default, and a mode without one has the default written to the save.
    for (int m = 1; m <= kModes; ++m) unlocks(m)->assign(kLevelsPerMode, false);
    isUnlockMode1[0] = true;
    for (int m = 1; m <= kModes; ++m) {
        std::vector<bool>& unlock = *unlocks(m);
        // This spelling is part of the save format. With another one has_key would not find
        // existing progress, and the defaults would be stored under the new key.
        const std::string unlock_key = "isLevelUnock" + std::to_string(m);
        if (prefs.has_key(unlock_key)) {
            unlock = PrefsCodec::LoadBoolArray(prefs, unlock_key);
            bool repaired = pad(unlock, false);
            // Nothing is ever locked again, and the first level is open from the start.
            if (m == 1 && !unlock[0]) unlock[0] = repaired = true;
            if (repaired) {
                qv::log::warn("The saved \"{}\" was damaged or short: padded to {} levels and stored again",
                              unlock_key, kLevelsPerMode);
                PrefsCodec::StoreBoolArray(prefs, unlock_key, unlock);
            }
        } else {
            PrefsCodec::StoreBoolArray(prefs, unlock_key, unlock);
        }
        // Unlike the unlock lists, the star lists are not reset above, so with no stored key
        // whatever is in memory is kept, padded and saved.
        std::vector<int32_t>& best = *stars(m);
        const std::string star_key = "NoOfStars_" + std::to_string(m);
        if (prefs.has_key(star_key)) {
            best = PrefsCodec::LoadIntArray(prefs, star_key);
            if (pad(best, 0)) {
                qv::log::warn("The saved \"{}\" was damaged or short: padded to {} levels and stored again",
                              star_key, kLevelsPerMode);
                PrefsCodec::StoreIntArray(prefs, star_key, best);
            }
        } else {
            // A list this process never filled (a fresh class) may still be short: stored full.
            pad(best, 0);
            PrefsCodec::StoreIntArray(prefs, star_key, best);
        }
    }
}

// ---------------------------------------------------------------- the page

std::vector<qv::Ref<qv::GameObject>>* load_levels::buttons(int mode) {
    switch (mode) {
        case 1:
            return &levelBtn;
        case 2:
            return &levelBtn2;
        case 3:
            return &levelBtn3;
        default:
            return nullptr;
    }
}

qv::GameObject* load_levels::button(int mode, int index) {
    std::vector<qv::Ref<qv::GameObject>>* list = buttons(mode);
    // The index is checked for a negative value before the cast, which would otherwise turn -1
    // into a huge number. Callers treat null as a button that is not there.
    if (!list || index < 0 || static_cast<size_t>(index) >= list->size()) return nullptr;
    return (*list)[static_cast<size_t>(index)].get();
}

void load_levels::start() {
    menu_ui::want_banner(false);
    currentLevel = current_mode = 0;
    isLevelBtnPressed_mode1 = false;
    qv::Prefs& prefs = world().service<qv::Prefs>();
    LoadProgress(prefs);
    // A wrong button count is only logged. button returns null past the end of a short list, and
    // the display loops skip those places.
    for (int m = 1; m <= kModes; ++m)
        if (buttons(m)->size() != static_cast<size_t>(kLevelsPerMode))
            qv::log::error("load_levels: mode {} has {} level buttons, not {}", m, buttons(m)->size(),
                           kLevelsPerMode);

    const int sum = show_stars();
    // The stored total only rises here: with 45 stored and a sum of 40 it remains 45, and the
    // label shows 45 because it reads the stored value back.
    if (sum > prefs.get_int("Total_Stars")) {
        GamePlayScript::Total_Stars = sum;
        prefs.set_int("Total_Stars", sum);
    }
    menu_ui::set_text(totalStarsLbl.get(), std::to_string(prefs.get_int("Total_Stars")) + " / " +
                                               std::to_string(kModes * kLevelsPerMode * kMostStars));
    show_locks();
    chk_achievements();
}

// Returns the sum over all modes as well as lighting the stars. An entry is added before its
// button is looked up, so a missing button does not lower the total.
int load_levels::show_stars() {
    int sum = 0;
    for (int m = 1; m <= kModes; ++m)
        for (int i = 0; i < kLevelsPerMode; ++i) {
            const int32_t s = counted_stars((*stars(m))[static_cast<size_t>(i)]);
            sum += s;
            qv::GameObject* b = button(m, i);
            qv::GameObject* stars_row = b ? b->find_child("unlock") : nullptr;
            if (!stars_row) continue;
            // With s = 2, str1 and str2 are switched on and str3 off. Setting all three each time
            // also clears a state left by the scene.
            for (int k = 1; k <= kMostStars; ++k)
                if (qv::GameObject* star = stars_row->find_child("str" + std::to_string(k)))
                    star->set_active(s >= k);
        }
    return sum;
}

void load_levels::show_locks() {
    for (int m = 1; m <= kModes; ++m)
        for (int i = 0; i < kLevelsPerMode; ++i) {
            qv::GameObject* b = button(m, i);
            if (!b) continue;
            // This index is within bounds only because LoadProgress padded the list to a full
            // mode.
            const bool open = (*unlocks(m))[static_cast<size_t>(i)];
            // The collider follows the lock, so a locked level's button takes no press of its own,
            // and exactly one of its "lock" and "unlock" children is active.
            menu_ui::set_collider(b, open);
            if (qv::GameObject* lock = b->find_child("lock")) lock->set_active(!open);
            if (qv::GameObject* look = b->find_child("unlock")) look->set_active(open);
        }
}

// ---------------------------------------------------------------- achievements

void load_levels::chk_achievements() {
    // After LoadProgress: modes 2 and 3 count as reached from the lists this start has just read.
    achievements::chk_achievements(world(), achievements::inputs_now(velmora_engine::invited_friends));
}

void load_levels::popup() {
    achievements::popup(world());
}

// ---------------------------------------------------------------- choosing a level

void load_levels::choose(int mode) {
    isLevelBtnPressed_mode1 = true;
    current_mode = mode;
    const std::string& name = qv::ui::BtnName;
    int level = 0;
    // Parsing has to consume the whole name: "12" gives 12, while "12a" stops early and an empty
    // name gives an error code. Both are logged and no level starts.
    const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), level);
    if (ec != std::errc() || end != name.data() + name.size()) {
        qv::log::error("load_levels: the pressed button \"{}\" is not named by a level number", name);
        return;
    }
    // Also rejects "0", which parses correctly but would make the button index below -1.
    if (level < 1 || level > kLevelsPerMode) {
        qv::log::error("load_levels: there is no level {} in mode {}", level, mode);
        return;
    }
    // Levels count from 1 and button indices from 0, so level 5 animates the button at index 4.
    currentLevel = level;
    menu_ui::set_animation(button(mode, currentLevel - 1), true);
    start_routine("mode" + std::to_string(mode) + "_btnAnim");
}

qv::Routine load_levels::open_chosen(int mode) {
    // Leaves the button animation 0.3 seconds to show before it is stopped and the scene changes.
    co_await qv::wait_seconds(0.3);
    menu_ui::set_animation(button(mode, currentLevel - 1), false);
    // One gameplay scene plays every mode: the mode travels in current_mode.
    world().load_scene("mode1");
}

void load_levels::OnLockedLevelClick() {
    // The lock sits on its level's button; the button's name is the level and its list the mode.
    qv::GameObject* lock = qv::ui::pressed_button.get();
    // The parent is compared with the known buttons by address, so the level comes from its place
    // in the list and the name is not parsed. A press on anything else matches nothing and is
    // ignored.
    qv::Transform* parent = lock ? lock->transform().parent() : nullptr;
    if (!parent) return;
    for (int m = 1; m <= kModes; ++m)
        for (int i = 0; i < kLevelsPerMode; ++i)
            if (button(m, i) == &parent->game_object()) {
                // The index is turned back into a level number, so index 0 is logged as level 1.
                // Nothing is unlocked or changed.
                qv::log::info("Level {} of mode {} is locked", i + 1, m);
                return;
            }
}
