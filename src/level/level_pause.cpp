// Pausing, the in-level store and the settings opened from the pause panel (the back key uses these
// too). The pause works through the movement hold and the time scale together: the panel raises the
// hold at once and freezes time 0.8 s later, once its opening animation has played.
#include "level/level_controller.h"
#include "level/level_helpers.h"
#include "menus/sound_controller.h"
#include "platform/core/world.h"
#include "platform/store/prefs.h"
#include "state/prefs_codec.h"

using namespace level_detail;

namespace {

// Panels with an animation controller are reopened with their closing animation cleared.
void clear_exit(qv::Animator* anim) {
    if (anim) anim->set_bool("exit", false);
}

}  // namespace

void level_controller::pause_btn() {
    call_ads(&AdEngine::UnHide_Ads);
    show(rightPad, false);
    show(rightJoy, false);
    show(total_money_bg, true);
    mute_music(true);
    play_sound(&SoundController::PlaypromptCome);
    // An attempt that has ended is left only by its own panel's buttons.
    if (shown(levelComplete_prompt) || shown(Panel_failPrompt)) return;
    // Pausing again while the panel is still closing: the closing must not release the new pause,
    // and an earlier opening must not freeze time twice.
    stop_routine("pause_exit");
    stop_routine("pause_enter");
    hold() = true;
    show(Panel_pausePrompt, true);
    clear_exit(pausePromptAnim.get());
    show(find_child(&game_object(), "bg_black"), true);
    start_routine("pause_enter");
}

qv::Routine level_controller::pause_enter() {
    // The panel's opening animation runs on game time, so the freeze waits for it.
    co_await qv::wait_seconds(0.8);
    world().time().set_time_scale(0);
}

void level_controller::resume_btn() {
    // A resume within the opening 0.8 s must not be followed by a freeze with no panel up.
    stop_routine("pause_enter");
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

// ---------------------------------------------------------------- the store

void level_controller::store_btn() {
    // The store animates on game time, so time runs while it is open; the hold keeps play still.
    stop_routine("pause_enter");
    hold() = true;
    world().time().set_time_scale(1);
    show(store_panel, true);
}

void level_controller::store_back_btn() {
    hold() = false;
    world().time().set_time_scale(0);
    show(store_panel, false);
}

// ---------------------------------------------------------------- settings

void level_controller::setting_btn() {
    stop_routine("pause_enter");
    world().time().set_time_scale(1);
    hold() = true;
    show(settingPrompt, true);
    clear_exit(setting_anim.get());
    show_setting_icons();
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

void level_controller::mute_btn() {
    if (!stored_bool("isMute")) {
        GamePlayScript::isMute = true;
        PrefsCodec::StoreBool(prefs(), "isMute", true);
    }
    set_icon("sound_img", true);
}

void level_controller::sound_btn() {
    if (stored_bool("isMute")) {
        GamePlayScript::isMute = false;
        PrefsCodec::StoreBool(prefs(), "isMute", false);
    }
    set_icon("sound_img", false);
}

void level_controller::set_icon(std::string_view name, bool first_state) {
    qv::GameObject* icon = find_child(settingPrompt, name).get();
    if (!icon) return;
    const qv::Vec3 s = icon->transform().local_scale();
    icon->transform().set_local_scale({first_state ? 1.0f : -1.0f, s.y, s.z});
}

void level_controller::show_setting_icons() {
    set_icon("sound_img", stored_bool("isMute"));
    set_icon("control_img", stored_bool("isJoystick"));
}
