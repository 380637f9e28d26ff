// The menus' component types.
#pragma once

/// Makes the menus' components (load_levels, home, velmora_engine, MenuClip) available by name.
void register_menu_types();
/// The start-up object's run-wide state back to how a fresh process starts (the level-select state
/// has its own reset).
void reset_menu_statics();
