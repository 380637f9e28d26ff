// Registration of the machine hazards: guns and their bullets, presses, noise detectors.
#pragma once

/// Makes MachineGun, Bullet, PressMachine and NoiseDetector available to object templates by name
/// (harmless to call again).
void register_machine_types();
