// The home scene's layout on the 1280x720 canvas (origin at the centre, +y up), shared by its
// builder files. Draw order, low to high: the level page, the home panel that covers it, the
// panels opened over both, the play sequence's input blocker and its clouds. The start-up scene's
// prompts (150) and the ad prompts (200) draw above all of these.
#pragma once

namespace qv {
class GameObject;
class World;
}  // namespace qv

namespace quorvik::home_layout {

inline constexpr int kPageDepth = 10;
inline constexpr int kHomeDepth = 30;
inline constexpr int kPanelDepth = 50;
inline constexpr int kBlockerDepth = 90;
inline constexpr int kCloudDepth = 95;

/// The level page "level_panel" with its load_levels component, under `root`; `target` receives its
/// back and settings buttons.
void build_level_page(qv::World& w, qv::GameObject& root, qv::GameObject& target);
/// The store, help, settings, privacy and exit panels, hidden, under `root`; their buttons talk to `target`.
void build_home_panels(qv::World& w, qv::GameObject& root, qv::GameObject& target);

}  // namespace quorvik::home_layout
