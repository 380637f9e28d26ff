// The gameplay scene, laid out on the 1280x720 canvas (origin at the centre, +y up). The head-up
// display keeps the top edge and the left side; the pause button sits top right; outcome, pause,
// store and settings panels open in the middle over a dimming backdrop; tutorial cards run along
// the bottom so the level stays in view. Everything starts active: the level controller finds its
// objects by name when it starts and hides what should not show.
//
// Interface boxes (on the UI layer) belong to the widget kit's hit test alone: the physics world
// leaves them out, so they may overlap the level's volume freely.
#include "scenes/mode1_scene.h"
#include "scenes/ui_build.h"

#include "hazards/camera_movement.h"
#include "hazards/fade_plane.h"
#include "level/level_controller.h"
#include "menus/sound_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/physics/colliders.h"
#include "platform/render/camera.h"
#include "platform/render/renderers.h"
#include "platform/ui/animator.h"
#include "platform/ui/button_message.h"
#include "platform/ui/input_field.h"
#include "platform/ui/label.h"
#include "platform/ui/slider.h"
#include "platform/ui/sprite.h"
#include "platform/ui/ui_root.h"
#include "state/game_play_script.h"
#include "state/sound_clips.h"

#if __has_include("scenes/mode1_hud.h")
#include "scenes/mode1_hud.h"
#define QV_MODE1_HAS_HUD 1
#endif

#include <string>

