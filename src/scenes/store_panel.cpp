// Each page shows its power-up's emblem on the left and what it does, how many the player owns,
// the price and the buy button on the right; the page buttons sit on the panel's two edges. The
// prompts dim the whole screen and stop the clicks meant for anything beneath them.
#include "scenes/store_panel.h"

#include "menus/store_purchase.h"
#include "menus/store_script.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/physics/colliders.h"
#include "platform/ui/animator.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite.h"
#include "scenes/ui_build.h"

namespace quorvik {
namespace {

using qv::GameObject;
using qv::Vec2;
using qv::World;
using namespace ui_build;

constexpr Vec2 kPanelSize{900, 560};
constexpr Vec2 kScreenCover{2560, 1440};  // past the edges of any screen

struct PageLook {
    const char* picture;
    const char* title;
    const char* text;
    const char* back;  // null: the first page has no back button
    const char* next;  // null: the last page has no next button
    const char* buy;
};

// In the order of store_pages().
constexpr PageLook kLooks[] = {
    {"store_glue", "GLUE", "Officers stick where they stand: they cannot catch you while it lasts.", nullptr,
     "doublePower_nxtBtn", "double_power_buy_btn"},
    {"store_freeze", "FREEZE", "Every laser, camera and machine holds still for a while.", "freeze_back_btn",
     "freeze_next_btn", "freeze_power_buy_btn"},
    {"store_invisible", "INVISIBILITY", "Cameras and police look straight through you while it lasts.",
     "hide_camera_back_btn", "hide_camera_next_btn", "hide_camera_buy_btn"},
    {"store_extra_time", "EXTRA TIME", "Ten more seconds on the clock, the moment you use it.",
     "extra_life_back_btn", "extra_life_next_btn", "extra_life_buy_btn"},
    {"store_shield", "SHIELD", "Walk through laser beams unharmed while the shield lasts.",
     "laser_range_back_btn", "laser_range_next_btn", "laser_range_buy_btn"},
    {"store_noise", "NOISE", "Noise detectors stay deaf to your steps for a while.", "noise_power_back_btn",
     nullptr, "noise_power_buy_btn"},
};

// A bare box at `depth`: the clicks it covers stop here instead of reaching what lies beneath.
void block_clicks(GameObject& go, Vec2 size, int depth) {
    sprite(go, "black", size, depth).color = {0, 0, 0, 0};
    go.add_component<qv::BoxCollider>().size = qv::Vec3(size.x, size.y, 1);
}

void build_balance(World& w, GameObject& panel, int d) {
    GameObject& box = node(w, panel, "cash_box", {-290, 230});
    sprite(box, "coin_box", {250, 60}, d + 1);
    sprite(node(w, box, "coins", {-88, 2}), "coin_stack", {60, 60}, d + 2);
    label(node(w, box, "total_cash", {25, 0}), "0", 32, {170, 44}, d + 2);
}

void build_page(World& w, GameObject& panel, const StorePage& page, const PageLook& look, int d) {
    GameObject& p = node(w, panel, page.page, {0, -20});
    sprite(node(w, p, "icon", {-220, 10}), look.picture, {240, 240}, d + 1);
    label(node(w, p, "name", {150, 125}), look.title, 40, {440, 52}, d + 1);
    label(node(w, p, "description", {150, 55}), look.text, 24, {440, 80}, d + 1);
    label(node(w, p, "owned_lbl", {100, -20}), "OWNED", 26, {160, 36}, d + 1);
    label(node(w, p, "quantity", {210, -20}), "0", 34, {90, 44}, d + 1);
    sprite(node(w, p, "price_coin", {85, -80}), "coin_icon", {36, 36}, d + 1);
    label(node(w, p, "price", {160, -80}), std::to_string(kPowerUpPrice), 30, {110, 40}, d + 1);
    GameObject& buy = button(w, p, "buy_btn", {150, -160}, {220, 72}, "buy_btn", panel, look.buy, d + 1);
    label(node(w, buy, "lbl", {0, 0}), "BUY", 32, {200, 44}, d + 2);
    if (look.back) button(w, p, "back_btn", {-405, 0}, {64, 96}, "back_btn", panel, look.back, d + 1);
    if (look.next) button(w, p, "next_btn", {405, 0}, {64, 96}, "nxt_btn", panel, look.next, d + 1);
}

// A card over the whole panel with a title, a line and one button; returns the prompt.
GameObject& prompt(World& w, GameObject& panel, const std::string& name, const std::string& title,
                   const std::string& line, const std::string& button_name, const std::string& handler,
                   int d) {
    GameObject& p = node(w, panel, name, {0, 0});
    block_clicks(p, kScreenCover, d);
    sprite(node(w, p, "dim", {0, 0}), "black", kScreenCover, d).color = {0, 0, 0, 0.55f};
    GameObject& card = node(w, p, "card", {0, 0});
    sprite(card, "panel", {520, 300}, d + 1);
    label(node(w, card, "title", {0, 100}), title, 36, {460, 48}, d + 2);
    label(node(w, card, "message", {0, 20}), line, 24, {440, 90}, d + 2);
    button(w, card, button_name, {0, -95}, {140, 70}, "ok_btn", panel, handler, d + 2);
    animator(p, "panel_pop");
    return p;
}

}  // namespace

GameObject& build_store_panel(World& w, GameObject& parent, const StorePanelOptions& options) {
    const int d = options.depth;
    GameObject& panel = node(w, parent, "store_panel", {0, 0});
    block_clicks(panel, kPanelSize, d);
    sprite(node(w, panel, "frame", {0, 0}), "panel", kPanelSize, d);
    label(node(w, panel, "title", {0, 230}), "STORE", 40, {300, 56}, d + 1);
    build_balance(w, panel, d);
    if (options.close_target)
        button(w, panel, "back_btn", {405, 230}, {72, 72}, "cross_btn", *options.close_target,
               options.close_handler, d + 1);
    auto& store = panel.add_component<store_script>();
    for (size_t i = 0; i < store_pages().size(); ++i) build_page(w, panel, store_pages()[i], kLooks[i], d);
    GameObject& sry =
        prompt(w, panel, "sry_prompt", "NOT ENOUGH COINS",
               "Every power-up costs 500 coins. Win levels to earn more.", "no_btn", "sryNoBtn", d + 20);
    GameObject& owned =
        prompt(w, panel, "itemOwnedPrompt", "IT IS YOURS", "Find it in the power tray during a level.",
               "ok_btn", "itemOwned_okbtn", d + 20);
    store.sryPrompt_anim = sry.get_component<qv::Animator>();
    store.itemOwnedPrompt_anim = owned.get_component<qv::Animator>();
    return panel;
}

}  // namespace quorvik
