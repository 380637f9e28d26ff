// The level page: one block of 18 level buttons per mode, side by side in "Scroll View" at the
// content positions the home screen scrolls to (mode 2 at 755, mode 3 at 1470), six to a row.
// The view's window shows one block; dragging sideways brings the others.
#include <string>

#include "menus/load_levels.h"
#include "menus/menu_clip.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/physics/colliders.h"
#include "platform/ui/animator.h"
#include "platform/ui/button_message.h"
#include "platform/ui/label.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/sprite.h"
#include "platform/ui/ui_panel.h"
#include "scenes/home_layout.h"
#include "scenes/menu_build.h"
#include "scenes/ui_build.h"

namespace quorvik::home_layout {
namespace {

using qv::GameObject;
using qv::Vec2;
using qv::World;
using namespace ui_build;

// Indexed by mode - 1. Blocks are at least 715 apart, so with the window at 370 either side of one
// block, the neighbour's nearest button edge (715 - 337.5 = 377.5) stays out of sight.
constexpr float kModeX[] = {0, 755, 1470};  // where each mode's block sits in the scrolled content
constexpr int kColumns = 6;
constexpr float kPitchX = 115, kPitchY = 120;
constexpr float kTopRowY = 215;
constexpr Vec2 kButton{100, 100};

// Builds one level's button under `row`; its clicks, locked or not, go to `page`, which carries
// load_levels.
GameObject& level_button(World& w, GameObject& row, GameObject& page, int mode, int level) {
    const int col = (level - 1) % kColumns, line = (level - 1) / kColumns;
    // Centres the six columns on the block: level 1 lands at (-287.5, 215), level 8 at (-172.5,
    // 95) and level 18 at (287.5, -25).
    const Vec2 at{(static_cast<float>(col) - (kColumns - 1) / 2.0f) * kPitchX,
                  kTopRowY - kPitchY * static_cast<float>(line)};
    // The button draws at 13, the lock and empty stars at 14, the number and full stars at 15.
    const int d = kPageDepth + 3;
    GameObject& b = node(w, row, std::to_string(level), at);
    sprite(b, "level_btn", kButton, d);
    // The handler's name carries the mode, for example "OnLevelBtnClick_mode2", so renaming a
    // handler in load_levels means changing this prefix too.
    clickable(b, page, "OnLevelBtnClick_mode" + std::to_string(mode), kButton);
    // The pressed animation plays only while the page switches it on.
    animator(b, "level_btn_press").set_enabled(false);
    b.add_component<MenuClip>().clip = "button_press";

    GameObject& lock = node(w, b, "lock", {0, 0});
    sprite(lock, "lock_icon", {56, 56}, d + 1);
    // As large as the button and one depth above it, so an active lock takes the click instead of
    // the level.
    clickable(lock, page, "OnLockedLevelClick", kButton);

    GameObject& open = node(w, b, "unlock", {0, 0});
    label(node(w, open, "num", {0, 14}), std::to_string(level), 40, {90, 50}, d + 2);
    const Vec2 stars[] = {{-28, -26}, {0, -32}, {28, -26}};
    // Each full star covers its empty slot exactly, one depth higher, so hiding "str2" uncovers
    // "slot2".
    for (int k = 0; k < 3; ++k) {
        sprite(node(w, open, "slot" + std::to_string(k + 1), stars[k]), "star_empty", {28, 28}, d + 1);
        sprite(node(w, open, "str" + std::to_string(k + 1), stars[k]), "star_full", {28, 28}, d + 2);
    }
    return b;
}

}  // namespace

void build_level_page(World& w, GameObject& root, GameObject& target) {
    const int d = kPageDepth;
    GameObject& page = node(w, root, "level_panel", {0, 0});
    auto& levels = page.add_component<load_levels>();
    menu_build::backdrop(w, page, d);
    sprite(node(w, page, "shade", {0, 0}), "black", {5120, 1440}, d).color = {0, 0, 0, 0.45f};
    label(node(w, page, "title", {0, 300}), "CHOOSE A LEVEL", 44, {600, 60}, d + 2);
    ui_build::button(w, page, "back_btn", {-570, 300}, {80, 80}, "back_btn", target, "levelPg_back_btn",
                     d + 2);
    ui_build::button(w, page, "setting_btn", {570, 300}, {80, 80}, "setting_btn", target, "setting_btn",
                     d + 2);
    sprite(node(w, page, "star_icon", {340, 300}), "star_full", {48, 48}, d + 2);
    // 162 is three modes of 18 levels with three stars each.
    auto& total = label(node(w, page, "total_stars", {430, 300}), "0 / 162", 30, {130, 44}, d + 2);
    total.alignment = qv::TextAlignment::Left;
    levels.totalStarsLbl = &total.game_object();
    label(node(w, page, "hint", {0, -305}), "Drag the levels sideways for modes 2 and 3", 22, {700, 32},
          d + 2)
        .color = {0.86f, 0.89f, 0.95f, 0.8f};

    GameObject& view = node(w, page, "Scroll View", {0, -117});
    auto& window = view.add_component<qv::UiPanel>();
    // Centre and size: the window runs from y -75, the bottom edge of the last button row, up to
    // 395, which leaves room for the mode title at 300.
    window.clipRegion = {0, 160, 740, 470};
    auto& scroll = view.add_component<qv::ScrollView>();
    scroll.offsetMin = {0, 0};
    // The furthest scroll brings mode 3's block to the centre of the window.
    scroll.offsetMax = {kModeX[2], 0};
    // Under the buttons, so that a drag that starts between them scrolls too.
    GameObject& grip = node(w, view, "drag_area", {kModeX[2] / 2, 160});
    // Spans x from -400 to 1870, so it still fills the window at both ends of the scroll (-370 to
    // 1840). The sprite is transparent and gives the collider its depth.
    sprite(grip, "black", {kModeX[2] + 800, 470}, d + 1).color = {0, 0, 0, 0};
    grip.add_component<qv::BoxCollider>().size = qv::Vec3(kModeX[2] + 800, 470, 1);

    // Same order as kModeX. Both arrays hold three entries, so raising kModes means extending them
    // first.
    std::vector<qv::Ref<GameObject>>* lists[] = {&levels.levelBtn, &levels.levelBtn2, &levels.levelBtn3};
    for (int m = 1; m <= load_levels::kModes; ++m) {
        GameObject& row = node(w, view, "mode" + std::to_string(m), {kModeX[m - 1], 0});
        label(node(w, row, "title", {0, 300}), "MODE " + std::to_string(m), 34, {400, 46}, d + 2).color = {
            1.0f, 0.84f, 0.30f, 1};
        // Levels are appended in ascending order, so a button's place in its list follows its
        // level number.
        for (int level = 1; level <= load_levels::kLevelsPerMode; ++level)
            lists[m - 1]->push_back(&level_button(w, row, page, m, level));
    }
}

}  // namespace quorvik::home_layout
