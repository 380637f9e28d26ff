/*
 * Decides at start-up between the privacy prompt and the home scene, then keeps working in every
 * later scene because its object survives the loads. The exit prompt runs on shared flags: the
 * handlers set is_show_prompt and is_active_menu, and on_gui() turns the first into visible or
 * hidden panels on its next pass. Orientation and music are polled each frame, so a changed
 * setting needs no notification. Rate-us taps are passed on to a RateUs object.
 */
#include "menus/velmora_engine.h"

#include <charconv>

#include "menus/menu_ui.h"
#include "platform/audio/audio_source.h"
#include "platform/core/fields.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/device/screen_orientation.h"
#include "platform/input/input.h"
#include "platform/services/phone_bridge.h"
#include "platform/services/system_services.h"
#include "platform/store/prefs.h"
#include "platform/ui/btn_name.h"
#include "platform/ui/immediate_gui.h"
#include "state/prefs_codec.h"

namespace {

// The stored value reads the other way round from the name: true means the acceptance is still
// pending, false that it was given.
constexpr const char* kPrivacyKey = "isPrivacyPolicy";
// A path below this object, so the music source survives scene loads together with it.
constexpr const char* kMenuMusicPath = "SoundController/BG";

}  // namespace

void velmora_engine::describe(qv::TypeBuilder<velmora_engine>& t) {
    t.op("accept_privacy", &velmora_engine::accept_privacy)
        .op("exit_yes", &velmora_engine::exit_yes)
        .op("exit_no", &velmora_engine::exit_no)
        .op("openrateUs_prompt", &velmora_engine::openrateUs_prompt)
        .op("rateUsStarsTap", &velmora_engine::rateUsStarsTap)
        .op("rate_Yes_btn", &velmora_engine::rate_Yes_btn)
        .op("rate_No_btn", &velmora_engine::rate_No_btn)
        .op("feedBack_close", &velmora_engine::feedBack_close)
        .op("loggedIn", &velmora_engine::loggedIn)
        .op("gameRequest", &velmora_engine::gameRequest)
        .op("hide_splash_coroutine", &velmora_engine::hide_splash_coroutine)
        .op("prompt_cp", &velmora_engine::prompt_cp)
        .op("SwipeTexture", &velmora_engine::SwipeTexture);
    t.field("privacy_policy_prompt", &velmora_engine::privacy_policy_prompt)
        .field("Panel_exitPrompt", &velmora_engine::Panel_exitPrompt)
        .field("Panel_rate_us", &velmora_engine::Panel_rate_us)
        .field("rate_us_Feedback_prompt", &velmora_engine::rate_us_Feedback_prompt)
        .field("starGiven", &velmora_engine::starGiven)
        .field("size", &velmora_engine::size)
        .field("temp", &velmora_engine::temp);
}

// Resets the statics only; starGiven, size and temp belong to the object and keep their values.
void velmora_engine::ResetStatics() {
    is_show_prompt = is_active_menu = fb_login = false;
    invited_friends = 0;
}

void hide_launch_splash(qv::World& world) {
    qv::phone_bridge(world).call_static_object(velmora_engine::kActivityClass, "ctx", "hideSplashView");
}

// ---------------------------------------------------------------- start-up

void velmora_engine::awake() {
    // Without this, loading "home" from start() would take the object away, and with it the music
    // child and the per-frame work.
    game_object().set_survives_scene_loads(true);
}

void velmora_engine::start() {
    qv::Prefs& prefs = world().service<qv::Prefs>();
    // A missing key means a first run and is stored as pending before it is read. From then on
    // only accept_privacy() clears it here, so a player who leaves without accepting is asked
    // again at the next start.
    if (!prefs.has_key(kPrivacyKey)) PrefsCodec::StoreBool(prefs, kPrivacyKey, true);
    const bool pending = PrefsCodec::LoadBool(prefs, kPrivacyKey);
    if (qv::GameObject* prompt = privacy_policy_prompt.get()) prompt->set_active(pending);
    // The splash has to go for the prompt to be seen. On the other path that is left to the home
    // screen, which makes the same request.
    if (pending)
        start_routine("hide_splash_coroutine");
    else
        world().load_scene("home");
}

