// The panels the home screen opens over the home panel and the level page: the store, help, the
// settings prompt, the privacy policy and the exit panel behind the exit prompt. All start hidden.
#include "menus/menu_clip.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/physics/colliders.h"
#include "platform/ui/label.h"
#include "platform/ui/slider.h"
#include "platform/ui/sprite.h"
#include "scenes/home_layout.h"
#include "scenes/menu_build.h"
#include "scenes/store_panel.h"
#include "scenes/ui_build.h"
#include "state/texts.h"

namespace quorvik::home_layout {
namespace {

using qv::GameObject;
using qv::Vec2;
using qv::World;
using namespace ui_build;

constexpr int d = kPanelDepth;

// What this build is played with: the mouse, a touch screen, the keys and a game controller. In the
// game's table of texts, with the gameplay scene's words.
const std::string kHelpText = texts::str(texts::Text::HelpText);

void title(World& w, GameObject& card, const char* text, float y) {
    label(node(w, card, "title", {0, y}), text, 40, {600, 56}, d + 2);
}

// The store the home panel opens, over the night city (the home panel and the level page are
// hidden meanwhile). Its close button goes back to the home panel the way help's does: by a reload.
void store(World& w, GameObject& root, GameObject& target) {
    GameObject& p = build_store_panel(w, root, {d + 1, &target, "help_back_btn"});
    menu_build::backdrop(w, p, d);
    p.set_active(false);
}

void help(World& w, GameObject& root, GameObject& target) {
    GameObject& p = node(w, root, "help_panel", {0, 0}, false);
    menu_build::backdrop(w, p, d);
    GameObject& card = menu_build::dialog(w, p, {980, 600}, d);
    title(w, card, "HOW TO PLAY", 245);
    auto& text = label(node(w, card, "text", {0, -10}), kHelpText, 26, {880, 420}, d + 2);
    text.alignment = qv::TextAlignment::Left;
    ui_build::button(w, card, "back_btn", {-440, 245}, {72, 72}, "back_btn", target, "help_back_btn", d + 2);
}

void settings(World& w, GameObject& root, GameObject& target) {
    GameObject& p = node(w, root, "settingPrompt", {0, 0}, false);
    menu_build::backdrop(w, p, d);
    animator(p, "panel_pop");
    GameObject& card = menu_build::dialog(w, p, {620, 460}, d);
    card.add_component<MenuClip>().clip = "panel_pop";  // the card pops; the screen behind stays put
    title(w, card, "SETTINGS", 180);
    ui_build::button(w, card, "cross_btn", {275, 195}, {64, 64}, "cross_btn", target, "setting_cross_btn",
                     d + 2);

    label(node(w, card, "music_lbl", {-200, 85}), "MUSIC", 26, {150, 36}, d + 2);
    GameObject& music = node(w, card, "music_slider", {60, 85});
    auto& slider = music.add_component<qv::Slider>();
    slider.size = {300, 30};
    slider.depth = d + 2;
    slider.onChange = {&target, "music_slider_btn"};
    music.add_component<qv::BoxCollider>().size = qv::Vec3(300, 30, 1);
    slider.foreground = &sprite(node(w, music, "fill", {0, 0}), "slider_fill", {300, 30}, d + 3);

    // Icons show their state by the sign of their x scale: 1 for muted (joystick), -1 for sound on (touch).
    label(node(w, card, "sound_lbl", {-200, -25}), "SOUND", 26, {150, 36}, d + 2);
    sprite(node(w, card, "sound_img", {-70, -25}), "sound_icon", {64, 64}, d + 2);
    ui_build::button(w, card, "mute_btn", {60, -25}, {110, 56}, "mute_btn", target, "mute_btn", d + 2);
    ui_build::button(w, card, "sound_btn", {190, -25}, {110, 56}, "sound_btn", target, "sound_btn", d + 2);
    label(node(w, card, "control_lbl", {-200, -135}), "CONTROLS", 26, {150, 36}, d + 2);
    sprite(node(w, card, "control_img", {-70, -135}), "control_icon", {64, 64}, d + 2);
    ui_build::button(w, card, "joystick_btn", {60, -135}, {110, 56}, "joystick_btn", target, "joystick_btn",
                     d + 2);
    ui_build::button(w, card, "touch_btn", {190, -135}, {110, 56}, "touch_btn", target, "touch_btn", d + 2);
}

void privacy(World& w, GameObject& root, GameObject& target) {
    GameObject& p = node(w, root, "privacy_panel", {0, 0}, false);
    menu_build::backdrop(w, p, d);
    GameObject& card = menu_build::dialog(w, p, {720, 460}, d);
    title(w, card, "PRIVACY POLICY", 175);
    label(node(w, card, "text", {0, 0}), menu_build::kPrivacyText, 26, {620, 260}, d + 2);
    ui_build::button(w, card, "close_btn", {320, 190}, {64, 64}, "cross_btn", target, "privacy_close", d + 2);
}

void exit_backdrop(World& w, GameObject& root) {
    // Behind the start-up scene's exit prompt: the level page beneath stays out of reach.
    GameObject& p = node(w, root, "exit_panel", {0, 0}, false);
    menu_build::blocker(w, p, "click_shield", d);
    sprite(node(w, p, "dim", {0, 0}), "black", {5120, 1440}, d).color = {0, 0, 0, 0.6f};
}

}  // namespace

void build_home_panels(World& w, GameObject& root, GameObject& target) {
    store(w, root, target);
    help(w, root, target);
    settings(w, root, target);
    privacy(w, root, target);
    exit_backdrop(w, root);
}

}  // namespace quorvik::home_layout
