// Registration of the laser hazards' component types for templates.
#pragma once

/// Makes StaticLaser, MovingLaser and RotaryLaser known to templates by name (harmless to call again).
void register_laser_types();
