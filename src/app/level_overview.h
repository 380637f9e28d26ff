// The level overview (`--overview`): the gameplay camera raised over the middle of the level until
// the whole floor is in view, for pictures of levels (scripts/level-sheet).
#pragma once

#include "platform/core/system.h"

namespace quorvik {

class Game;
struct Options;

/// Keeps the main camera looking straight down on the whole floor (every object tagged "floor",
/// walls included), clear of the interface along the screen's edges, and stops any follow camera.
/// It takes the camera at frame step 9, after everything else has moved it, before the frame is
/// drawn.
class LevelOverview final : public qv::System {
  public:
    /// Screen pixels kept free along the left and right edges, and along the top and bottom, at
    /// 1280×720: the head-up display and the corner buttons sit there.
    static constexpr float kSideMargin = 90, kEndMargin = 70;

    void render(qv::World& world) override;
};

/// Installs the overview on `game` when `options` ask for it (`--overview`).
void install_level_overview(Game& game, const Options& options);

}  // namespace quorvik
