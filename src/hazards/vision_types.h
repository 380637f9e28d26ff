// Registration of the watching hazards: the security camera and the police patrol.
#pragma once

/// Makes CcCam, CcCamFan, PolicePathManager and DrawPathsInEditor known to templates by name
/// (harmless to call again).
void register_vision_types();
