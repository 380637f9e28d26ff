// Small builders for interface objects, shared by the scenes' layouts.
#pragma once

#include "platform/core/math.h"

#include <string>

namespace qv {
class Animator;
class GameObject;
class Label;
class Sprite;
class World;
}  // namespace qv

namespace quorvik::ui_build {

/// An interface object under `parent` at canvas point `at` (canvas units, origin at the centre).
qv::GameObject& node(qv::World& w, qv::GameObject& parent, const std::string& name, qv::Vec2 at, bool active = true);
/// Gives `go` a picture of `size` canvas units drawn at `depth`.
qv::Sprite& sprite(qv::GameObject& go, const std::string& picture, qv::Vec2 size, int depth);
/// Gives `go` a text label.
qv::Label& label(qv::GameObject& go, const std::string& text, int font, qv::Vec2 size, int depth);
/// Gives `go` an animation controller.
qv::Animator& animator(qv::GameObject& go, const std::string& controller);
/// Makes `go` a button: clicks over its whole `size` send `handler` to `target`.
void clickable(qv::GameObject& go, qv::GameObject& target, const std::string& handler, qv::Vec2 size);
/// A picture that takes clicks over its whole size and sends `handler` to `target`.
qv::GameObject& button(qv::World& w, qv::GameObject& parent, const std::string& name, qv::Vec2 at,
                       qv::Vec2 size, const std::string& picture, qv::GameObject& target,
                       const std::string& handler, int depth);

}  // namespace quorvik::ui_build
