// The few widget operations the level controller needs, in one place: labels, pictures, animation
// controllers, the music slider, button colliders and the last pressed button's name.
#pragma once

#include <string>
#include <string_view>

namespace qv {
class Animator;
class GameObject;
}  // namespace qv

namespace level_ui {

/// The text of the label on `go`; empty when `go` is null or carries no label.
std::string text(const qv::GameObject* go);
/// Sets the text of the label on `go`; a missing object or label is a logged error.
void set_text(qv::GameObject* go, std::string_view text);
/// Switches the animation controller on `go` on or off; nothing when there is none.
void set_animation(qv::GameObject* go, bool on);
/// Whether the animation controller on `go` runs; false without one.
bool animation_on(const qv::GameObject* go);
/// Sets the bool parameter "exit" of `anim` (which plays the closing animation); null is ignored.
void set_exit(qv::Animator* anim);
/// Gives the picture on `go` the named sprite.
void set_picture(qv::GameObject* go, std::string_view sprite);
/// The sprite the picture on `go` shows; empty without one.
std::string picture(const qv::GameObject* go);
/// Moves the slider on `go` to `value` (0 to 1).
void set_slider(qv::GameObject* go, float value);
/// The value (0 to 1) of the slider on `go`; `fallback` without one.
float slider_value(const qv::GameObject* go, float fallback);
/// Switches the box collider of the button `go` on or off (an inert button ignores clicks).
void set_collider(qv::GameObject* go, bool on);
/// Whether the box collider of `go` is switched on; false without one.
bool collider_on(const qv::GameObject* go);
/// The name of the interface button pressed last (kept across scene loads).
std::string last_button();

}  // namespace level_ui
