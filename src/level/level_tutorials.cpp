// The lessons of levels 1 to 3 of mode 1 and of mode 3's first terminal: chains of cards under
// "Panel_tutorial", each advanced by its button, by a short timed routine or by something the thief
// did in the level. A card that waits for the player holds the level; its button releases it.
#include "level/level_controller.h"
#include "level/level_helpers.h"
#include "level/level_widgets.h"
#include "hazards/money_found.h"
#include "menus/load_levels.h"
#include "powerups/hud_script.h"
#include "state/prefs_codec.h"
#include "state/saturating.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/store/prefs.h"

using namespace level_detail;

namespace {

// One more of a power-up, in the game state and in the store at once.
void gift(qv::Prefs& prefs, const char* key, int32_t& field) {
    field = saturating_add(prefs.get_int(key), 1);
    prefs.set_int(key, field);
}

// Reads a signal and clears it: true once per time it was raised.
bool take(bool& signal) {
    const bool raised = signal;
    signal = false;
    return raised;
}

}  // namespace

void level_controller::card(std::string_view name, bool on) {
    show(find_child(Panel_tutorial, name), on);
}

void level_controller::end_lesson(const char* key, bool& copy) {
    show(pauseBtn, true);
    copy = false;
    PrefsCodec::StoreBool(prefs(), key, false);
}

bool level_controller::in_lesson_level(int level, const char* key) const {
    return load_levels::current_mode == 1 && load_levels::currentLevel == level && stored_bool(key);
}

// What the thief and the powers did that the pending lesson answers with its next card. Each chain
// listens only in its own level: a lesson left unfinished must not open its cards in another one.
void level_controller::watch_lessons() {
    if (in_lesson_level(1, "isTutorial")) watch_level1_lesson();
    if (in_lesson_level(2, "isTutorial_level2")) watch_level2_lesson();
    if (in_lesson_level(3, "isTutorial_level3")) watch_level3_lesson();
    watch_computer_lesson();
}

void level_controller::forget_lesson_signals() {
    // Raised in a level whose lesson was not being played, they would open cards in the next one.
    GamePlayScript::isTutCollide = GamePlayScript::isTutMoneyCollider = GamePlayScript::isComputerTutorial = false;
    HUDScript::isVisionTimePrompt = HUDScript::isLaserPrompt = HUDScript::isNoisePower = false;
    HUDScript::isBothPower = HUDScript::isFreezePower = false;
    money_found::isMoneyTook = false;
}

// ---------------------------------------------------------------- level 1: moving, cameras, money, key

void level_controller::tut_welcom_btn() {
    card("tut_welcome", false);
    card("tut_description", true);
}

void level_controller::tut_description_btn() {
    card("tut_description", false);
    ObjectRef touch = find_child(Panel_tutorial, "tut_touch");
    show(touch, true);
    if (stored_bool("isJoystick"))
        level_ui::set_text(find_child(touch, "lbl").get(), "Touch on Joystick to move in any direction.");
    hold() = true;
}

void level_controller::tut_movement_btn() {
    hold() = false;
    card("tut_touch", false);
}

void level_controller::tut_vision_btn() {
    hold() = false;
    level_ui::set_animation(world().find("CcCamera_tut"), false);
    card("tut_vision", false);
}

void level_controller::tut_money_btn() {
    hold() = false;
    card("tut_collectMoney", false);
}

void level_controller::tut_key_btn() {
    hold() = false;
    card("tut_collectKey", false);
    end_lesson("isTutorial", GamePlayScript::isTutorial);
}

void level_controller::watch_level1_lesson() {
    if (take(GamePlayScript::isTutCollide)) {
        hold() = true;
        CcCamera_tut = world().find("CcCamera_tut");
        if (!CcCamera_tut) qv::log::error("level_controller: the lesson level has no \"CcCamera_tut\"");
        level_ui::set_animation(CcCamera_tut.get(), true);
        card("tut_vision", true);
    }
    if (take(GamePlayScript::isTutMoneyCollider)) {
        hold() = true;
        card("tut_collectMoney", true);
    }
    if (take(money_found::isMoneyTook)) {
        hold() = true;
        card("tut_collectKey", true);
        show(collider_tut_key, false);
    }
}

// ---------------------------------------------------------------- level 2: invisibility and shield

