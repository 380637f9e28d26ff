// The home screen's start and its per-frame step: the reward prompt, the back key, the answered
// exit prompt and the way back from a level.
#include "menus/home.h"

#include "ads/ad_co_video_ad_calling.h"
#include "level/level_controller.h"
#include "menus/menu_ui.h"
#include "menus/velmora_engine.h"
#include "platform/core/fields.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/store/prefs.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_panel.h"
#include "state/prefs_codec.h"

using menu_ui::show;
using menu_ui::shown;

namespace {

constexpr const char* kWho = "home";

}  // namespace

// The coroutine names registered here are the same strings that start, play_btn and
// setting_cross_btn pass to start_routine, so the spellings must be kept in step.
void home::describe(qv::TypeBuilder<home>& t) {
    t.op("play_btn", &home::play_btn)
        .op("store_btn", &home::store_btn)
        .op("help_btn", &home::help_btn)
        .op("help_back_btn", &home::help_back_btn)
        .op("setting_btn", &home::setting_btn)
        .op("setting_cross_btn", &home::setting_cross_btn)
        .op("mute_btn", &home::mute_btn)
        .op("sound_btn", &home::sound_btn)
        .op("joystick_btn", &home::joystick_btn)
        .op("touch_btn", &home::touch_btn)
        .op("music_slider_btn", &home::music_slider_btn)
        .op("levelPg_back_btn", &home::levelPg_back_btn)
        .op("privacy_open", &home::privacy_open)
        .op("privacy_close", &home::privacy_close)
        .op("share_btn", &home::share_btn)
        .op("score_btn", &home::score_btn)
        .op("achievement_btn", &home::achievement_btn)
        .op("play_coroutine", &home::play_coroutine)
        .op("setting_anim_coroutine", &home::setting_anim_coroutine)
        .op("hide_splash_coroutine", &home::hide_splash_coroutine);
    // These references are filled from the scene, unlike the ones find_objects looks up by name.
    t.field("setting_anim", &home::setting_anim)
        .field("privacy_policy_prompt", &home::privacy_policy_prompt)
        .field("adColonyBtn", &home::adColonyBtn);
}

// ---------------------------------------------------------------- scene start

void home::find_objects() {
    // Has to run before start hides or adjusts anything, because the other methods work through
    // these references and do no search of their own for the panels.
    const qv::World& w = world();
    box_collider = menu_ui::find_any(w, "box collider", kWho);
    home_pg = menu_ui::find_any(w, "home_panel", kWho);
    store_pg = menu_ui::find_any(w, "store_panel", kWho);
    level_pg = menu_ui::find_any(w, "level_panel", kWho);
    exit_panel = menu_ui::find_any(w, "exit_panel", kWho);
    help_pg = menu_ui::find_any(w, "help_panel", kWho);
    roller_1 = menu_ui::find_any(w, "roller_1", kWho);
    roller_2 = menu_ui::find_any(w, "roller_2", kWho);
    camera = menu_ui::find_any(w, "Camera", kWho);
    camera_pro = menu_ui::find_any(w, "Camera_pro", kWho);
    camera_pro2 = menu_ui::find_any(w, "Camera_pro2", kWho);
    clouds = menu_ui::find_any(w, "clouds", kWho);
    sound_img = menu_ui::find_any(w, "sound_img", kWho);
    control_img = menu_ui::find_any(w, "control_img", kWho);
    music_slider = menu_ui::find_any(w, "music_slider", kWho);
    settingPrompt = menu_ui::find_any(w, "settingPrompt", kWho);
}

// Puts the panels into their opening state. reload comes back through here, which is why closing a
// panel can often be done by loading the scene again instead of undoing each change.
void home::start() {
    start_routine("hide_splash_coroutine");
    menu_ui::want_banner(true);
    find_objects();
    // Stays off until play_coroutine switches it on for the length of its sequence.
    show(box_collider, false);
    settingBtnAtLevelScreen = false;
    // The home panel covers the level page, which stays active beneath it.
    show(help_pg, false);
    show(exit_panel, false);
    show(store_pg, false);
    show(roller_2, false);
    // The roller parts stand still for now; play_coroutine starts these same two animations when
    // the wheel spins.
    menu_ui::set_animation(menu_ui::child(roller_1, "roller_upper", kWho), false);
    menu_ui::set_animation(menu_ui::child(roller_1, "shadow", kWho), false);
    show(clouds, false);
    show(camera_pro, false);
    show(camera_pro2, false);
    if (qv::GameObject* roller = menu_ui::child(home_pg, "roller", kWho)) {
        menu_ui::set_animation(roller, false);
        // The component is matched by its registered type name, so renaming that type would leave
        // the roller turning here.
        for (auto& c : roller->components())
            if (c->type().name() == "roller_rotation") c->set_enabled(false);
    }
    menu_ui::set_animation(menu_ui::child(home_pg, "player", kWho), false);

    const qv::Prefs& prefs = world().service<qv::Prefs>();
    // A mirrored icon stands for the stored true state: muted for the sound icon, joystick for the
    // control icon. The settings buttons follow the same convention.
    menu_ui::set_mirrored(sound_img.get(), PrefsCodec::LoadBool(prefs, "isMute"));
    // The control icon shows the stored scheme from the start, not only once a button is pressed.
    menu_ui::set_mirrored(control_img.get(), PrefsCodec::LoadBool(prefs, "isJoystick"));
    // With no stored volume the slider starts at 1.0, and music_slider_btn stores whatever it is
    // moved to.
    if (auto* slider = music_slider ? music_slider->get_component<qv::Slider>() : nullptr)
        slider->set_value(prefs.get_float("musicVolume", 1.0f));
    show(settingPrompt, false);
    show(privacy_policy_prompt, false);
}

