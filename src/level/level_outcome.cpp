// How an attempt ends: failure credits the money taken, completion scores the run, stores unlocks
// and stars, and both reveal their panel step by step before the player may leave.
#include "level/attempt_record.h"
#include "level/capture_moment.h"
#include "level/level_controller.h"
#include "level/level_helpers.h"
#include "menus/load_levels.h"
#include "menus/sound_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/services/games_service.h"
#include "platform/store/prefs.h"
#include "state/prefs_codec.h"
#include "state/saturating.h"

using namespace level_detail;

namespace {

// Null for a mode outside 1 to 3, so the caller must test the result before using it.
std::vector<bool>* unlock_list(int mode) {
    switch (mode) {
        case 1:
            return &load_levels::isUnlockMode1;
        case 2:
            return &load_levels::isUnlockMode2;
        case 3:
            return &load_levels::isUnlockMode3;
        default:
            return nullptr;
    }
}

std::vector<int32_t>* star_list(int mode) {
    switch (mode) {
        case 1:
            return &load_levels::starM1;
        case 2:
            return &load_levels::starM2;
        case 3:
            return &load_levels::starM3;
        default:
            return nullptr;
    }
}

}  // namespace

// ---------------------------------------------------------------- shared pieces

void level_controller::play_sound(void (SoundController::*play)()) {
    // The stored setting is read on every call, so a change of mute applies from the next sound
    // on.
    if (stored_bool("isMute")) return;
    if (SoundController* sc = SoundController::INSTANCE.get()) (sc->*play)();
}

void level_controller::mute_music(bool mute) {
    qv::GameObject* cam = Camera1.get();
    if (auto* music = cam ? cam->get_component<qv::AudioSource>() : nullptr) music->mute = mute;
}

void level_controller::show_total_cash() {
    level_ui::set_text(find_child(total_money_bg, "total_money").get(),
                       std::to_string(prefs().get_int("Total_cash")));
}

// Visibility and the collider are set separately, so a button can be seen before it can be
// pressed. `level_complete_coroutine` shows its buttons this way, and `set_button_colliders` wakes
// them later.
void level_controller::show_panel_button(const ObjectRef& panel, std::string_view path, bool collider_on) {
    ObjectRef button = find_child(panel, path);
    show(button, true);
    level_ui::set_collider(button.get(), collider_on);
}

void level_controller::set_button_colliders(bool on) {
    for (const char* path : {"btns/home_btn", "btns/reload_btn", "btns/nxt_btn"})
        level_ui::set_collider(find_child(levelComplete_prompt, path).get(), on);
}

void level_controller::load_scene(std::string_view scene) {
    world().load_scene(scene);
}

// ---------------------------------------------------------------- failure

void level_controller::levelFailed() {
    // What failed it: a capture the hazards recorded, else the countdown (a capture and a time-out
    // in the same frame tell the capture).
    CaptureRecord caught = CaptureRecord::take();
    // This must read `isLevelOver` before the flag is cleared further down. When it is not set, no
    // capture ended the attempt, and whatever record was taken gives way to a time-out without a
    // culprit.
    if (!GamePlayScript::isLevelOver) caught = {CaptureCause::TimeUp, nullptr, {0, 0, 0}};
    if (qv::GameObject* panel = Panel_failPrompt.get())
        level_ui::set_text(panel->find_child("level_failed_lbl/fail_cause_lbl"),
                           capture_cause_text(caught.cause));
    if (auto* moment = game_object().get_component<CaptureMoment>()) moment->begin(caught);

    call_ads(&AdEngine::UnHide_Ads);
    show(Panel_tutorial, false);
    show(rightPad, false);
    show(rightJoy, false);
    level_ui::set_animation(timer_icon.get(), false);
    // Recorded before the label is overwritten: a capture with 37 on the timer keeps 37 here,
    // while after the "00" below `label_int` would read 0. The two closing zeros are the score and
    // the stars, which a failed attempt does not earn.
    last_attempt = {AttemptRecord::Outcome::Failed, load_levels::current_mode, load_levels::currentLevel,
                           label_int(TimerLabel), GamePlayScript::currentGamePlayMoney,
                           GamePlayScript::noOfTimePowerCollected, 0, 0};
    // "00" rather than "0": the countdown stays at zero, and the time-out must not fire again.
    level_ui::set_text(TimerLabel.get(), "00");
    mute_music(true);
    show(find_child(&game_object(), "bg_black"), true);
    show(total_money_bg, true);

    // The money taken before the capture is the player's to keep.
    GamePlayScript::Total_cash = saturating_add(prefs().get_int("Total_cash"), GamePlayScript::currentGamePlayMoney);
    // The sum starts from the stored total, not from the static copy, and both end up equal.
    // `show_total_cash` reads the store, so it has to come after this write.
    prefs().set_int("Total_cash", GamePlayScript::Total_cash);
    show_total_cash();

    // Raised before the panel routine starts, so play stands still while the panel is revealed.
    hold() = true;
    GamePlayScript::isLevelOver = false;
    start_routine("levelFailed_cooroutine");
    play_sound(&SoundController::PlaylevelFail);
    stop_routine("counter_co");
}

