// The gameplay scene "mode1": one scene plays every level of every mode; which one is decided by
// the level-select state when the level controller starts.
#pragma once

namespace qv {
class World;
}

namespace quorvik {

/// Builds the scene "mode1": the camera with the level music, "UI Root" with the level controller,
/// the game state (off until a level is placed), the head-up display and every panel of an attempt.
void build_mode1_scene(qv::World& world);

}  // namespace quorvik
