// The start-up scene "engine": it makes what lives for the whole run and decides where to go first.
#pragma once

namespace qv {
class World;
}

namespace quorvik {

/// Builds the scene "engine": the splash, and (once per run) velmora_engine with the menu music,
/// the sound controller and its prompts, and the ad engine.
void build_engine_scene(qv::World& world);

}  // namespace quorvik
