// The gameplay scene, laid out on the 1280x720 canvas (origin at the centre, +y up). The head-up
// display keeps the top edge and the left side; the pause button sits top right; outcome, pause,
// store and settings panels open in the middle over a dimming backdrop; tutorial cards run along
// the bottom so the level stays in view. Everything starts active: the level controller finds its
// objects by name when it starts and hides what should not show.
//
// Interface boxes (on the UI layer) belong to the widget kit's hit test alone: the physics world
// leaves them out, so they may overlap the level's volume freely.
#include "scenes/mode1_scene.h"

#include "hazards/camera_movement.h"
#include "hazards/fade_plane.h"
#include "level/capture_moment.h"
#include "level/level_controller.h"
#include "level/level_framing.h"
#include "menus/sound_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/physics/colliders.h"
#include "platform/render/camera.h"
#include "platform/render/renderers.h"
#include "platform/ui/anchor.h"
#include "platform/ui/animator.h"
#include "platform/ui/button_message.h"
#include "platform/ui/input_field.h"
#include "platform/ui/label.h"
#include "platform/ui/slider.h"
#include "platform/ui/sprite.h"
#include "platform/ui/ui_focus.h"
#include "platform/ui/ui_root.h"
#include "scenes/store_panel.h"
#include "scenes/ui_build.h"
#include "state/game_play_script.h"
#include "state/sound_clips.h"
#include "state/texts.h"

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
// What covers the whole screen (the dimming, the intro's black) is this large: the canvas grows
// with the window's shape, up to 6:1 either way.
constexpr Vec2 kCoverSize{7680, 7680};

using namespace ui_build;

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

void title(World& w, GameObject& parent, texts::Text text, Vec2 at, int depth) {
    label(node(w, parent, "title", at), texts::str(text), 40, {480, 56}, depth + 1);
}

// Marks `go` as the button the keyboard's highlight lands on first in its panel.
GameObject& focus_first(GameObject& go) {
    go.add_component<qv::DefaultFocus>();
    return go;
}

// Keeps `go` at its distance from an edge or corner of the window (x: -1 left, 1 right; y: -1
// bottom, 1 top; 0 the middle).
GameObject& anchor(GameObject& go, Vec2 side) {
    go.add_component<qv::Anchor>().side = side;
    return go;
}

// A small word naming an icon or a number, in the display's light ink.
qv::Label& caption(GameObject& go, texts::Text text, Vec2 size, int depth) {
    auto& l = label(go, texts::str(text), 15, size, depth);
    l.color = {0.78f, 0.82f, 0.90f, 1};
    return l;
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
    // After the follow step: the level is drawn in the part of the screen the display leaves clear.
    auto& framing = camera.add_component<LevelFraming>();
    framing.bands = {mode1_layout::kLeftColumn, mode1_layout::kRightColumn, mode1_layout::kTopBand,
                     mode1_layout::kBottomMargin};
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
    auto& dim = sprite(backdrop, "black", kCoverSize, kBackdropDepth);
    dim.color = {0, 0, 0, 0.6f};
    // While it dims the level behind a panel, the display under it (the pause button, the power
    // tray) takes no clicks.
    backdrop.add_component<qv::BoxCollider>().size = qv::Vec3(kCoverSize, 1);
    const Vec2 top_right{1, 1};
    anchor(button(w, root, "pause_btn", {590, 316}, {72, 72}, "pause_btn", root, "pause_btn", 25), top_right);
    label(anchor(node(w, root, "counter", {590, 252}), top_right), "0", 22, {90, 28}, 25);
    caption(anchor(node(w, root, "counter_caption", {590, 232}), top_right), texts::Text::Elapsed, {100, 20},
            25);
    GameObject& key = anchor(node(w, root, "isKeyCollected_img", {110, 322}), {0, 1});
    sprite(key, "key_empty", {44, 44}, 25);
    animator(key, "key_collected");
    caption(anchor(node(w, root, "key_caption", {110, 288}), {0, 1}), texts::Text::KeyCaption, {80, 20}, 25);

    // The coin balance, over the panels that show it: in the top band right of the countdown, clear
    // of the countdown and of the pause button.
    GameObject& cash = anchor(node(w, root, "total_money_bg", {380, 316}), top_right);
    sprite(cash, "coin_box", {260, 60}, kPanelDepth + 5);
    sprite(node(w, cash, "coin", {-100, 0}), "coin_icon", {40, 40}, kPanelDepth + 6);
    GameObject& coins = node(w, cash, "total_money", {15, 0});
    label(coins, "0", 32, {200, 48}, kPanelDepth + 6);
    lc.coin_lbl = &coins;
    // The reward video left of the balance, named; the reward prompt points its click at itself.
    GameObject& video = button(w, cash, "adcoBtn", {-190, 0}, {96, 60}, "video_btn", root,
                               "onVideoAddCalling", kPanelDepth + 6);
    caption(node(w, video, "lbl", {0, -42}), texts::Text::WatchVideo, {130, 20}, kPanelDepth + 6);
    lc.adcoBtn = &video;
}

