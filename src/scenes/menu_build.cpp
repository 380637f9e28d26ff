#include "scenes/menu_build.h"

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/physics/colliders.h"
#include "platform/ui/sprite.h"
#include "scenes/ui_build.h"

namespace quorvik::menu_build {

using namespace ui_build;

// Far past the edges of any screen's canvas, which is 720 units tall and as wide as its aspect.
constexpr qv::Vec2 kEverywhere{5120, 1440};

void backdrop(qv::World& w, qv::GameObject& parent, int depth) {
    sprite(node(w, parent, "filler", {0, 0}), "black", kEverywhere, depth).color = {0.05f, 0.06f, 0.11f, 1};
    sprite(node(w, parent, "bg", {0, 0}), "home_bg", {1280, 720}, depth);
}

qv::GameObject& blocker(qv::World& w, qv::GameObject& parent, const std::string& name, int depth) {
    qv::GameObject& go = node(w, parent, name, {0, 0});
    // Unseen, but its depth is what puts the box above the buttons beneath.
    sprite(go, "black", kEverywhere, depth).color = {0, 0, 0, 0};
    go.add_component<qv::BoxCollider>().size = qv::Vec3(kEverywhere.x, kEverywhere.y, 1);
    return go;
}

qv::GameObject& dialog(qv::World& w, qv::GameObject& panel, qv::Vec2 size, int depth) {
    blocker(w, panel, "click_shield", depth);
    sprite(node(w, panel, "dim", {0, 0}), "black", kEverywhere, depth).color = {0, 0, 0, 0.6f};
    qv::GameObject& card = node(w, panel, "frame", {0, 0});
    sprite(card, "panel", size, depth + 1);
    return card;
}

}  // namespace quorvik::menu_build
