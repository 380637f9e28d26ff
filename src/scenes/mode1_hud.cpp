// Layout of the head-up display on the 1280x720 canvas (origin at the centre, +y up): the countdown
// at the top centre with the hack bar under it, the money at the top left, the power tray down the
// left edge with the bars of running powers beside it, and the keypad on the right.
#include "scenes/mode1_hud.h"
#include "scenes/ui_build.h"

#include <string>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/physics/colliders.h"
#include "platform/ui/animator.h"
#include "platform/ui/button_message.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite.h"
#include "powerups/hud_script.h"
#include "powerups/password_key.h"

namespace {

using qv::GameObject;
using qv::Vec2;
using qv::World;

// Draw order of the display: above the level's panels' backdrops, below the pop-up panels.
constexpr int kDepth = 20;

using namespace quorvik::ui_build;

qv::Sprite& sprite(GameObject& go, const std::string& picture, Vec2 size) { return quorvik::ui_build::sprite(go, picture, size, kDepth); }
using quorvik::ui_build::sprite;

qv::Label& label(GameObject& go, const std::string& text, int font, Vec2 size) {
    return quorvik::ui_build::label(go, text, font, size, kDepth + 2);
}
using quorvik::ui_build::label;

// A button: its picture takes the clicks over its whole size and sends `handler` to `target`.
void button(GameObject& go, GameObject& target, const std::string& handler, Vec2 size) {
    clickable(go, target, handler, size);
}

void build_timer(World& w, GameObject& root) {
    // The level controller writes the level's seconds here before the display starts counting.
    label(node(w, root, "TimerLabel", {20, 320}), "60", 40, {120, 56});
    GameObject& icon = node(w, root, "timer_icon", {-50, 320});
    sprite(icon, "timer_icon", {48, 48});
    icon.add_component<qv::Animator>().controller = "timer_blink";
}

void build_money(World& w, GameObject& root) {
    sprite(node(w, root, "dollar", {-600, 320}), "dollar_icon", {52, 52});
    auto& money = label(node(w, root, "currentMoney", {-515, 320}), "0", 36, {110, 52});
    money.alignment = qv::TextAlignment::Left;
    GameObject& coin = node(w, root, "coin_icon", {-430, 320});
    coin.transform().set_local_scale(qv::Vec3(1.25f, 1.25f, 1));
    sprite(coin, "coin_icon", {40, 40});
    auto& anim = coin.add_component<qv::Animator>();
    anim.controller = "coin_spin";
    anim.set_enabled(false);
}

void build_hack_bar(World& w, GameObject& root) {
    GameObject& panel = node(w, root, "Panel_GamePlay", {0, 0});
    // Hidden until the thief leans on a terminal; the display shows and hides it.
    GameObject& base = node(w, panel, "BaseBar", {0, 262}, false);
    sprite(base, "hack_bar_frame", {320, 34});
    GameObject& fill = node(w, base, "BarToFill", {0, 0});
    sprite(fill, "hack_bar_fill", {306, 22}, kDepth + 1).set_fill_amount(0);
}

// ---------------------------------------------------------------- power tray, bars and slots

struct PowerButton {
    const char* name;
    const char* picture;
    const char* handler;
    qv::Ref<GameObject> HUDScript::*field;
};

constexpr PowerButton kPowerButtons[] = {
    {"InvisiblePowerButton", "power_invisible", "OnInvisiblePowerClick", &HUDScript::InvisiblePowerButton},
    {"timePowerButton", "power_time", "OnTimerPowerClick", &HUDScript::timePowerButton},
    {"FreezePowerButton", "power_freeze", "OnFreezePowerClick", &HUDScript::FreezePowerButton},
    {"ShieldPowerButton", "power_shield", "OnShieldPowerClick", &HUDScript::ShieldPowerButton},
    {"GluePowerButton", "power_glue", "OnGluePowerClick", &HUDScript::GluePowerButton},
    {"NoisePowerButton", "power_noise", "OnNoisePowerClick", &HUDScript::NoisePowerButton},
};

void build_powers(World& w, GameObject& root, HUDScript& hud) {
    const Vec2 size{76, 76};
    GameObject& tray = node(w, root, "powers", {-588, 10});
    tray.add_component<qv::Animator>().controller = "powers_tray";
    float y = 215;
    for (const PowerButton& p : kPowerButtons) {
        GameObject& b = node(w, tray, p.name, {0, y});
        sprite(b, p.picture, size);
        button(b, root, p.handler, size);
        label(node(w, b, "value", {26, -26}), "0", 22, {36, 28});
        sprite(node(w, b, "disable", {0, 0}), "power_disabled", size, kDepth + 1).color = {0.2f, 0.2f, 0.2f,
                                                                                           0.6f};
        hud.*p.field = &b;
        y -= 86;
    }
    // Opens and closes the tray; the level controller owns the handler.
    GameObject& more = node(w, root, "more_btn", {-588, -318});
    sprite(more, "more_btn", {64, 64});
    button(more, root, "more_btn", {64, 64});
    more.add_component<qv::Animator>().controller = "more_btn_press";
}

struct PowerBar {
    const char* name;
    const char* picture;
    qv::Ref<GameObject> HUDScript::*field;
};

constexpr PowerBar kPowerBars[] = {
    {"InvisiblePower_bar", "bar_invisible", &HUDScript::InvisiblePower_bar},
    {"FreezePower_bar", "bar_freeze", &HUDScript::FreezePower_bar},
    {"ShieldPower_bar", "bar_shield", &HUDScript::ShieldPower_bar},
    {"GluePower_bar", "bar_glue", &HUDScript::GluePower_bar},
    {"NoisePower_bar", "bar_noise", &HUDScript::NoisePower_bar},
};

constexpr const char* kSlotNames[] = {"first", "second", "third", "forth", "fifth"};

void build_bars(World& w, GameObject& root, HUDScript& hud) {
    // Bars and slots share one parent: a bar goes to its slot's local position.
    GameObject& column = node(w, root, "power_bars", {-450, 180});
    qv::Ref<GameObject> HUDScript::*slots[] = {&HUDScript::first, &HUDScript::second, &HUDScript::third,
                                               &HUDScript::forth, &HUDScript::fifth};
    for (int i = 0; i < 5; ++i) {
        GameObject& slot = node(w, column, kSlotNames[i], {0, -44.0f * static_cast<float>(i)});
        slot.set_tag("empty");
        hud.*slots[i] = &slot;
    }
    for (const PowerBar& b : kPowerBars) {
        GameObject& bar = node(w, column, b.name, {0, 0}, false);
        sprite(bar, b.picture, {150, 22}, kDepth + 3);
        hud.*b.field = &bar;
    }
}

// ---------------------------------------------------------------- keypad

void build_keypad(World& w, GameObject& root) {
    // Shown by whoever asks for a code; found by name even while hidden.
    GameObject& pad = node(w, root, "PasswordSystemManager", {470, -60}, false);
    sprite(pad, "keypad_panel", {300, 420}, kDepth + 10);
    for (int i = 0; i < 4; ++i)
        label(
            node(w, pad, "PasswordLabel_" + std::to_string(i), {-96.0f + 64.0f * static_cast<float>(i), 160}),
            "", 36, {52, 52}, kDepth + 12);
    const Vec2 size{72, 64};
    const char* keys = "1234567890";
    for (int i = 0; i < 10; ++i) {
        const std::string ch(1, keys[i]);
        // The last row centres the 0 key.
        const int row = i / 3, col = i == 9 ? 1 : i % 3;
        GameObject& key = node(w, pad, "key_" + ch, {-88.0f + 88.0f * col, 80.0f - 76.0f * row});
        sprite(key, "keypad_key", size, kDepth + 11);
        button(key, key, "OnPasswordClick", size);
        key.add_component<PasswordKey>();
        label(node(w, key, "lbl", {0, 0}), ch, 32, size, kDepth + 12);
    }
}

}  // namespace

void build_mode1_hud(World& world, GameObject& ui_root) {
    auto& hud = ui_root.add_component<HUDScript>();
    // Waits for the level controller: its start reads the level's seconds from "TimerLabel".
    hud.set_enabled(false);
    build_timer(world, ui_root);
    build_money(world, ui_root);
    build_hack_bar(world, ui_root);
    build_powers(world, ui_root, hud);
    build_bars(world, ui_root, hud);
    build_keypad(world, ui_root);
}