qv::Routine velmora_engine::hide_splash_coroutine() {
    co_await qv::wait_seconds(1.5);
    hide_launch_splash(world());
}

void velmora_engine::accept_privacy() {
    // Stored before the scene load, so the answer is already recorded when "home" starts.
    PrefsCodec::StoreBool(world().service<qv::Prefs>(), kPrivacyKey, false);
    if (qv::GameObject* prompt = privacy_policy_prompt.get()) prompt->set_active(false);
    world().load_scene("home");
}

// ---------------------------------------------------------------- every frame

void velmora_engine::update() {
    keep_landscape();
    apply_music();
}

void velmora_engine::keep_landscape() {
    // Only the two landscape orientations are followed: turning the device upright, or laying it
    // flat, leaves the screen as it was.
    const qv::Orientation device = world().service<qv::Input>().orientation();
    if (device == qv::Orientation::LandscapeRight || device == qv::Orientation::LandscapeLeft)
        qv::screen_orientation(world()).set(device);
}

// The scene name decides which source is driven. "home" and "engine" unmute the menu music and set
// its volume; "mode1" mutes it and sets the volume of the source on "Camera1" instead. In other
// scenes both are left as they are. A missing object or source is skipped.
void velmora_engine::apply_music() {
    const std::string& scene = world().scenes().current();
    // Before the first game-state load has stored it, the volume is the game's default, full.
    const float volume = world().service<qv::Prefs>().get_float("musicVolume", 1.0f);
    qv::GameObject* bg = game_object().find_child(kMenuMusicPath);
    auto* menu_music = bg ? bg->get_component<qv::AudioSource>() : nullptr;
    if (scene == "home" || scene == "engine") {
        if (menu_music) {
            menu_music->mute = false;
            menu_music->volume = volume;
        }
    } else if (scene == "mode1") {
        if (menu_music) menu_music->mute = true;
        qv::GameObject* camera = world().find("Camera1");
        if (auto* level_music = camera ? camera->get_component<qv::AudioSource>() : nullptr)
            level_music->volume = volume;
    }
}

void velmora_engine::on_gui() {
    // While the prompt is wanted, the rate-us panels are left alone, so one opened from it stays
    // open. The early return keeps the loop below from closing them.
    if (is_show_prompt) {
        if (qv::GameObject* p = Panel_exitPrompt.get()) p->set_active(true);
        return;
    }
    // The rate-us panels open from the exit prompt and close with it.
    for (qv::Ref<qv::GameObject>* panel : {&Panel_exitPrompt, &Panel_rate_us, &rate_us_Feedback_prompt})
        if (qv::GameObject* p = panel->get()) p->set_active(false);
}

// ---------------------------------------------------------------- the exit prompt

void velmora_engine::exit_yes() {
    is_show_prompt = false;
    is_active_menu = true;
    // Hidden here directly, without waiting for the next on_gui() pass, as the application is
    // about to quit.
    if (qv::GameObject* p = Panel_exitPrompt.get()) p->set_active(false);
    qv::system_services(world()).quit();
}

// Sets flags only: the next on_gui() pass hides the panels, and the home screen reacts to
// is_active_menu.
void velmora_engine::exit_no() {
    is_show_prompt = false;
    is_active_menu = true;
}

// ---------------------------------------------------------------- the rate-us panels

RateUs velmora_engine::rate_us() {
    // Built anew for each tap from this object's panels and star count, so no RateUs is kept
    // between taps.
    return RateUs(world(), Panel_rate_us, rate_us_Feedback_prompt, starGiven);
}

void velmora_engine::openrateUs_prompt() {
    rate_us().openrateUs_prompt();
}

