// "meta_demo": the menus' stand-alone pieces on one screen of their own (the store, the rate-us
// panels, the games service's buttons), for trying them out and for pictures of them.
#pragma once

namespace qv {
class World;
}

namespace quorvik {

/// Builds the scene: a camera and "UI Root" with the store panel open.
void build_meta_demo_scene(qv::World& world);

}  // namespace quorvik
