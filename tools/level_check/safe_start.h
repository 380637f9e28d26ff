// What could catch a thief standing at its start before the player has moved it.
#pragma once

#include "floor_grid.h"

#include <string>
#include <vector>

namespace qv {
class GameObject;
}

namespace quorvik::level_check {

/// A hazard that reaches the start, and how.
struct Threat {
    const qv::GameObject* object = nullptr;
    std::string why;
};

/// Every hazard under `root` whose reach covers a thief standing at `start`: a beam, body, wing or
/// zone on it, a camera or flashlight sweeping over it, a gun that sees it, a laser that sweeps
/// it. Walls marked opaque in `grid` shield it from views and beams.
std::vector<Threat> threats_to(const qv::GameObject& root, const FloorGrid& grid, qv::Vec2 start);

}  // namespace quorvik::level_check