qv::Routine home::hide_splash_coroutine() {
    co_await qv::wait_seconds(1.5);
    hide_launch_splash(world());
}

// ---------------------------------------------------------------- every frame

void home::update() {
    watch_reward_prompt();
    watch_back_key();
    // The flag is static and so outlives the scene. It is cleared before the reload, or the new
    // home screen would see it still set and reload again.
    if (velmora_engine::is_active_menu) {
        velmora_engine::is_active_menu = false;
        reload();
    }
    watch_return_from_level();
}

void home::reload() {
    // Loads whatever scene is current, so the panels return to the state that start gives them.
    world().load_scene(world().scenes().current());
}

void home::watch_reward_prompt() {
    // Each flag waits for its panel condition and is cleared when acted on. The first hides the
    // home panel once that is showing; the second brings it back, but is held while the exit panel
    // is open. At most one of them is handled in a frame.
    if (AdCoVideoAdCalling::isVideoPromptTrue && shown(home_pg)) {
        show(home_pg, false);
        AdCoVideoAdCalling::isVideoPromptTrue = false;
    } else if (AdCoVideoAdCalling::isVideoPromptfalse && !shown(exit_panel)) {
        AdCoVideoAdCalling::isVideoPromptfalse = false;
        show(home_pg, true);
    }
}

void home::watch_back_key() {
    // The order of the tests below matters. The level page stays active beneath the home panel, so
    // testing level_pg before home_pg would reload the scene where the exit panel should open.
    if (!world().service<qv::Input>().back_pressed()) return;
    // One panel answers the key: the first of these that is open.
    if (shown(store_pg)) {
        reload();
    } else if (shown(home_pg)) {
        show(home_pg, false);
        show(store_pg, false);
        show(exit_panel, true);
        // Raised together with the exit panel and lowered again when the back key dismisses it, so
        // the flag and the panel change together here.
        velmora_engine::is_show_prompt = true;
    } else if (shown(exit_panel)) {
        velmora_engine::is_show_prompt = false;
        reload();
    } else if (shown(help_pg)) {
        reload();
    } else if (shown(settingPrompt)) {
        setting_cross_btn();
    } else if (shown(level_pg)) {
        reload();
    } else if (shown(privacy_policy_prompt)) {
        privacy_close();  // the key closes the policy as its own close button does
    }
}

void home::watch_return_from_level() {
    // These flags are static and carry the request across the scene change. Each is cleared as it
    // is used, so the page opens once; if two were set, the later one would wait for the next
    // frame.
    if (level_controller::isMainBtn) {
        level_controller::isMainBtn = false;
        open_level_page(1);
    } else if (level_controller::isMainBtn2) {
        level_controller::isMainBtn2 = false;
        open_level_page(2);
    } else if (level_controller::isMainBtn3) {
        level_controller::isMainBtn3 = false;
        open_level_page(3);
    }
    // Tested separately from the buttons above and after them, so it has the last word: with
    // isMainBtn and this flag both set, the page opens for mode 1 and is then scrolled to mode 2
    // in the same frame.
    if (level_controller::isNextModeOpen) {
        level_controller::isNextModeOpen = false;
        open_level_page(2);
    }
    if (level_controller::isNextModeOpen3) {
        level_controller::isNextModeOpen3 = false;
        open_level_page(3);
    }
}

void home::open_level_page(int mode) {
    // Mirrors the end of the play sequence: the level page is uncovered without the animation, and
    // the banner request is withdrawn.
    menu_ui::want_banner(false);
    show(level_pg, true);
    show(home_pg, false);
    show(store_pg, false);
    show(exit_panel, false);
    if (mode == 1) return;  // mode 1 is where the scene puts the page
    // Any mode other than 1 or 2 takes the mode 3 position; watch_return_from_level passes only 1,
    // 2 and 3.
    const ScrollPosition& to = mode == 2 ? kMode2 : kMode3;
    qv::GameObject* view = menu_ui::child(level_pg, "Scroll View", kWho);
    if (!view) return;
    // Clip offset and position must change together because they run in opposite directions. For
    // mode 2 the clip moves by 753 and the view by -758, which nearly cancel, so the visible
    // window stays in place while the content shifts.
    if (auto* panel = view->get_component<qv::UiPanel>()) panel->clipOffset = {to.clip_x, to.clip_y};
    view->transform().set_local_position({to.x, to.y, to.z});
}
