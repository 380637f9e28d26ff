// The control scheme (chosen in the settings or on the control-choice panel) and the power-up tray
// that slides out from the "more" button.
#include "level/level_controller.h"
#include "level/level_helpers.h"
#include "menus/sound_controller.h"
#include "platform/core/world.h"
#include "platform/store/prefs.h"
#include "state/prefs_codec.h"

using namespace level_detail;

void level_controller::store_scheme(bool joystick) {
    play_sound(&SoundController::Play_btnSound);
    GamePlayScript::isJoystick = joystick;
    PrefsCodec::StoreBool(prefs(), "isJoystick", joystick);
}

// ---------------------------------------------------------------- in the settings

// The pad itself appears or goes on resume and at the next level start.
void level_controller::joystick_btn_setting() {
    hold() = true;
    store_scheme(true);
    set_icon("control_img", true);
}

void level_controller::touch_btn_setting() {
    hold() = true;
    store_scheme(false);
    set_icon("control_img", false);
}

// ---------------------------------------------------------------- the control-choice panel

void level_controller::joystick_btn() {
    store_scheme(true);
    show(Panel_selectControl, false);
    hold() = false;
    show(rightPad, true);
    show(rightJoy, true);
}

void level_controller::touch_btn() {
    store_scheme(false);
    show(Panel_selectControl, false);
    hold() = false;
    show(rightPad, false);
    show(rightJoy, false);
}

// Keeps the scheme as it is. While the panel is up every frame raises the hold, so closing it must
// lower the hold too, or play would never start.
void level_controller::ok_btn() {
    show(Panel_selectControl, false);
    hold() = false;
}

// The mark says "don't ask again": shown, the panel is not offered; hidden, it is.
void level_controller::Chk_btn_function() {
    ObjectRef mark = find_child(chkBtn, "Checkmark");
    const bool ask_again = shown(mark);
    GamePlayScript::isSelectionPrompt = ask_again;
    PrefsCodec::StoreBool(prefs(), "isSelectionPrompt", ask_again);
    show(mark, !ask_again);
}

// ---------------------------------------------------------------- the power-up tray

void level_controller::more_btn() {
    level_ui::set_animation(moreBtn.get(), true);
    start_routine("more_anim");
    if (!shown(powers)) {
        if (qv::Animator* anim = powers_anim.get()) anim->set_bool("exit", false);
        GamePlayScript::isMoreBtnActive = true;
        show(powers, true);
    } else {
        GamePlayScript::isMoreBtnActive = false;
        level_ui::set_exit(powers_anim.get());
        start_routine("powers_exit");
    }
}

qv::Routine level_controller::more_anim() {
    co_await qv::wait_seconds(0.12);
    level_ui::set_animation(moreBtn.get(), false);
    if (qv::GameObject* more = moreBtn.get()) more->transform().set_local_scale({1, 1, 1});
}

qv::Routine level_controller::powers_exit() {
    co_await qv::wait_seconds(0.2);
    show(powers, false);
}
