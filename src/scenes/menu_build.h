// Builders the menu scenes share: the night-city backdrop and dialogs that take every click.
#pragma once

#include <string>

#include "platform/core/math.h"

namespace qv {
class GameObject;
class World;
}  // namespace qv

namespace quorvik::menu_build {

/// The privacy policy, as the first run's prompt and the home screen's privacy panel show it.
inline constexpr const char* kPrivacyText =
    "Quorvik keeps your progress and settings on this device. To choose which ads to show, it tells "
    "the ad server a device number made from this machine's id (never the id itself), the system's "
    "version, its model and language. Nothing else leaves this device unless you send it yourself.";

/// The night city over the whole canvas at `depth`, on a dark filler for screens wider than 16:9.
void backdrop(qv::World& w, qv::GameObject& parent, int depth);
/// An unseen box over the whole canvas at `depth` that takes every click meant for what lies below.
qv::GameObject& blocker(qv::World& w, qv::GameObject& parent, const std::string& name, int depth);
/// A dimmed screen that takes every click, and a framed card of `size` in the middle at `depth` + 1;
/// returns the card.
qv::GameObject& dialog(qv::World& w, qv::GameObject& panel, qv::Vec2 size, int depth);

}  // namespace quorvik::menu_build
