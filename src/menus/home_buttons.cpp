// The home screen's buttons: the play sequence, the panels they open and close, and the settings.
#include "menus/achievements.h"
#include "menus/home.h"
#include "menus/menu_ui.h"
#include "menus/sound_controller.h"
#include "platform/core/world.h"
#include "platform/store/prefs.h"
#include "platform/ui/slider.h"
#include "state/game_play_script.h"
#include "state/prefs_codec.h"

using menu_ui::show;
using menu_ui::shown;

namespace {

constexpr const char* kWho = "home";

// The home panel's buttons that the play sequence makes inert; a reload brings them back.
constexpr const char* kHomeButtons[] = {"play_btn",  "setting_btn", "achivementBtn", "score_btn",
                                        "store_btn", "help_btn",    "privacy_btn",   "adColonyBtn"};

}  // namespace

// ---------------------------------------------------------------- the play sequence

void home::set_home_buttons(bool on) {
    // Works on colliders alone, so the buttons stay visible. A missing panel or button is skipped
    // without a message.
    qv::GameObject* panel = home_pg.get();
    if (!panel) return;
    for (const char* name : kHomeButtons)
        if (qv::GameObject* b = panel->find_child(name)) menu_ui::set_collider(b, on);
}

void home::play_btn() {
    // The banner requested by start is withdrawn before the sequence begins.
    menu_ui::want_banner(false);
    // The play button goes inert too: a second press would start the sequence over itself.
    set_home_buttons(false);
    start_routine("play_coroutine");
}

// The waits add up as 0.5 + 0.2 + 1 + 0.2 + 0.5 + 2 + 2 + 1 = 7.4 seconds. The level page is
// uncovered after 4.4 of them, and the normal camera returns after 6.4.
qv::Routine home::play_coroutine() {
    // The parts are looked up once, before the first wait, and held as references; get is called
    // again at each later step rather than keeping a raw pointer across the waits.
    const qv::Ref<qv::GameObject> name = menu_ui::child(home_pg, "name", kWho);
    const qv::Ref<qv::GameObject> player = menu_ui::child(home_pg, "player", kWho);
    const qv::Ref<qv::GameObject> upper = menu_ui::child(roller_1, "roller_upper", kWho);
    const qv::Ref<qv::GameObject> shadow = menu_ui::child(roller_1, "shadow", kWho);
    // On from the first moment until the cameras are back, 6.4 seconds later.
    show(box_collider, true);
    menu_ui::set_animation(name.get(), true);
    co_await qv::wait_seconds(0.5);

    show(name, false);
    menu_ui::set_animation(player.get(), true);
    if (qv::GameObject* p = player.get()) show(p->find_child("hand"), false);
    co_await qv::wait_seconds(0.2);

    menu_ui::play_effect(world(), &SoundController::PlaywheelSpin);
    // start switched these two animations off; they run for the one second of the spin.
    menu_ui::set_animation(upper.get(), true);
    menu_ui::set_animation(shadow.get(), true);
    co_await qv::wait_seconds(1);

    menu_ui::set_animation(upper.get(), false);
    menu_ui::set_animation(shadow.get(), false);
    menu_ui::play_effect(world(), &SoundController::PlaywheelOpen);
    co_await qv::wait_seconds(0.2);

    show(upper, false);
    show(shadow, false);
    // The closed roller is exchanged for the second one in a single step, with no wait between, so
    // no frame is left without either.
    show(roller_1, false);
    show(roller_2, true);
    co_await qv::wait_seconds(0.5);

    show(clouds, true);
    // The view passes from camera to camera_pro, then to camera_pro2 and back to camera. Each step
    // switches one off and the next on.
    show(camera, false);
    show(camera_pro, true);
    show(roller_2, false);
    co_await qv::wait_seconds(2);

    show(camera_pro, false);
    // The level page needs no show call: it was active beneath the home panel and is uncovered by
    // hiding it.
    show(home_pg, false);
    show(camera_pro2, true);
    co_await qv::wait_seconds(2);

    show(camera_pro2, false);
    show(camera_pro, false);
    show(camera, true);
    show(box_collider, false);
    co_await qv::wait_seconds(1);

    // The clouds outlast the camera change by one second, so they are the last thing to go.
    show(clouds, false);
}

// ---------------------------------------------------------------- the other home-panel buttons

void home::store_btn() {
    menu_ui::play_effect(world(), &SoundController::Play_btnSound);
    // The level page has to be hidden too, since it would otherwise remain active behind the
    // store. The way back is a reload, which restores both.
    show(home_pg, false);
    show(level_pg, false);
    show(store_pg, true);
}

