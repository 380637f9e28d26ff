// The head-up display of the gameplay scene: countdown, money, power tray with its bars and slots,
// the hack bar and its keypad, all under the interface root.
#pragma once

namespace qv {
class GameObject;
class World;
}  // namespace qv

/// Builds the display's objects under `ui_root` (the "UI Root" canvas) and adds HUDScript to it,
/// switched off: the level controller switches it on when it places a level.
void build_mode1_hud(qv::World& world, qv::GameObject& ui_root);
