// Registration of the thief's component types and of the view components it relies on.
#pragma once

/// Makes PlayerManager, player_keyControl, cameraMovement, TouchCamera, FadePlane and AnimatedAtlas
/// available to object templates by name (harmless to call again).
void register_thief_types();
