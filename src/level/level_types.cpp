#include "ads/ad_engine.h"
#include "level/level_controller.h"
#include "level/level_view.h"
#include "platform/core/fields.h"
#include "platform/ui/animator.h"

void level_controller::describe(qv::TypeBuilder<level_controller>& t) {
    t.op("level_1_Details", &level_controller::level_1_Details)
        .op("level_2_Details", &level_controller::level_2_Details)
        .op("level_3_Details", &level_controller::level_3_Details)
        .op("counter_co", &level_controller::counter_co)
        .op("start_levels", &level_controller::start_levels)
        .op("disable_base", &level_controller::disable_base)
        .op("levelFailed_cooroutine", &level_controller::levelFailed_cooroutine)
        .op("level_complete_coroutine", &level_controller::level_complete_coroutine)
        .op("next_btn", &level_controller::next_btn)
        .op("reload_btn", &level_controller::reload_btn)
        .op("home_btn", &level_controller::home_btn)
        .op("next_btn_anim", &level_controller::next_btn_anim)
        .op("reload_btn_anim", &level_controller::reload_btn_anim)
        .op("home_btn_anim", &level_controller::home_btn_anim)
        .op("pause_btn", &level_controller::pause_btn)
        .op("pause_enter", &level_controller::pause_enter)
        .op("resume_btn", &level_controller::resume_btn)
        .op("pause_exit", &level_controller::pause_exit)
        .op("store_back_btn", &level_controller::store_back_btn)
        .op("setting_cross_btn", &level_controller::setting_cross_btn)
        .op("setting_anim_coroutine", &level_controller::setting_anim_coroutine)
        .op("music_slider_btn", &level_controller::music_slider_btn)
        .op("camera_power_tut_routine", &level_controller::camera_power_tut_routine)
        .op("tut_welcom_btn", &level_controller::tut_welcom_btn)
        .op("tut_description_btn", &level_controller::tut_description_btn)
        .op("tut_movement_btn", &level_controller::tut_movement_btn)
        .op("tut_vision_btn", &level_controller::tut_vision_btn)
        .op("tut_money_btn", &level_controller::tut_money_btn)
        .op("tut_key_btn", &level_controller::tut_key_btn)
        .op("noiseDect_tut_routine", &level_controller::noiseDect_tut_routine);
    // What a scene assigns rather than looks up by name.
    t.field("keyFound_img", &level_controller::keyFound_img)
        .field("level_fail_close", &level_controller::level_fail_close)
        .field("powers_anim", &level_controller::powers_anim)
        .field("nxt_btnAnim", &level_controller::nxt_btnAnim)
        .field("reload_btnAnim", &level_controller::reload_btnAnim)
        .field("home_btnAnim", &level_controller::home_btnAnim)
        .field("levelCompleteAnim", &level_controller::levelCompleteAnim)
        .field("levelFailAnim", &level_controller::levelFailAnim)
        .field("pausePromptAnim", &level_controller::pausePromptAnim)
        .field("setting_anim", &level_controller::setting_anim)
        .field("coin_lbl", &level_controller::coin_lbl)
        .field("adcoBtn", &level_controller::adcoBtn)
        .field("FacebookShare_Prompt", &level_controller::FacebookShare_Prompt)
        .field("fileName", &level_controller::fileName);
}

void register_level_types() {
    qv::TypeRegistry::add<level_controller>();
    qv::TypeRegistry::add<LevelView>();
    qv::TypeRegistry::add<AdEngine>();
}
