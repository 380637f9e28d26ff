// The menu scene "home": the home screen, the level page and the panels around them.
#pragma once

namespace qv {
class World;
}

namespace quorvik {

/// Builds the scene "home": the views, "UI Root" with the game state and the home screen, the
/// level page, the home panel covering it, the store, help, settings, privacy and exit panels, and
/// the play sequence's blocker and clouds.
void build_home_scene(qv::World& world);

}  // namespace quorvik