void velmora_engine::rateUsStarsTap() {
    // The handler takes no argument, so the star that was tapped is read from pressed_button at
    // the moment of the call.
    rate_us().rateUsStarsTap(qv::ui::pressed_button.get());
}

void velmora_engine::rate_Yes_btn() {
    rate_us().rate_Yes_btn(qv::ui::pressed_button.get());
}

void velmora_engine::rate_No_btn() {
    rate_us().rate_No_btn();
}

void velmora_engine::feedBack_close() {
    rate_us().feedBack_close();
}

// ---------------------------------------------------------------- the phone layer's messages

void velmora_engine::loggedIn(std::string_view) {
    // Within this class only ResetStatics() clears it again.
    fb_login = true;
}

void velmora_engine::gameRequest(std::string_view msg) {
    if (msg.empty()) {
        invited_friends = 0;
        return;
    }
    int32_t count = 0;
    const auto [end, ec] = std::from_chars(msg.data(), msg.data() + msg.size(), count);
    // The whole text must be one number. "12" gives 12; "12a" stops before its end, "-3" is
    // negative and "99999999999" does not fit in 32 bits, so these three are refused. Parsing into
    // a local keeps a refused value out of invited_friends.
    if (ec != std::errc() || end != msg.data() + msg.size() || count < 0) {
        qv::log::warn("gameRequest: \"{}\" is not a number of friends; still {}", msg, invited_friends);
        return;
    }
    invited_friends = count;
}

// ---------------------------------------------------------------- the cross-promotion screen

void velmora_engine::SwipeTexture() {
    if (!is_show_prompt) return;
    // Counting from 0, steps 0 to 29 show download_games and 30 to 51 show more_games. At 51 the
    // counter goes to 0 and is raised to 1 below, so later rounds last 51 steps: 29 of the first
    // picture and 22 of the second.
    if (temp < 30) {
        games = download_games;
    } else {
        games = more_games;
        if (temp > 50) temp = 0;
    }
    ++temp;
}

void velmora_engine::prompt_cp() {
    qv::ImmediateGui* gui = world().find_service<qv::ImmediateGui>();
    if (!gui) return;
    const qv::Input& input = world().service<qv::Input>();
    // Positions are given on the 800 × 480 reference screen. At 1600 × 720, sx is 2 and sy is 1.5,
    // so the back button at (640, 260) lands at (1280, 390).
    const float sx = static_cast<float>(input.screen_width()) / 800.0f;
    const float sy = static_cast<float>(input.screen_height()) / 480.0f;
    // Buttons keep their picture's shape: both sides grow by `size` percent and scale with the width.
    const auto button = [&](const GuiTexture& tex, float x, float y) {
        // The height is scaled by sx as well. With size 15 and sx 2, a 100 × 40 picture becomes
        // 230 × 92, still 2.5 to 1; sy would distort it on other screen shapes.
        const qv::GuiRect r{x * sx, y * sy, (tex.width + tex.width * size / 100) * sx,
                            (tex.height + tex.height * size / 100) * sx};
        gui->picture(r, tex.name);
        return gui->button(r);
    };

    const qv::GuiRect screen{0, 0, static_cast<float>(input.screen_width()),
                             static_cast<float>(input.screen_height())};
    // The backgrounds come first so that the text and buttons are drawn over them.
    gui->picture(screen, game_bg.name);
    gui->picture(screen, txt_bg.name);
    gui->picture({230 * sx, 20 * sy, txt_exit_text.width * sx, txt_exit_text.height * sy},
                 txt_exit_text.name);
    if (button(txt_exit, 5, 255)) qv::system_services(world()).quit();
    if (button(txt_rateus, 300, 260)) menu_ui::open_store_page(world(), "store_pages.game");
    if (button(txt_back, 640, 260)) {
        is_show_prompt = false;
        is_active_menu = true;
    }
    // Either picture opens the same store page; SwipeTexture() changes only what is shown.
    if (button(games, 290, 360)) menu_ui::open_store_page(world(), "store_pages.developer");
}
