/*
 * Ties the level controller's methods and fields to text names and adds the level's component
 * types to the engine's type registry. The names matter beyond this table: the pause, share and
 * lesson code starts and stops its routines by the same strings, as in
 * start_routine("pause_enter"). Button handlers and timed routines share one list, and the fields
 * a scene fills in follow in a second one. Registration is a separate step from description, so a
 * new component needs both its own describe function and a line in register_level_types.
 */
#include "ads/ad_engine.h"
#include "level/capture_moment.h"
#include "level/level_controller.h"
#include "level/level_framing.h"
#include "level/level_view.h"
#include "platform/core/fields.h"
#include "platform/ui/animator.h"

// The compiler checks each member pointer but not the text beside it, so a method renamed in C++
// still builds with its old string here. Change the string together with each start_routine and
// stop_routine call that uses it. Helpers that other methods call directly, such as
// open_share_prompt and watch_lessons, have no entry. Of the fields, pausePromptAnim and
// setting_anim may be left empty, since the pause code tests both for null, and fileName is
// overwritten once a new screenshot has been saved.
void level_controller::describe(qv::TypeBuilder<level_controller>& t) {
    // op takes plain handlers such as pause_btn as well as coroutines returning qv::Routine such
    // as pause_enter. Several entries work as chains: in the level 3 lesson noise_time_prompt
    // starts "both_power_tut_routine", whose card is closed by a later step, and
    // both_power_time_btn then starts "freeze_power_tut_routine". Losing one entry would leave the
    // steps after it without their name.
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
        .op("store_btn", &level_controller::store_btn)
        .op("setting_btn", &level_controller::setting_btn)
        .op("mute_btn", &level_controller::mute_btn)
        .op("sound_btn", &level_controller::sound_btn)
        .op("joystick_btn_setting", &level_controller::joystick_btn_setting)
        .op("touch_btn_setting", &level_controller::touch_btn_setting)
        .op("joystick_btn", &level_controller::joystick_btn)
        .op("touch_btn", &level_controller::touch_btn)
        .op("ok_btn", &level_controller::ok_btn)
        .op("Chk_btn_function", &level_controller::Chk_btn_function)
        .op("more_btn", &level_controller::more_btn)
        .op("more_anim", &level_controller::more_anim)
        .op("powers_exit", &level_controller::powers_exit)
        .op("camera_power_tut_routine", &level_controller::camera_power_tut_routine)
        .op("tut_welcom_btn", &level_controller::tut_welcom_btn)
        .op("tut_description_btn", &level_controller::tut_description_btn)
        .op("tut_movement_btn", &level_controller::tut_movement_btn)
        .op("tut_vision_btn", &level_controller::tut_vision_btn)
        .op("tut_money_btn", &level_controller::tut_money_btn)
        .op("tut_key_btn", &level_controller::tut_key_btn)
        .op("cameraPowerTime_btn", &level_controller::cameraPowerTime_btn)
        .op("camera_laser_tut_routine", &level_controller::camera_laser_tut_routine)
        .op("camera_laser_tut_btn", &level_controller::camera_laser_tut_btn)
        .op("laser_time_prompt", &level_controller::laser_time_prompt)
        .op("noiseDect_tut_routine", &level_controller::noiseDect_tut_routine)
        .op("noise_time_prompt", &level_controller::noise_time_prompt)
        .op("both_power_tut_routine", &level_controller::both_power_tut_routine)
        .op("both_power_time_btn", &level_controller::both_power_time_btn)
        .op("freeze_power_tut_routine", &level_controller::freeze_power_tut_routine)
        .op("freeze_power_time_btn", &level_controller::freeze_power_time_btn)
        .op("time_power_btn", &level_controller::time_power_btn)
        .op("computer_tutorial_btn", &level_controller::computer_tutorial_btn)
        .op("CaptureScreenshotLoad", &level_controller::CaptureScreenshotLoad)
        .op("Post_FB_Share", &level_controller::Post_FB_Share)
        .op("cross_fbPrompt", &level_controller::cross_fbPrompt)
        .op("facebook_share_fn", &level_controller::facebook_share_fn)
        .op("screenshot_share_btn", &level_controller::screenshot_share_btn);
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

// Each type is added by hand, so a component left out here is not registered by this function even
// if it has a describe function.
void register_level_types() {
    qv::TypeRegistry::add<level_controller>();
    qv::TypeRegistry::add<LevelView>();
    qv::TypeRegistry::add<LevelFraming>();
    qv::TypeRegistry::add<CaptureMoment>();
    // AdEngine comes from the ads code but is registered with the level types; pausing and
    // resuming reach its methods through call_ads.
    qv::TypeRegistry::add<AdEngine>();
}
