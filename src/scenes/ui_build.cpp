/*
 * Assembles interface objects from small steps: an object is created under its parent, then given
 * a picture, text, an animation controller or a click area. The component helpers return what they
 * add, so a layout can go on to set fields they do not cover, such as colour.
 */
#include "scenes/ui_build.h"

#include "platform/core/world.h"
#include "platform/physics/colliders.h"
#include "platform/ui/animator.h"
#include "platform/ui/button_message.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite.h"

namespace quorvik::ui_build {

// The position is local to the parent: under a parent at (130, -120), a child at (0, -58) lands at
// (130, -178) if nothing is scaled or rotated.
qv::GameObject& node(qv::World& w, qv::GameObject& parent, const std::string& name, qv::Vec2 at, bool active) {
    qv::GameObject& go = w.create(name, &parent.transform());
    go.set_layer(qv::kUiLayer);
    go.transform().set_local_position(qv::Vec3(at.x, at.y, 0));
    if (!active) go.set_active(false);
    return go;
}

qv::Sprite& sprite(qv::GameObject& go, const std::string& picture, qv::Vec2 size, int depth) {
    auto& s = go.add_component<qv::Sprite>();
    s.spriteName = picture;
    s.size = size;
    s.depth = depth;
    return s;
}

qv::Label& label(qv::GameObject& go, const std::string& text, int font, qv::Vec2 size, int depth) {
    auto& l = go.add_component<qv::Label>();
    l.text = text;
    l.fontSize = font;
    l.size = size;
    l.depth = depth;
    return l;
}

qv::Animator& animator(qv::GameObject& go, const std::string& controller) {
    auto& a = go.add_component<qv::Animator>();
    a.controller = controller;
    return a;
}

// The target is kept as a pointer, so it has to outlive its use by the button. The box is centred
// on the object only as far as the collider's default centre is.
void clickable(qv::GameObject& go, qv::GameObject& target, const std::string& handler, qv::Vec2 size) {
    auto& box = go.add_component<qv::BoxCollider>();
    box.size = qv::Vec3(size.x, size.y, 1);
    auto& msg = go.add_component<qv::ButtonMessage>();
    msg.target = &target;
    msg.functionName = handler;
}

// One size feeds both the picture and the click box, which keeps them matched.
qv::GameObject& button(qv::World& w, qv::GameObject& parent, const std::string& name, qv::Vec2 at,
                       qv::Vec2 size, const std::string& picture, qv::GameObject& target,
                       const std::string& handler, int depth) {
    qv::GameObject& go = node(w, parent, name, at);
    sprite(go, picture, size, depth);
    clickable(go, target, handler, size);
    return go;
}

}  // namespace quorvik::ui_build
