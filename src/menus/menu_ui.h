// The few scene operations the menus share: finding their objects (hidden ones too), showing and
// hiding them, switching colliders and animation controllers, mirrored icons, and the effects and
// ad requests every screen makes.
#pragma once

#include <string_view>

#include "platform/core/game_object.h"
#include "platform/core/ref.h"

class SoundController;

namespace qv {
class World;
}

namespace menu_ui {

/// The first object called `name` in creation order, shown or hidden: the menus are built with
/// their panels already closed, and find them all the same. Null, logged, when there is none.
qv::GameObject* find_any(const qv::World& world, std::string_view name, std::string_view who);
/// The object at `path` below `parent`, shown or hidden; null, logged, when there is none.
qv::GameObject* child(const qv::Ref<qv::GameObject>& parent, std::string_view path, std::string_view who);

/// Shows or hides the object; a missing one (logged when it was looked up) is skipped.
void show(const qv::Ref<qv::GameObject>& go, bool on);
/// The object exists and its own active flag is set.
bool shown(const qv::Ref<qv::GameObject>& go);
/// Switches the box collider of `go` on or off (an inert button ignores clicks).
void set_collider(qv::GameObject* go, bool on);
/// Switches the animation controller of `go` on or off.
void set_animation(qv::GameObject* go, bool on);
/// Sets the bool parameter "exit" of the animation controller of `go` (its closing animation).
void set_exit(qv::GameObject* go);
/// Shows a two-state icon's state by the sign of its x scale.
void set_mirrored(qv::GameObject* go, bool first_state);
/// Sets the text of the label on `go`.
void set_text(qv::GameObject* go, std::string_view text);

/// Plays the effect `play` of the sound controller, unless the stored "isMute" is true.
void play_effect(const qv::World& world, void (SoundController::*play)());
/// Wants a banner (true) or removes it (false), when the run has an ad engine.
void want_banner(bool on);
/// Opens the app store's page named by the setting `setting` ("store_pages.game") through the
/// system's page opener; an unset page is logged and opens nothing.
void open_store_page(qv::World& world, std::string_view setting);

}  // namespace menu_ui