// ---------------------------------------------------------------- outcome panels

void build_completion(World& w, GameObject& root, level_controller& lc) {
    const int d = kPanelDepth;
    GameObject& p = panel(w, root, "Panel_levelComplete", {0, -10}, {640, 460}, d);
    lc.levelCompleteAnim = &animator(p, "panel_pop");
    title(w, p, texts::Text::LevelComplete, {0, 190}, d);
    const std::pair<const char*, Vec2> stars[] = {
        {"star1", {-130, 110}}, {"star2", {0, 130}}, {"star3", {130, 110}}};
    for (auto [name, at] : stars) {
        GameObject& slot = node(w, p, name, at);
        sprite(slot, "star_empty", {100, 100}, d + 1);
        sprite(node(w, slot, "star", {0, 0}), "star_full", {100, 100}, d + 2);
    }
    label(node(w, p, "level_score_lbl", {0, 35}), texts::str(texts::Text::Score), 28, {240, 40}, d + 1);
    label(node(w, p, "level_score", {0, -15}), "0", 48, {240, 60}, d + 1);

    GameObject& btns = node(w, p, "btns", {0, -150});
    lc.home_btnAnim =
        &animator(button(w, btns, "home_btn", {-150, 0}, {110, 110}, "home_btn", root, "home_btn", d + 2),
                  "button_pop");
    lc.reload_btnAnim =
        &animator(button(w, btns, "reload_btn", {0, 0}, {110, 110}, "reload_btn", root, "reload_btn", d + 2),
                  "button_pop");
    lc.nxt_btnAnim = &animator(
        focus_first(button(w, btns, "nxt_btn", {150, 0}, {110, 110}, "nxt_btn", root, "next_btn", d + 2)),
        "button_pop");
}

void build_failure(World& w, GameObject& root, level_controller& lc) {
    const int d = kPanelDepth;
    GameObject& p = panel(w, root, "Panel_failPrompt", {0, -10}, {560, 420}, d);
    lc.levelFailAnim = &animator(p, "panel_pop");
    sprite(node(w, p, "Heart", {0, 100}), "heart", {120, 120}, d + 1);
    GameObject& title = node(w, p, "level_failed_lbl", {0, 5});
    label(title, texts::str(texts::Text::LevelFailed), 40, {420, 56}, d + 1);
    // Why it failed, in one line under the title and shown with it; the level controller writes it
    // when the attempt fails.
    auto& cause = label(node(w, title, "fail_cause_lbl", {0, -44}), "", 26, {500, 36}, d + 1);
    cause.color = {1.0f, 0.78f, 0.35f, 1};
    button(w, p, "home_btn", {-90, -135}, {100, 100}, "home_btn", root, "home_btn", d + 2);
    focus_first(button(w, p, "reload_btn", {90, -135}, {100, 100}, "reload_btn", root, "reload_btn", d + 2));
}

// ---------------------------------------------------------------- pause, store, settings

void build_pause(World& w, GameObject& root, level_controller& lc) {
    const int d = kPanelDepth;
    GameObject& p = panel(w, root, "Panel_pausePrompt", {0, 0}, {520, 440}, d);
    lc.pausePromptAnim = &animator(p, "panel_pop");
    title(w, p, texts::Text::Paused, {0, 165}, d);
    focus_first(button(w, p, "resume_btn", {0, 75}, {240, 76}, "resume_btn", root, "resume_btn", d + 1));
    button(w, p, "reload_btn", {-130, -40}, {96, 96}, "reload_btn", root, "reload_btn", d + 1);
    button(w, p, "home_btn", {130, -40}, {96, 96}, "home_btn", root, "home_btn", d + 1);
    button(w, p, "store_btn", {-130, -150}, {96, 96}, "store_btn", root, "store_btn", d + 1);
    button(w, p, "screenshot_btn", {0, -150}, {96, 96}, "screenshot_btn", root, "screenshot_share_btn", d + 1);
    button(w, p, "setting_btn", {130, -150}, {96, 96}, "setting_btn", root, "setting_btn", d + 1);
}

