// The lesson of level 1, card by card, and the first cards of the level-2 and level-3 lessons,
// each with the free power-up it teaches.
#include "level/level_controller.h"
#include "level/level_helpers.h"
#include "level/level_widgets.h"
#include "hazards/money_found.h"
#include "state/prefs_codec.h"
#include "state/saturating.h"
#include "platform/core/world.h"
#include "platform/store/prefs.h"

using namespace level_detail;

namespace {

// One more of a power-up, in the game state and in the store at once.
void gift(qv::Prefs& prefs, const char* key, int32_t& field) {
    field = saturating_add(prefs.get_int(key), 1);
    prefs.set_int(key, field);
}

}  // namespace

qv::Routine level_controller::camera_power_tut_routine() {
    co_await qv::wait_seconds(2);
    show(powers, true);
    gift(prefs(), "invisiblePowerValue", GamePlayScript::invisiblePowerValue);
    hold() = true;
    show(find_child(Panel_tutorial, "tut_level2_vision"), true);
}

qv::Routine level_controller::noiseDect_tut_routine() {
    co_await qv::wait_seconds(3);
    show(powers, true);
    gift(prefs(), "noisePowerValue", GamePlayScript::noisePowerValue);
    hold() = true;
    show(find_child(Panel_tutorial, "tut_level3_noiseDect"), true);
}

// ---------------------------------------------------------------- level 1

void level_controller::tut_welcom_btn() {
    show(find_child(Panel_tutorial, "tut_welcome"), false);
    show(find_child(Panel_tutorial, "tut_description"), true);
}

void level_controller::tut_description_btn() {
    show(find_child(Panel_tutorial, "tut_description"), false);
    ObjectRef touch = find_child(Panel_tutorial, "tut_touch");
    show(touch, true);
    if (stored_bool("isJoystick"))
        level_ui::set_text(find_child(touch, "lbl").get(), "Touch on Joystick to move in any direction.");
    hold() = true;
}

void level_controller::tut_movement_btn() {
    hold() = false;
    show(find_child(Panel_tutorial, "tut_touch"), false);
}

void level_controller::tut_vision_btn() {
    hold() = false;
    level_ui::set_animation(world().find("CcCamera_tut"), false);
    show(find_child(Panel_tutorial, "tut_vision"), false);
}

void level_controller::tut_money_btn() {
    hold() = false;
    show(find_child(Panel_tutorial, "tut_collectMoney"), false);
}

void level_controller::tut_key_btn() {
    hold() = false;
    show(find_child(Panel_tutorial, "tut_collectKey"), false);
    show(pauseBtn, true);
    GamePlayScript::isTutorial = false;
    PrefsCodec::StoreBool(prefs(), "isTutorial", false);
}

// What the thief did that the lesson answers with its next card; only while it is pending.
void level_controller::watch_level1_lesson() {
    if (!stored_bool("isTutorial")) return;
    if (GamePlayScript::isTutCollide) {
        GamePlayScript::isTutCollide = false;
        hold() = true;
        level_ui::set_animation(world().find("CcCamera_tut"), true);
        show(find_child(Panel_tutorial, "tut_vision"), true);
    }
    if (GamePlayScript::isTutMoneyCollider) {
        GamePlayScript::isTutMoneyCollider = false;
        hold() = true;
        show(find_child(Panel_tutorial, "tut_collectMoney"), true);
    }
    if (money_found::isMoneyTook) {
        money_found::isMoneyTook = false;
        hold() = true;
        show(find_child(Panel_tutorial, "tut_collectKey"), true);
        show(collider_tut_key, false);
    }
}
