// Pausing, and closing the in-level store and settings (the back key uses these too).
#include "level/level_controller.h"
#include "level/level_helpers.h"
#include "menus/sound_controller.h"
#include "platform/core/world.h"
#include "platform/store/prefs.h"

using namespace level_detail;

void level_controller::pause_btn() {
    call_ads(&AdEngine::UnHide_Ads);
    show(rightPad, false);
    show(rightJoy, false);
    show(total_money_bg, true);
    mute_music(true);
    play_sound(&SoundController::PlaypromptCome);
    if (shown(levelComplete_prompt) && shown(Panel_failPrompt)) return;
    hold() = true;
    show(Panel_pausePrompt, true);
    show(find_child(&game_object(), "bg_black"), true);
    start_routine("pause_enter");
}

qv::Routine level_controller::pause_enter() {
    // The panel's opening animation runs on game time, so the freeze waits for it.
    co_await qv::wait_seconds(0.8);
    world().time().set_time_scale(0);
}

void level_controller::resume_btn() {
    call_ads(&AdEngine::Hide_Ads);
    show(total_money_bg, false);
    mute_music(false);
    play_sound(&SoundController::PlaypromptExit);
    world().time().set_time_scale(1);
    show(find_child(&game_object(), "bg_black"), false);
    level_ui::set_exit(pausePromptAnim.get());
    start_routine("pause_exit");
    show_joystick();
}

qv::Routine level_controller::pause_exit() {
    co_await qv::wait_seconds(0.4);
    hold() = false;
    show(Panel_pausePrompt, false);
}

void level_controller::store_back_btn() {
    hold() = false;
    world().time().set_time_scale(0);
    show(store_panel, false);
}

void level_controller::setting_cross_btn() {
    level_ui::set_exit(setting_anim.get());
    start_routine("setting_anim_coroutine");
}

qv::Routine level_controller::setting_anim_coroutine() {
    co_await qv::wait_seconds(0.5);
    if (!shown(Panel_pausePrompt)) {
        world().time().set_time_scale(0);
        hold() = false;
    }
    show(settingPrompt, false);
}

void level_controller::music_slider_btn() {
    if (!music_slider) return;
    GamePlayScript::musicVolume = level_ui::slider_value(music_slider.get(), GamePlayScript::musicVolume);
    prefs().set_float("musicVolume", GamePlayScript::musicVolume);
}
