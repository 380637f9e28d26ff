// A small scene that shows the runtime at work: a camera, the game state and a routine.
#pragma once

namespace qv {
class World;
}

namespace quorvik {

void register_demo_types();
/// Builds the scene "demo".
void build_demo_scene(qv::World& world);

}  // namespace quorvik