// The heart appears at 0.2 s and changes its picture at 0.9 s, the home button follows at 1.1 s
// and the reload button at 1.2 s. The full-screen ad is requested last, once both ways out are
// visible. The money was already credited by `levelFailed`, so nothing is lost if this routine is
// cut short.
qv::Routine level_controller::levelFailed_cooroutine() {
    ObjectRef heart = find_child(Panel_failPrompt, "Heart");
    ObjectRef label = find_child(Panel_failPrompt, "level_failed_lbl");
    show(Panel_failPrompt, true);
    show(heart, false);
    show(label, true);
    co_await qv::wait_seconds(0.2);
    show(heart, true);
    co_await qv::wait_seconds(0.7);
    level_ui::set_picture(heart.get(), level_fail_close);
    co_await qv::wait_seconds(0.2);
    show(label, true);
    show(find_child(Panel_failPrompt, "home_btn"), true);
    co_await qv::wait_seconds(0.1);
    show(find_child(Panel_failPrompt, "reload_btn"), true);
    call_ads(&AdEngine::fullAd);
}

// ---------------------------------------------------------------- completion

void level_controller::levelCompleted() {
    call_ads(&AdEngine::UnHide_Ads);
    level_ui::set_animation(timer_icon.get(), false);
    mute_music(true);
    play_sound(&SoundController::PlaylevelCompleted);

    // The hold stops play and the flag is lowered, so this completion is taken as handled before
    // any scoring starts.
    hold() = true;
    GamePlayScript::islevelCompleted = false;
    show(find_child(&game_object(), "bg_black"), true);
    show(total_money_bg, true);
    // Shows the total as it stood before this level's reward; `level_complete_coroutine` adds the
    // reward and refreshes the label at the end of the reveal.
    show_total_cash();

    const int mode = load_levels::current_mode;
    const int level = load_levels::currentLevel;
    // Worked example for the score below: level 5, 30 seconds left, 120 money and 2 power-ups give
    // 100 + 120 + 120 - 4 = 336. The terms are added in 64 bits, so the sum is narrowed only once,
    // at the end.
    const int money = GamePlayScript::currentGamePlayMoney;
    // Level number, seconds left and money all pay; each extra-time power-up used costs a little.
    level_money_achieved = saturating_int32(int64_t{20} * level + int64_t{4} * label_int(TimerLabel) + money -
                                            int64_t{2} * GamePlayScript::noOfTimePowerCollected);
    {
        // The unlock and the stars reach the disk together: a crash never opens the next level
        // without the stars of this one.
        qv::Prefs::Batch batch(prefs());
        unlock_next(mode, level);
        // Taking exactly the target earns three stars, any other non-zero amount two, and nothing
        // one. The target is compared first, so a level whose target is 0 gives three stars for
        // taking nothing. `store_best_stars` reads this field, so it must be set before that call.
        current_levelStars = money == GamePlayScript::level_target ? 3 : money != 0 ? 2 : 1;
        store_best_stars(mode, level);
    }
    // Filled in after scoring because it carries both the score and the stars.
    last_attempt = {AttemptRecord::Outcome::Completed, mode, level, label_int(TimerLabel), money,
                           GamePlayScript::noOfTimePowerCollected, level_money_achieved, current_levelStars};

    stop_routine("counter_co");
    start_routine("level_complete_coroutine");
}

