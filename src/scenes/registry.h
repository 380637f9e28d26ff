// Everything the game adds to the runtime: its component types, its scenes and templates.
#pragma once

namespace qv {
class World;
}

namespace quorvik {

/// Makes every component type available to templates by name (harmless to call again).
void register_game_types();
/// Registers the game's scenes and code-built templates in `world`.
void register_scenes(qv::World& world);
/// Puts the game's process-wide state back to how a fresh process starts.
void reset_game_statics();

}  // namespace quorvik