// The same store as the home screen's, over the pause panel; the level controller opens and closes it.
void build_store(World& w, GameObject& root) {
    build_store_panel(w, root, {kSubPanelDepth, &root, "store_back_btn"});
}

void build_settings(World& w, GameObject& root, level_controller& lc) {
    const int d = kSubPanelDepth;
    GameObject& p = blocking_panel(w, root, "settingPrompt", {0, 0}, {600, 440}, d);
    lc.setting_anim = &animator(p, "panel_pop");
    title(w, p, texts::Text::Settings, {0, 170}, d);
    button(w, p, "cross_btn", {265, 185}, {64, 64}, "cross_btn", root, "setting_cross_btn", d + 1);

    label(node(w, p, "music_lbl", {-200, 75}), texts::str(texts::Text::Music), 24, {160, 36}, d + 1);
    GameObject& music = node(w, p, "music_slider", {90, 75});
    auto& slider = music.add_component<qv::Slider>();
    slider.size = {300, 30};
    slider.depth = d + 1;
    slider.onChange = {&root, "music_slider_btn"};
    music.add_component<qv::BoxCollider>().size = qv::Vec3(300, 30, 1);
    slider.foreground = &sprite(node(w, music, "fill", {0, 0}), "slider_fill", {300, 30}, d + 2);

    // Each icon is a switch between its row's two buttons and shows its state by the sign of its x
    // scale: 1 (knob by the left button: muted, joystick), -1 (by the right one: sound, touch).
    label(node(w, p, "sound_lbl", {-200, -40}), texts::str(texts::Text::Sound), 24, {160, 36}, d + 1);
    button(w, p, "mute_btn", {-30, -40}, {110, 56}, "mute_btn", root, "mute_btn", d + 1);
    sprite(node(w, p, "sound_img", {90, -40}), "state_switch", {96, 48}, d + 1);
    button(w, p, "sound_btn", {210, -40}, {110, 56}, "sound_btn", root, "sound_btn", d + 1);
    label(node(w, p, "control_lbl", {-200, -140}), texts::str(texts::Text::Controls), 24, {160, 36}, d + 1);
    button(w, p, "joystick_btn_setting", {-30, -140}, {110, 56}, "joystick_btn", root, "joystick_btn_setting",
           d + 1);
    sprite(node(w, p, "control_img", {90, -140}), "state_switch", {96, 48}, d + 1);
    button(w, p, "touch_btn_setting", {210, -140}, {110, 56}, "touch_btn", root, "touch_btn_setting", d + 1);
}

void build_control_choice(World& w, GameObject& root) {
    const int d = kCardDepth;
    GameObject& p = blocking_panel(w, root, "Panel_selectControl", {0, 0}, {600, 400}, d);
    label(node(w, p, "title", {0, 152}), texts::str(texts::Text::ChooseControls), 34, {560, 50}, d + 1);
    button(w, p, "joystick_btn", {-130, 50}, {170, 110}, "joystick_btn", root, "joystick_btn", d + 1);
    label(node(w, p, "joystick_lbl", {-130, -25}), texts::str(texts::Text::Joystick), 22, {200, 32}, d + 1);
    button(w, p, "touch_btn", {130, 50}, {170, 110}, "touch_btn", root, "touch_btn", d + 1);
    label(node(w, p, "touch_lbl", {130, -25}), texts::str(texts::Text::Touch), 22, {200, 32}, d + 1);
    GameObject& chk =
        button(w, p, "chkBtn", {-200, -120}, {48, 48}, "check_box", root, "Chk_btn_function", d + 1);
    sprite(node(w, chk, "Checkmark", {0, 0}), "check_mark", {40, 40}, d + 2);
    label(node(w, p, "chk_lbl", {-40, -120}), texts::str(texts::Text::DontAskAgain), 24, {240, 36}, d + 1);
    focus_first(button(w, p, "ok_btn", {180, -120}, {120, 64}, "ok_btn", root, "ok_btn", d + 1));
}

// ---------------------------------------------------------------- the share prompt

