// The few widget operations the head-up display and the pick-ups need, in one place: label text,
// sprite fill amounts and animation controllers on scene objects.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace qv {
class GameObject;
}

namespace hud_ui {

/// The text of the label on `go`; empty when `go` is null or carries no label.
std::string text(const qv::GameObject* go);
/// Sets the text of the label on `go`; a null `go` is skipped (its look-up reported it), an object
/// without a label is a logged error naming `who`.
void set_text(qv::GameObject* go, std::string_view text, std::string_view who);
/// The whole number the label on `go` shows; false (and `out` untouched) when it shows anything else.
bool int_text(const qv::GameObject* go, int32_t& out);
/// The fill amount (0 to 1) of the sprite on `go`; 0 without one.
float fill(const qv::GameObject* go);
/// Sets the fill amount of the sprite on `go` (clamped to [0, 1]); nothing without one.
void set_fill(qv::GameObject* go, float amount);
/// Switches the animation controller on `go` on or off; nothing when there is none.
void set_animation(qv::GameObject* go, bool on);
/// Whether the animation controller on `go` runs; false without one.
bool animation_on(const qv::GameObject* go);

}  // namespace hud_ui