// Opens the level after `level`. Finishing level 4 of mode 1 sets index 4, which is level 5;
// finishing the last level of mode 1 sets index 0 of mode 2. A level number outside the mode's
// range changes nothing.
void level_controller::unlock_next(int mode, int level) {
    int target_mode = mode;
    int index = level;  // level n sits at n - 1, so index `level` is the next one
    if (level == load_levels::kLevelsPerMode) {
        if (mode == 3) return;  // the last level of the game opens nothing
        target_mode = mode + 1;
        index = 0;
    } else if (level < 0 || level > load_levels::kLevelsPerMode) {
        return;
    }
    std::vector<bool>* list = unlock_list(target_mode);
    if (!list) return;
    // The list's size comes from elsewhere and may be shorter than the mode, so it is checked
    // before the write: indexing past the end of a vector is undefined.
    if (static_cast<size_t>(index) >= list->size()) {
        qv::log::error("level_controller: the unlock list of mode {} has {} entries; level {} not unlocked",
                       target_mode, list->size(), index + 1);
        return;
    }
    (*list)[static_cast<size_t>(index)] = true;
    // The whole list is stored under one key per mode, such as "isLevelUnock2". The spelling is
    // part of the key: changing it would leave unlocks already stored under the old name unread.
    PrefsCodec::StoreBoolArray(prefs(), "isLevelUnock" + std::to_string(target_mode), *list);
}

void level_controller::store_best_stars(int mode, int level) {
    std::vector<int32_t>* best = star_list(mode);
    // Level 0 would wrap round to a huge index here; the `level < 1` test below rejects it before
    // the index is used.
    const size_t index = static_cast<size_t>(level - 1);
    if (!best || level < 1 || index >= best->size()) {
        qv::log::error("level_controller: no best-star entry for level {} of mode {}", level, mode);
        return;
    }
    // A replay with the same or fewer stars leaves the best result alone.
    if (current_levelStars <= (*best)[index]) return;
    const std::string key = "NoOfStars_" + std::to_string(mode);
    // The stored list is loaded again, changed in one entry and then copied over the one in
    // memory, so both agree afterwards. If it is too short, neither is touched.
    std::vector<int32_t> stored = PrefsCodec::LoadIntArray(prefs(), key);
    if (index >= stored.size()) {
        qv::log::error("level_controller: stored \"{}\" has {} entries; stars of level {} not kept", key,
                       stored.size(), level);
        return;
    }
    stored[index] = current_levelStars;
    *best = stored;
    PrefsCodec::StoreIntArray(prefs(), key, stored);
}

// Reveals the panel in order: buttons, stars, score, then the credit. `current_levelStars` and
// `level_money_achieved` must be set before it starts, as `levelCompleted` does.
qv::Routine level_controller::level_complete_coroutine() {
    show(rightPad, false);
    show(rightJoy, false);
    show(levelComplete_prompt, true);
    co_await qv::wait_seconds(0.6);
    // The buttons appear inert: the player may leave only once the coins are credited.
    show_panel_button(levelComplete_prompt, "btns/home_btn", false);
    co_await qv::wait_seconds(0.1);
    show_panel_button(levelComplete_prompt, "btns/reload_btn", false);
    co_await qv::wait_seconds(0.1);
    show_panel_button(levelComplete_prompt, "btns/nxt_btn", false);
    co_await qv::wait_seconds(0.6);

    play_sound(&SoundController::PlayStar);
    show(find_child(levelComplete_prompt, "star1/star"), true);
    co_await qv::wait_seconds(0.17);
    // Each star earned also sends one button's animator its exit: home with the first, next with
    // the second, reload with the third.
    level_ui::set_exit(home_btnAnim.get());
    if (current_levelStars > 1) {
        co_await qv::wait_seconds(0.2);
        play_sound(&SoundController::PlayStar);
        show(find_child(levelComplete_prompt, "star2/star"), true);
        co_await qv::wait_seconds(0.12);
        level_ui::set_exit(nxt_btnAnim.get());
        if (current_levelStars == 3) {
            co_await qv::wait_seconds(0.2);
            play_sound(&SoundController::PlayStar);
            show(find_child(levelComplete_prompt, "star3/star"), true);
            co_await qv::wait_seconds(0.12);
            level_ui::set_exit(reload_btnAnim.get());
        }
    }
    co_await qv::wait_seconds(1);

    show(level_score_lbl, true);
    co_await qv::wait_seconds(0.5);
    show(level_score, true);
    co_await qv::next_frame();
    // A short count-up (2, 5, 8 ... 17) before the real score lands.
    for (int c = 0;;) {
        c += 2;
        level_ui::set_text(level_score.get(), std::to_string(c));
        c += 1;
        // The pass that writes 20 raises `c` to 21 and leaves without waiting for a frame, so the
        // real score replaces the 20 before it can be seen. Six values are shown, one per frame.
        if (c > 20) break;
        co_await qv::next_frame();
    }

    level_ui::set_text(level_score.get(), std::to_string(level_money_achieved));
    {
        // The coins and a new best score reach the disk together, as one credit.
        qv::Prefs::Batch batch(prefs());
        // Read afresh from the store at the moment of the credit, so the reward lands on the
        // current total.
        GamePlayScript::Total_cash = saturating_add(prefs().get_int("Total_cash"), level_money_achieved);
        prefs().set_int("Total_cash", GamePlayScript::Total_cash);
        show_total_cash();
        set_button_colliders(true);
        // Called while the batch is still open, so a new best score is written together with the
        // coins.
        report_best_score();
    }
    call_ads(&AdEngine::fullAd);
}

