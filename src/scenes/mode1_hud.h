// The head-up display of the gameplay scene: countdown, money, power tray with its bars and slots,
// the hack bar and its keypad, all under the interface root.
#pragma once

namespace qv {
class GameObject;
class World;
}  // namespace qv

/// The bands of the screen the display keeps to, in canvas units from each edge of the visible
/// canvas: the level is drawn between them, so nothing of the display ever lies over the floor.
namespace mode1_layout {
inline constexpr float kTopBand = 88;       // loot, level name, countdown, key, hack bar
inline constexpr float kLeftColumn = 100;   // the power tray and its "+" button
inline constexpr float kRightColumn = 100;  // pause, the seconds counter, the running powers' bars
inline constexpr float kBottomMargin = 8;
/// The display's own depths (the level's panels start above them).
inline constexpr int kDisplayDepth = 20;
}  // namespace mode1_layout

/// Builds the display's objects under `ui_root` (the "UI Root" canvas) and adds HUDScript to it,
/// switched off: the level controller switches it on when it places a level.
void build_mode1_hud(qv::World& world, qv::GameObject& ui_root);