qv::Routine level_controller::camera_power_tut_routine() {
    co_await qv::wait_seconds(2);
    show(powers, true);
    gift(prefs(), "invisiblePowerValue", GamePlayScript::invisiblePowerValue);
    hold() = true;
    card("tut_level2_vision", true);
}

void level_controller::cameraPowerTime_btn() {
    world().time().set_time_scale(1);
    hold() = false;
    card("tut_level2_vision_time", false);
    start_routine("camera_laser_tut_routine");
}

qv::Routine level_controller::camera_laser_tut_routine() {
    co_await qv::wait_seconds(3);
    show(powers, true);
    gift(prefs(), "shieldPowerValue", GamePlayScript::shieldPowerValue);
    hold() = true;
    card("tut_level2_laser", true);
}

void level_controller::camera_laser_tut_btn() {
    hold() = false;
    card("tut_level2_laser", false);
}

void level_controller::laser_time_prompt() {
    end_lesson("isTutorial_level2", GamePlayScript::isTutorial_level2);
    hold() = false;
    card("tut_level2_laser_time", false);
}

void level_controller::watch_level2_lesson() {
    if (take(HUDScript::isVisionTimePrompt)) {
        card("tut_level2_vision", false);
        card("tut_level2_vision_time", true);
        // Frozen on this card: the player reads how the bar drains before the power runs.
        world().time().set_time_scale(0);
    }
    if (take(HUDScript::isLaserPrompt)) {
        hold() = true;
        card("tut_level2_laser", false);
        card("tut_level2_laser_time", true);
    }
}

// ---------------------------------------------------------------- level 3: noise, glue, freeze, time

qv::Routine level_controller::noiseDect_tut_routine() {
    co_await qv::wait_seconds(3);
    show(powers, true);
    gift(prefs(), "noisePowerValue", GamePlayScript::noisePowerValue);
    hold() = true;
    card("tut_level3_noiseDect", true);
}

void level_controller::noise_time_prompt() {
    hold() = false;
    card("tut_level3_noise_time", false);
    start_routine("both_power_tut_routine");
}

qv::Routine level_controller::both_power_tut_routine() {
    co_await qv::wait_seconds(2);
    show(powers, true);
    gift(prefs(), "gluePowerValue", GamePlayScript::gluePowerValue);
    hold() = true;
    card("tut_level3_both", true);
}

void level_controller::both_power_time_btn() {
    hold() = false;
    card("tut_level3_both_time", false);
    start_routine("freeze_power_tut_routine");
}

qv::Routine level_controller::freeze_power_tut_routine() {
    co_await qv::wait_seconds(2);
    show(powers, true);
    gift(prefs(), "allFreezePowerValue", GamePlayScript::allFreezePowerValue);
    hold() = true;
    card("tut_level3_freeze", true);
}

void level_controller::freeze_power_time_btn() {
    hold() = true;
    card("tut_level3_freeze_time", false);
    card("tut_level3_time", true);
}

void level_controller::time_power_btn() {
    end_lesson("isTutorial_level3", GamePlayScript::isTutorial_level3);
    hold() = false;
    card("tut_level3_time", false);
}

void level_controller::watch_level3_lesson() {
    if (take(HUDScript::isNoisePower)) {
        hold() = true;
        card("tut_level3_noiseDect", false);
        card("tut_level3_noise_time", true);
    }
    if (take(HUDScript::isBothPower)) {
        hold() = true;
        card("tut_level3_both", false);
        card("tut_level3_both_time", true);
    }
    if (take(HUDScript::isFreezePower)) {
        hold() = true;
        card("tut_level3_freeze", false);
        gift(prefs(), "extraLifeValue", GamePlayScript::extraLifeValue);
        card("tut_level3_freeze_time", true);
    }
}

// ---------------------------------------------------------------- mode 3: the first terminal

void level_controller::watch_computer_lesson() {
    // Shown once in the game's lifetime.
    if (!GamePlayScript::isComputerTutorial || !stored_bool("isTutorial_mode3")) return;
    hold() = true;
    GamePlayScript::isComputerTutorial = false;
    card("tut_mode3_computer_tut", true);
    GamePlayScript::isTutorial_mode3 = false;
    PrefsCodec::StoreBool(prefs(), "isTutorial_mode3", false);
}

void level_controller::computer_tutorial_btn() {
    hold() = false;
    card("tut_mode3_computer_tut", false);
}
