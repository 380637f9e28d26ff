// Layout of the head-up display on the 1280x720 reference canvas (origin at the centre, +y up),
// kept to the bands of mode1_layout so that the level is never under it: the loot, the level's
// name, the countdown, the key and the hack bar along the top; the power tray and its "+" button
// down the left; pause, the seconds counter and the running powers' bars down the right. Each
// group keeps to its edge of the window (Anchor), and every number and icon carries a caption.
#include "scenes/mode1_hud.h"

#include <string>

#include "menus/load_levels.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/physics/colliders.h"
#include "platform/ui/anchor.h"
#include "platform/ui/animator.h"
#include "platform/ui/button_message.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite.h"
#include "powerups/hud_script.h"
#include "powerups/password_key.h"
#include "scenes/ui_build.h"
#include "state/texts.h"

namespace {

using qv::GameObject;
using qv::Vec2;
using qv::World;
using texts::Text;

// Draw order of the display: above the level's panels' backdrops, below the pop-up panels.
constexpr int kDepth = mode1_layout::kDisplayDepth;
// The middle of the top band, where its icons and numbers sit; captions go under them.
constexpr float kBandY = 360 - mode1_layout::kTopBand * 0.5f + 6;
constexpr float kCaptionY = 360 - mode1_layout::kTopBand + 16;
constexpr int kCaptionFont = 15;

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

// Keeps `go` at its distance from an edge or corner of the window (x: -1 left, 1 right; y: -1
// bottom, 1 top; 0 the middle).
GameObject& anchored(GameObject& go, Vec2 side) {
    go.add_component<qv::Anchor>().side = side;
    return go;
}

// A small word under (or beside) an icon or number, in the display's light ink.
qv::Label& caption(World& w, GameObject& parent, const std::string& name, Text text, Vec2 at, float width) {
    auto& l = label(node(w, parent, name, at), texts::str(text), kCaptionFont, {width, 20});
    l.color = {0.78f, 0.82f, 0.90f, 1};
    return l;
}

void build_timer(World& w, GameObject& root) {
    const Vec2 top{0, 1};
    // The level controller writes the level's seconds here before the display starts counting.
    label(anchored(node(w, root, "TimerLabel", {18, kBandY}), top), "60", 38, {110, 50});
    GameObject& icon = anchored(node(w, root, "timer_icon", {-52, kBandY}), top);
    sprite(icon, "timer_icon", {44, 44});
    icon.add_component<qv::Animator>().controller = "timer_blink";
    caption(w, anchored(node(w, root, "timer_caption", {0, kCaptionY}), top), "lbl", Text::TimeLeft, {0, 0},
            160);
}

void build_money(World& w, GameObject& root) {
    const Vec2 top_left{-1, 1};
    sprite(anchored(node(w, root, "dollar", {-606, kBandY}), top_left), "dollar_icon", {44, 44});
    auto& money =
        label(anchored(node(w, root, "currentMoney", {-520, kBandY}), top_left), "0", 34, {110, 48});
    money.alignment = qv::TextAlignment::Left;
    GameObject& coin = anchored(node(w, root, "coin_icon", {-458, kBandY}), top_left);
    coin.transform().set_local_scale(qv::Vec3(1.25f, 1.25f, 1));
    sprite(coin, "coin_icon", {32, 32});
    auto& anim = coin.add_component<qv::Animator>();
    anim.controller = "coin_spin";
    anim.set_enabled(false);
    caption(w, anchored(node(w, root, "money_caption", {-560, kCaptionY}), top_left), "lbl", Text::Loot,
            {0, 0}, 120);
    // Which level this is, as the level page names it.
    const std::string name = texts::level_name(load_levels::current_mode, load_levels::currentLevel);
    label(anchored(node(w, root, "level_name", {-330, kBandY - 4}), top_left), name, 26, {180, 40});
}

void build_hack_bar(World& w, GameObject& root) {
    GameObject& panel = anchored(node(w, root, "Panel_GamePlay", {0, 0}), {0, 1});
    // Hidden until the thief leans on a terminal; the display shows and hides it. Right of the key,
    // in the top band.
    GameObject& base = node(w, panel, "BaseBar", {300, kBandY}, false);
    sprite(base, "hack_bar_frame", {240, 30});
    GameObject& fill = node(w, base, "BarToFill", {0, 0});
    sprite(fill, "hack_bar_fill", {228, 20}, kDepth + 1).set_fill_amount(0);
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
    const Vec2 size{60, 60};
    const Text names[] = {Text::PowerInvisible, Text::PowerTime, Text::PowerFreeze,
                          Text::PowerShield,    Text::PowerGlue, Text::PowerNoise};
    GameObject& tray = anchored(node(w, root, "powers", {-590, 24}), {-1, 0});
    tray.add_component<qv::Animator>().controller = "powers_tray";
    float y = 215;
    int i = 0;
    for (const PowerButton& p : kPowerButtons) {
        GameObject& b = node(w, tray, p.name, {0, y});
        sprite(b, p.picture, size);
        button(b, root, p.handler, size);
        // The stock sits on the button's top-right corner, clear of its symbol; the name under it.
        label(node(w, b, "value", {22, 21}), "0", 18, {30, 22});
        sprite(node(w, b, "disable", {0, 0}), "power_disabled", size, kDepth + 1).color = {0.2f, 0.2f, 0.2f,
                                                                                           0.6f};
        caption(w, b, "name", names[i++], {0, -40}, 96);
        hud.*p.field = &b;
        y -= 86;
    }
    // Opens and closes the tray; the level controller owns the handler.
    GameObject& more = anchored(node(w, root, "more_btn", {-590, -318}), {-1, -1});
    sprite(more, "more_btn", {64, 64});
    button(more, root, "more_btn", {64, 64});
    more.add_component<qv::Animator>().controller = "more_btn_press";
    caption(w, anchored(node(w, root, "more_caption", {-590, -272}), {-1, -1}), "lbl", Text::Powers, {0, 0},
            96);
}

struct PowerBar {
    const char* name;
    const char* picture;
    Text text;
    qv::Ref<GameObject> HUDScript::*field;
};

constexpr PowerBar kPowerBars[] = {
    {"InvisiblePower_bar", "bar_invisible", Text::PowerInvisible, &HUDScript::InvisiblePower_bar},
    {"FreezePower_bar", "bar_freeze", Text::PowerFreeze, &HUDScript::FreezePower_bar},
    {"ShieldPower_bar", "bar_shield", Text::PowerShield, &HUDScript::ShieldPower_bar},
    {"GluePower_bar", "bar_glue", Text::PowerGlue, &HUDScript::GluePower_bar},
    {"NoisePower_bar", "bar_noise", Text::PowerNoise, &HUDScript::NoisePower_bar},
};

constexpr const char* kSlotNames[] = {"first", "second", "third", "forth", "fifth"};

void build_bars(World& w, GameObject& root, HUDScript& hud) {
    // Bars and slots share one parent: a bar goes to its slot's local position. Down the right
    // column, under the seconds counter; each bar names its power.
    GameObject& column = anchored(node(w, root, "power_bars", {590, 190}), {1, 1});
    qv::Ref<GameObject> HUDScript::*slots[] = {&HUDScript::first, &HUDScript::second, &HUDScript::third,
                                               &HUDScript::forth, &HUDScript::fifth};
    for (int i = 0; i < 5; ++i) {
        GameObject& slot = node(w, column, kSlotNames[i], {0, -40.0f * static_cast<float>(i)});
        slot.set_tag("empty");
        hud.*slots[i] = &slot;
    }
    for (const PowerBar& b : kPowerBars) {
        GameObject& bar = node(w, column, b.name, {0, 0}, false);
        sprite(bar, b.picture, {92, 24}, kDepth + 3);
        auto& name = quorvik::ui_build::label(node(w, bar, "lbl", {0, 0}), texts::str(b.text), 13, {90, 20},
                                              kDepth + 4);
        name.color = {0.08f, 0.09f, 0.13f, 1};
        hud.*b.field = &bar;
    }
}

// ---------------------------------------------------------------- keypad

void build_keypad(World& w, GameObject& root) {
    // Shown by whoever asks for a code; found by name even while hidden.
    GameObject& pad = anchored(node(w, root, "PasswordSystemManager", {470, -60}, false), {1, 0});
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