void level_controller::report_best_score() {
    // Only a strictly higher score goes on; equalling the best neither writes nor reports
    // anything.
    if (prefs().get_int("ShowHighestScore") >= level_money_achieved) return;
    GamePlayScript::ShowHighestScore = level_money_achieved;
    prefs().set_int("ShowHighestScore", level_money_achieved);
    // The answer may come after the scene has changed. The callback holds a reference it looks up
    // again instead of a bare `this`, and does nothing when the controller is gone.
    qv::Ref<level_controller> self = this;
    qv::games_service(world()).report_score(qv::leaderboard_id(world()), prefs().get_int("ShowHighestScore"),
                                            [self](bool ok) {
                                                if (level_controller* lc = self.get()) lc->call_back(ok);
                                            });
}

// ---------------------------------------------------------------- leaving the panels

void level_controller::next_btn() {
    world().time().set_time_scale(1);
    play_sound(&SoundController::PlaypromptExit);
    level_ui::set_exit(levelCompleteAnim.get());
    start_routine("next_btn_anim");
}

qv::Routine level_controller::next_btn_anim() {
    // Leaves the panel's exit animation time to play before the level is destroyed and the scene
    // changes.
    co_await qv::wait_seconds(0.4);
    if (qv::GameObject* level = current_loadedLevel.get()) world().destroy(*level);
    show(levelComplete_prompt, false);
    ++load_levels::currentLevel;
    // The counter has already moved on, so one past the last level means the mode is finished. Any
    // other value is a level still to play in the same mode.
    if (load_levels::currentLevel != load_levels::kLevelsPerMode + 1) {
        // The new scene instance places the next level: the last button pressed was "nxt_btn".
        load_scene("mode1");
        co_return;
    }
    // The next mode starts at its level 1, and its flag is raised before the home scene loads.
    // Mode 3 has no successor, so it raises neither flag and just goes home.
    if (load_levels::current_mode == 1) {
        load_levels::currentLevel = 1;
        load_levels::current_mode = 2;
        isNextModeOpen = true;
    } else if (load_levels::current_mode == 2) {
        load_levels::currentLevel = 1;
        load_levels::current_mode = 3;
        isNextModeOpen3 = true;
    }
    load_scene("home");
}

void level_controller::reload_btn() {
    world().time().set_time_scale(1);
    play_sound(&SoundController::PlaypromptExit);
    // The reload button serves the completion, failure and pause panels alike, so all three
    // animators get the exit, whichever panel is open.
    level_ui::set_exit(levelCompleteAnim.get());
    level_ui::set_exit(levelFailAnim.get());
    level_ui::set_exit(pausePromptAnim.get());
    start_routine("reload_btn_anim");
}

qv::Routine level_controller::reload_btn_anim() {
    co_await qv::wait_seconds(0.4);
    if (qv::GameObject* level = current_loadedLevel.get()) world().destroy(*level);
    // `currentLevel` and `current_mode` are left alone, so the same level is the one to place
    // again. The scene is "mode1" whatever the mode.
    load_scene("mode1");
}

void level_controller::home_btn() {
    call_ads(&AdEngine::Hide_Ads);
    world().time().set_time_scale(1);
    play_sound(&SoundController::PlaypromptExit);
    level_ui::set_exit(levelCompleteAnim.get());
    level_ui::set_exit(pausePromptAnim.get());
    level_ui::set_exit(levelFailAnim.get());
    show(find_child(&game_object(), "bg_black"), false);
    // Sets one flag for the mode being left, before the home scene loads; another mode number sets
    // none.
    switch (load_levels::current_mode) {
        case 1:
            isMainBtn = true;
            break;
        case 2:
            isMainBtn2 = true;
            break;
        case 3:
            isMainBtn3 = true;
            break;
        default:
            break;
    }
    start_routine("home_btn_anim");
}

qv::Routine level_controller::home_btn_anim() {
    // The same 0.4 s pause as the other two ways out. The level is not destroyed by hand here,
    // only the scene is changed.
    co_await qv::wait_seconds(0.4);
    load_scene("home");
}