// A saved screenshot with the level's message and a line the player may type. Opened over the
// pause panel by its picture button; hidden until then.
void build_share_prompt(World& w, GameObject& root, level_controller& lc) {
    const int d = kSubPanelDepth + 10;
    GameObject& p = blocking_panel(w, root, "FacebookShare_Prompt", {0, 0}, {800, 640}, d);
    title(w, p, texts::Text::AskFriends, {0, 272}, d);
    button(w, p, "cross_btn", {365, 285}, {64, 64}, "cross_btn", root, "cross_fbPrompt", d + 1);
    sprite(node(w, p, "frame", {0, 85}), "share_frame", {508, 292}, d + 1);
    sprite(node(w, p, "Share_Image", {0, 85}), "", {496, 279}, d + 2);
    label(node(w, p, "text", {0, -90}), "", 22, {760, 40}, d + 1);

    GameObject& field = node(w, p, "InputField", {-80, -165});
    sprite(field, "input_field", {560, 60}, d + 1);
    field.add_component<qv::BoxCollider>().size = qv::Vec3(560, 60, 1);
    field.add_component<qv::InputField>();
    auto& typed =
        label(node(w, field, "Label", {0, 0}), texts::str(texts::Text::EnterText), 24, {520, 40}, d + 2);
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
    texts::Text text;
    const char* handler;  // null: the card waits for something to happen in the level
};

constexpr Card kCards[] = {
    {"tut_welcome", texts::Text::TutWelcome, "tut_welcom_btn"},
    {"tut_description", texts::Text::TutDescription, "tut_description_btn"},
    {"tut_touch", texts::Text::TutTouch, "tut_movement_btn"},
    {"tut_vision", texts::Text::TutVision, "tut_vision_btn"},
    {"tut_collectMoney", texts::Text::TutCollectMoney, "tut_money_btn"},
    {"tut_collectKey", texts::Text::TutCollectKey, "tut_key_btn"},
    {"tut_level2_vision", texts::Text::TutLevel2Vision, nullptr},
    {"tut_level2_vision_time", texts::Text::TutLevel2VisionTime, "cameraPowerTime_btn"},
    {"tut_level2_laser", texts::Text::TutLevel2Laser, "camera_laser_tut_btn"},
    {"tut_level2_laser_time", texts::Text::TutLevel2LaserTime, "laser_time_prompt"},
    {"tut_level3_noiseDect", texts::Text::TutLevel3NoiseDetector, nullptr},
    {"tut_level3_noise_time", texts::Text::TutLevel3NoiseTime, "noise_time_prompt"},
    {"tut_level3_both", texts::Text::TutLevel3Both, nullptr},
    {"tut_level3_both_time", texts::Text::TutLevel3BothTime, "both_power_time_btn"},
    {"tut_level3_freeze", texts::Text::TutLevel3Freeze, nullptr},
    {"tut_level3_freeze_time", texts::Text::TutLevel3FreezeTime, "freeze_power_time_btn"},
    {"tut_level3_time", texts::Text::TutLevel3Time, "time_power_btn"},
    {"tut_mode3_computer_tut", texts::Text::TutMode3Computer, "computer_tutorial_btn"},
};

void build_tutorial(World& w, GameObject& root) {
    const int d = kCardDepth;
    GameObject& tutorial = node(w, root, "Panel_tutorial", {0, 0});
    // Right of the power tray and low enough to leave the thief in view where the lesson levels
    // start it (their bottom-left corner).
    for (const Card& c : kCards) {
        GameObject& card = panel(w, tutorial, c.name, {40, -262}, {760, 150}, d);
        if (c.handler) {
            label(node(w, card, "lbl", {-75, 0}), texts::str(c.text), 26, {570, 120}, d + 1);
            focus_first(button(w, card, "ok_btn", {300, 0}, {120, 64}, "ok_btn", root, c.handler, d + 1));
        } else {
            label(node(w, card, "lbl", {0, 0}), texts::str(c.text), 26, {700, 120}, d + 1);
        }
        card.set_active(false);
    }
}

// ---------------------------------------------------------------- the interface root

void build_ui_root(World& w) {
    GameObject& root = w.create("UI Root");
    // The display is played by pointer while the keys steer: the keyboard's highlight is for the
    // panels over it.
    root.add_component<qv::UiRoot>().focusFromDepth = kBackdropDepth;
    root.set_layer(qv::kUiLayer);
    auto& lc = root.add_component<level_controller>();
    // The moment between a failure and its panel, showing what failed it.
    root.add_component<CaptureMoment>();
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
    sprite(cover, "black", kCoverSize, kCoverDepth).color = {0, 0, 0, 1};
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