void home::help_btn() {
    menu_ui::play_effect(world(), &SoundController::Play_btnSound);
    show(help_pg, true);
    show(settingPrompt, false);
    show(home_pg, false);
    show(level_pg, false);
    show(exit_panel, false);
}

void home::help_back_btn() {
    menu_ui::play_effect(world(), &SoundController::Play_btnSound);
    // Loads the home scene by name, while the back key reaches the same result through reload.
    world().load_scene("home");
}

void home::levelPg_back_btn() {
    reload();
}

void home::privacy_open() {
    show(home_pg, false);
    show(level_pg, false);
    show(exit_panel, false);
    show(privacy_policy_prompt, true);
}

void home::privacy_close() {
    // Restores both layers that privacy_open hid, the home panel and the level page beneath it,
    // without a reload.
    show(home_pg, true);
    show(level_pg, true);
    show(privacy_policy_prompt, false);
}

void home::score_btn() {
    achievements::score_btn(world());
}

void home::achievement_btn() {
    achievements::achievement_btn(world());
}

// ---------------------------------------------------------------- settings

void home::setting_btn() {
    menu_ui::want_banner(true);
    menu_ui::play_effect(world(), &SoundController::PlaypromptCome);
    // Must be read before home_pg is hidden below; afterwards the test would hold for a press on
    // the home panel as well, and closing would lead to the level page.
    if (!shown(home_pg)) settingBtnAtLevelScreen = true;  // pressed on the level page
    show(settingPrompt, true);
    show(home_pg, false);
    show(level_pg, false);
    show(exit_panel, false);
}

void home::setting_cross_btn() {
    menu_ui::want_banner(false);
    menu_ui::play_effect(world(), &SoundController::PlaypromptExit);
    // Only starts the closing animation. The prompt itself stays active until
    // setting_anim_coroutine hides it half a second later, which leaves the animation time to
    // show.
    if (qv::Animator* anim = setting_anim.get()) anim->set_bool("exit", true);
    start_routine("setting_anim_coroutine");
}

qv::Routine home::setting_anim_coroutine() {
    co_await qv::wait_seconds(0.5);
    show(settingPrompt, false);
    if (settingBtnAtLevelScreen) {
        // Cleared so that a later opening from the home panel is not sent to the level page. The
        // other branch needs no reset, as start does it after the reload.
        settingBtnAtLevelScreen = false;
        show(level_pg, true);
    } else {
        reload();
    }
}

void home::mute_btn() {
    // The click is heard only while the sound is still on.
    menu_ui::play_effect(world(), &SoundController::Play_btnSound);
    qv::Prefs& prefs = world().service<qv::Prefs>();
    // The static copy and the stored flag change together, and only when the state differs. The
    // icon is set either way, so it agrees with the setting even after a repeated press.
    if (!PrefsCodec::LoadBool(prefs, "isMute")) {
        GamePlayScript::isMute = true;
        PrefsCodec::StoreBool(prefs, "isMute", true);
    }
    menu_ui::set_mirrored(sound_img.get(), true);
}

void home::sound_btn() {
    // The reverse of mute_btn, with the sound effect moved to the end.
    qv::Prefs& prefs = world().service<qv::Prefs>();
    if (PrefsCodec::LoadBool(prefs, "isMute")) {
        GamePlayScript::isMute = false;
        PrefsCodec::StoreBool(prefs, "isMute", false);
    }
    // After the change, so that switching the sound on is heard.
    menu_ui::play_effect(world(), &SoundController::Play_btnSound);
    menu_ui::set_mirrored(sound_img.get(), false);
}

void home::joystick_btn() {
    menu_ui::play_effect(world(), &SoundController::Play_btnSound);
    // The static copy is updated beside the stored one, so code that reads GamePlayScript sees the
    // new scheme without loading the save.
    GamePlayScript::isJoystick = true;
    PrefsCodec::StoreBool(world().service<qv::Prefs>(), "isJoystick", true);
    menu_ui::set_mirrored(control_img.get(), true);
}

void home::touch_btn() {
    menu_ui::play_effect(world(), &SoundController::Play_btnSound);
    GamePlayScript::isJoystick = false;
    PrefsCodec::StoreBool(world().service<qv::Prefs>(), "isJoystick", false);
    menu_ui::set_mirrored(control_img.get(), false);
}

void home::music_slider_btn() {
    // Without a slider there is no value to take, so the stored volume is left as it was.
    const auto* slider = music_slider ? music_slider->get_component<qv::Slider>() : nullptr;
    if (!slider) return;
    GamePlayScript::musicVolume = slider->value();
    // Stored under the key that start reads, so the slider returns to this position the next time
    // the scene opens.
    world().service<qv::Prefs>().set_float("musicVolume", GamePlayScript::musicVolume);
}
