// Registration of the doors, the exit arrow, the small props and the sample components.
#pragma once

/// Makes door_gate, ClosedDoorChangeToOpen, ExitArrowHelper, Rotate, roller_rotation,
/// MatAlphaRandomizer, FastParticleDestroyer, changeRandomBGSOUND and the sample components
/// available to object templates by name (harmless to call again).
void register_prop_types();