namespace quorvik {
namespace {

using qv::GameObject;
using qv::Vec2;
using qv::World;

// Draw order: the display (20) < the backdrop < panels < sub-panels and cards < the intro cover.
constexpr int kBackdropDepth = 30;
constexpr int kPanelDepth = 40;
constexpr int kCardDepth = 50;
constexpr int kSubPanelDepth = 60;
constexpr int kCoverDepth = 100;

using namespace ui_build;

// A picture that takes clicks over its whole size and sends `handler` to the level controller.
GameObject& button(World& w, GameObject& parent, const std::string& name, Vec2 at, Vec2 size,
                   const std::string& picture, GameObject& target, const std::string& handler, int depth) {
    GameObject& go = node(w, parent, name, at);
    sprite(go, picture, size, depth);
    clickable(go, target, handler, size);
    return go;
}

GameObject& panel(World& w, GameObject& parent, const std::string& name, Vec2 at, Vec2 size, int depth) {
    GameObject& go = node(w, parent, name, at);
    sprite(go, "panel", size, depth);
    return go;
}

// A panel that takes the clicks over its whole size, so that nothing drawn under it (the pause
// panel's buttons under a sub-panel, the display under the backdrop) can be pressed through it.
GameObject& blocking_panel(World& w, GameObject& parent, const std::string& name, Vec2 at, Vec2 size, int depth) {
    GameObject& go = panel(w, parent, name, at, size, depth);
    go.add_component<qv::BoxCollider>().size = qv::Vec3(size.x, size.y, 1);
    return go;
}

void title(World& w, GameObject& parent, const std::string& text, Vec2 at, int depth) {
    label(node(w, parent, "title", at), text, 40, {480, 56}, depth + 1);
}

// ---------------------------------------------------------------- the 3D side

// Fades every level in from white, and turns red over the view when a capture reloads the scene.
// It rides under the camera, so it covers the view wherever a following camera has gone; at height
// 3 it is above everything a level holds, and 40 x 30 units are more than the view takes in there.
void build_fade_plane(World& w, GameObject& camera) {
    GameObject& plane = w.create("fadePlane", &camera.transform());
    plane.set_tag("fadePlane");
    plane.transform().set_position({0, 3, 0});
    plane.transform().set_rotation(qv::Quat(1, 0, 0, 0));
    plane.transform().set_local_scale({4, 1, 3});
    auto& look = plane.add_component<qv::MeshRenderer>();
    look.mesh = "plane";
    look.sortingOrder = 100;
    plane.add_component<qv::MeshCollider>();
    plane.add_component<FadePlane>();
}

void build_camera(World& w) {
    GameObject& camera = w.create("Camera1");
    camera.set_tag("MainCamera");
    camera.transform().set_position({0, 12, 0});
    camera.transform().set_euler_angles({90, 0, 0});
    camera.add_component<qv::Camera>();
    // Off until a level that is larger than the view asks for it when it is placed.
    camera.add_component<cameraMovement>();
    auto& music = camera.add_component<qv::AudioSource>();
    music.clip = qv::ClipLibrary::find(clips::kLevelMusic);
    music.loop = true;
    music.playOnAwake = true;
    build_fade_plane(w, camera);
}

// Level 1-1's lesson pieces that the level controller looks up before a level is placed: the
// camera lesson's trigger and the marker by the key. The controller hides both in every other
// level. The trigger spans level 1-1's west corridor a little north of the thief's start, so the
// camera card comes before the money lesson's trigger (in the level) and the first bundle.
void build_tutorial_triggers(World& w) {
    GameObject& vision = w.create("collider_tut");
    vision.set_tag("tut_collider");
    vision.set_layer(qv::kIgnoreRaycastLayer);
    vision.transform().set_position({-6, 0.5f, -2.5f});
    auto& box = vision.add_component<qv::BoxCollider>();
    box.size = qv::Vec3(8, 1, 0.5f);
    box.isTrigger = true;

    GameObject& key_hint = w.create("collider_tut_key");
    key_hint.transform().set_position({7, 0.05f, 3});  // under level 1-1's key
    key_hint.add_component<qv::SpriteRenderer>().material().texture = "tut_key_marker";
}

// ---------------------------------------------------------------- always on screen

void build_overlay(World& w, GameObject& root, level_controller& lc) {
    GameObject& backdrop = node(w, root, "bg_black", {0, 0});
    auto& dim = sprite(backdrop, "black", {2560, 1440}, kBackdropDepth);
    dim.color = {0, 0, 0, 0.6f};
    // While it dims the level behind a panel, the display under it (the pause button, the power
    // tray) takes no clicks.
    backdrop.add_component<qv::BoxCollider>().size = qv::Vec3(2560, 1440, 1);
    button(w, root, "pause_btn", {590, 315}, {72, 72}, "pause_btn", root, "pause_btn", 25);
    label(node(w, root, "counter", {590, 262}), "0", 20, {80, 28}, 25);
    GameObject& key = node(w, root, "isKeyCollected_img", {120, 320});
    sprite(key, "key_empty", {48, 48}, 25);
    animator(key, "key_collected");

    // Between the countdown and the top edge of the panels that show it.
    GameObject& cash = node(w, root, "total_money_bg", {0, 258});
    sprite(cash, "coin_box", {260, 60}, kPanelDepth + 5);
    GameObject& coins = node(w, cash, "total_money", {15, 0});
    label(coins, "0", 32, {200, 48}, kPanelDepth + 6);
    lc.coin_lbl = &coins;
    // The reward video beside the balance; the reward prompt points its click at itself.
    lc.adcoBtn = &button(w, cash, "adcoBtn", {190, 0}, {96, 60}, "video_btn", root, "onVideoAddCalling",
                         kPanelDepth + 6);
}

// ---------------------------------------------------------------- outcome panels

void build_completion(World& w, GameObject& root, level_controller& lc) {
    const int d = kPanelDepth;
    GameObject& p = panel(w, root, "Panel_levelComplete", {0, -10}, {640, 460}, d);
    lc.levelCompleteAnim = &animator(p, "panel_pop");
    title(w, p, "LEVEL COMPLETE", {0, 190}, d);
    const std::pair<const char*, Vec2> stars[] = {
        {"star1", {-130, 110}}, {"star2", {0, 130}}, {"star3", {130, 110}}};
    for (auto [name, at] : stars) {
        GameObject& slot = node(w, p, name, at);
        sprite(slot, "star_empty", {100, 100}, d + 1);
        sprite(node(w, slot, "star", {0, 0}), "star_full", {100, 100}, d + 2);
    }
    label(node(w, p, "level_score_lbl", {0, 35}), "SCORE", 28, {240, 40}, d + 1);
    label(node(w, p, "level_score", {0, -15}), "0", 48, {240, 60}, d + 1);

    GameObject& btns = node(w, p, "btns", {0, -150});
    lc.home_btnAnim =
        &animator(button(w, btns, "home_btn", {-150, 0}, {110, 110}, "home_btn", root, "home_btn", d + 2),
                  "button_pop");
    lc.reload_btnAnim =
        &animator(button(w, btns, "reload_btn", {0, 0}, {110, 110}, "reload_btn", root, "reload_btn", d + 2),
                  "button_pop");
    lc.nxt_btnAnim = &animator(
        button(w, btns, "nxt_btn", {150, 0}, {110, 110}, "nxt_btn", root, "next_btn", d + 2), "button_pop");
}

void build_failure(World& w, GameObject& root, level_controller& lc) {
    const int d = kPanelDepth;
    GameObject& p = panel(w, root, "Panel_failPrompt", {0, -10}, {560, 420}, d);
    lc.levelFailAnim = &animator(p, "panel_pop");
    sprite(node(w, p, "Heart", {0, 75}), "heart", {140, 140}, d + 1);
    label(node(w, p, "level_failed_lbl", {0, -35}), "LEVEL FAILED", 40, {420, 56}, d + 1);
    button(w, p, "home_btn", {-90, -130}, {110, 110}, "home_btn", root, "home_btn", d + 2);
    button(w, p, "reload_btn", {90, -130}, {110, 110}, "reload_btn", root, "reload_btn", d + 2);
}

// ---------------------------------------------------------------- pause, store, settings

void build_pause(World& w, GameObject& root, level_controller& lc) {
    const int d = kPanelDepth;
    GameObject& p = panel(w, root, "Panel_pausePrompt", {0, 0}, {520, 440}, d);
    lc.pausePromptAnim = &animator(p, "panel_pop");
    title(w, p, "PAUSED", {0, 165}, d);
    button(w, p, "resume_btn", {0, 75}, {240, 76}, "resume_btn", root, "resume_btn", d + 1);
    button(w, p, "reload_btn", {-130, -40}, {96, 96}, "reload_btn", root, "reload_btn", d + 1);
    button(w, p, "home_btn", {130, -40}, {96, 96}, "home_btn", root, "home_btn", d + 1);
    button(w, p, "store_btn", {-130, -150}, {96, 96}, "store_btn", root, "store_btn", d + 1);
    button(w, p, "screenshot_btn", {0, -150}, {96, 96}, "screenshot_btn", root, "screenshot_share_btn", d + 1);
    button(w, p, "setting_btn", {130, -150}, {96, 96}, "setting_btn", root, "setting_btn", d + 1);
}

void build_store(World& w, GameObject& root) {
    const int d = kSubPanelDepth;
    GameObject& p = blocking_panel(w, root, "store_panel", {0, 0}, {900, 560}, d);
    title(w, p, "STORE", {0, 230}, d);
    button(w, p, "back_btn", {400, 230}, {72, 72}, "back_btn", root, "store_back_btn", d + 1);
}

void build_settings(World& w, GameObject& root, level_controller& lc) {
    const int d = kSubPanelDepth;
    GameObject& p = blocking_panel(w, root, "settingPrompt", {0, 0}, {600, 440}, d);
    lc.setting_anim = &animator(p, "panel_pop");
    title(w, p, "SETTINGS", {0, 170}, d);
    button(w, p, "cross_btn", {265, 185}, {64, 64}, "cross_btn", root, "setting_cross_btn", d + 1);

    label(node(w, p, "music_lbl", {-200, 75}), "MUSIC", 24, {160, 36}, d + 1);
    GameObject& music = node(w, p, "music_slider", {90, 75});
    auto& slider = music.add_component<qv::Slider>();
    slider.size = {300, 30};
    slider.depth = d + 1;
    slider.onChange = {&root, "music_slider_btn"};
    music.add_component<qv::BoxCollider>().size = qv::Vec3(300, 30, 1);
    slider.foreground = &sprite(node(w, music, "fill", {0, 0}), "slider_fill", {300, 30}, d + 2);

    // Each icon is a switch between its row's two buttons and shows its state by the sign of its x
    // scale: 1 (knob by the left button: muted, joystick), -1 (by the right one: sound, touch).
    label(node(w, p, "sound_lbl", {-200, -40}), "SOUND", 24, {160, 36}, d + 1);
    button(w, p, "mute_btn", {-30, -40}, {110, 56}, "mute_btn", root, "mute_btn", d + 1);
    sprite(node(w, p, "sound_img", {90, -40}), "state_switch", {96, 48}, d + 1);
    button(w, p, "sound_btn", {210, -40}, {110, 56}, "sound_btn", root, "sound_btn", d + 1);
    label(node(w, p, "control_lbl", {-200, -140}), "CONTROLS", 24, {160, 36}, d + 1);
    button(w, p, "joystick_btn_setting", {-30, -140}, {110, 56}, "joystick_btn", root, "joystick_btn_setting",
           d + 1);
    sprite(node(w, p, "control_img", {90, -140}), "state_switch", {96, 48}, d + 1);
    button(w, p, "touch_btn_setting", {210, -140}, {110, 56}, "touch_btn", root, "touch_btn_setting", d + 1);
}

void build_control_choice(World& w, GameObject& root) {
    const int d = kCardDepth;
    GameObject& p = blocking_panel(w, root, "Panel_selectControl", {0, 0}, {600, 400}, d);
    label(node(w, p, "title", {0, 152}), "CHOOSE YOUR CONTROLS", 34, {560, 50}, d + 1);
    button(w, p, "joystick_btn", {-130, 50}, {170, 110}, "joystick_btn", root, "joystick_btn", d + 1);
    label(node(w, p, "joystick_lbl", {-130, -25}), "JOYSTICK", 22, {200, 32}, d + 1);
    button(w, p, "touch_btn", {130, 50}, {170, 110}, "touch_btn", root, "touch_btn", d + 1);
    label(node(w, p, "touch_lbl", {130, -25}), "TOUCH", 22, {200, 32}, d + 1);
    GameObject& chk =
        button(w, p, "chkBtn", {-200, -120}, {48, 48}, "check_box", root, "Chk_btn_function", d + 1);
    sprite(node(w, chk, "Checkmark", {0, 0}), "check_mark", {40, 40}, d + 2);
    label(node(w, p, "chk_lbl", {-40, -120}), "Don't ask again", 24, {240, 36}, d + 1);
    button(w, p, "ok_btn", {180, -120}, {120, 64}, "ok_btn", root, "ok_btn", d + 1);
}

// ---------------------------------------------------------------- the share prompt

// A saved screenshot with the level's message and a line the player may type. Opened over the
// pause panel by its picture button; hidden until then.
void build_share_prompt(World& w, GameObject& root, level_controller& lc) {
    const int d = kSubPanelDepth + 10;
    GameObject& p = blocking_panel(w, root, "FacebookShare_Prompt", {0, 0}, {800, 640}, d);
    title(w, p, "ASK YOUR FRIENDS", {0, 272}, d);
    button(w, p, "cross_btn", {365, 285}, {64, 64}, "cross_btn", root, "cross_fbPrompt", d + 1);
    sprite(node(w, p, "frame", {0, 85}), "share_frame", {508, 292}, d + 1);
    sprite(node(w, p, "Share_Image", {0, 85}), "", {496, 279}, d + 2);
    label(node(w, p, "text", {0, -90}), "", 22, {760, 40}, d + 1);

    GameObject& field = node(w, p, "InputField", {-80, -165});
    sprite(field, "input_field", {560, 60}, d + 1);
    field.add_component<qv::BoxCollider>().size = qv::Vec3(560, 60, 1);
    field.add_component<qv::InputField>();
    auto& typed = label(node(w, field, "Label", {0, 0}), "Enter Text", 24, {520, 40}, d + 2);
    typed.alignment = qv::TextAlignment::Left;
    typed.color = {0.16f, 0.19f, 0.27f, 1};
    button(w, p, "post_btn", {290, -165}, {140, 60}, "post_btn", root, "Post_FB_Share", d + 1);
    button(w, p, "share_btn", {0, -255}, {220, 64}, "share_btn", root, "facebook_share_fn", d + 1);
    p.set_active(false);
    lc.FacebookShare_Prompt = &p;
}

// ---------------------------------------------------------------- tutorial cards

struct Card {
    const char* name;
    const char* text;
    const char* handler;  // null: the card waits for something to happen in the level
};

constexpr Card kCards[] = {
    {"tut_welcome", "Welcome, thief! Grab the money and the key, then make for the exit.", "tut_welcom_btn"},
    {"tut_description", "Beat the clock at the top: when it runs out, the job is off.",
     "tut_description_btn"},
    {"tut_touch", "Touch anywhere to walk there.", "tut_movement_btn"},
    {"tut_vision", "Cameras sweep the room. Keep out of their light!", "tut_vision_btn"},
    {"tut_collectMoney", "Walk over the money to pick it up.", "tut_money_btn"},
    {"tut_collectKey", "Now take the key: the exit opens only for a thief with a key.", "tut_key_btn"},
    {"tut_level2_vision", "Here is an invisibility power: tap it in the tray on the left to slip past the camera.", nullptr},
    {"tut_level2_vision_time", "The bar shows how long you stay invisible.", "cameraPowerTime_btn"},
    {"tut_level2_laser", "A shield lets you walk through a laser. Try it!", "camera_laser_tut_btn"},
    {"tut_level2_laser_time", "The shield lasts while its bar lasts.", "laser_time_prompt"},
    {"tut_level3_noiseDect", "Noise detectors hear you walk. Tap the noise power on the left to quiet them.", nullptr},
    {"tut_level3_noise_time", "While it lasts, the detectors stay deaf.", "noise_time_prompt"},
    {"tut_level3_both", "Glue stops the police in their tracks. Tap the glue power on the left!", nullptr},
    {"tut_level3_both_time", "Glued officers cannot catch you for a while.", "both_power_time_btn"},
    {"tut_level3_freeze", "Freeze stops every laser and machine at once. Tap the freeze power on the left.", nullptr},
    {"tut_level3_freeze_time", "Here is extra time too, for when the clock runs low.",
     "freeze_power_time_btn"},
    {"tut_level3_time", "Extra time adds ten seconds to the clock.", "time_power_btn"},
    {"tut_mode3_computer_tut", "Stand by a terminal to hack it and switch its lasers off.",
     "computer_tutorial_btn"},
};

void build_tutorial(World& w, GameObject& root) {
    const int d = kCardDepth;
    GameObject& tutorial = node(w, root, "Panel_tutorial", {0, 0});
    // Right of the power tray and low enough to leave the thief in view where the lesson levels
    // start it (their bottom-left corner).
    for (const Card& c : kCards) {
        GameObject& card = panel(w, tutorial, c.name, {40, -262}, {760, 150}, d);
        if (c.handler) {
            label(node(w, card, "lbl", {-75, 0}), c.text, 26, {570, 120}, d + 1);
            button(w, card, "ok_btn", {300, 0}, {120, 64}, "ok_btn", root, c.handler, d + 1);
        } else {
            label(node(w, card, "lbl", {0, 0}), c.text, 26, {700, 120}, d + 1);
        }
        card.set_active(false);
    }
}

// ---------------------------------------------------------------- the interface root

void build_ui_root(World& w) {
    GameObject& root = w.create("UI Root");
    root.add_component<qv::UiRoot>();
    root.set_layer(qv::kUiLayer);
    auto& lc = root.add_component<level_controller>();
    // The game state loads when a level is placed, not before.
    root.add_component<GamePlayScript>().set_enabled(false);

    build_overlay(w, root, lc);
#ifdef QV_MODE1_HAS_HUD
    build_mode1_hud(w, root);
    if (GameObject* tray = root.find_child("powers")) lc.powers_anim = tray->get_component<qv::Animator>();
#endif
    build_completion(w, root, lc);
    build_failure(w, root, lc);
    build_pause(w, root, lc);
    build_store(w, root);
    build_settings(w, root, lc);
    build_control_choice(w, root);
    build_share_prompt(w, root, lc);
    build_tutorial(w, root);

    // Last, so that it covers everything while a level is being placed.
    GameObject& cover = node(w, root, "startingBlackScreen", {0, 0});
    sprite(cover, "black", {2560, 1440}, kCoverDepth).color = {0, 0, 0, 1};
    animator(cover, "black_fade");
}

}  // namespace

void build_mode1_scene(World& world) {
    ensure_sound_controller(world);
    build_camera(world);
    build_tutorial_triggers(world);
    build_ui_root(world);
}

}  // namespace quorvik
