// Whether the gameplay display leaves the level's hazards and its exit in plain view.
#pragma once

#include <string>
#include <vector>

namespace qv {
class World;
}

/// One hazard (or the exit) the player cannot see whole: under a piece of the display, or outside
/// the part of the screen the level is drawn in.
struct HiddenHazard {
    std::string object;  // the hazard's name
    std::string cause;   // "under the display's \"TimerLabel\"", "outside the level's view"
};

/// Every hazard and exit of the level in `world`'s gameplay scene that the display hides as the
/// screen is now: a security camera, flashlight, laser, gun, press, noise detector, officer or the
/// exit whose place on screen (its body, padded by a little) overlaps a shown widget of the display
/// (below `panel_depth`, so not the panels over a paused or finished level) or leaves the camera's
/// viewport.
std::vector<HiddenHazard> hidden_hazards(qv::World& world, int panel_depth);
