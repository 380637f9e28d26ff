// Whether the gameplay display leaves the level's hazards and its exit in plain view.
#pragma once

#include <string>
#include <vector>

namespace qv {
class World;
}

/// One thing the display hides: a piece of the display lying over the level's view, or a hazard
/// (or the exit) of a level shown whole that lies outside that view, in the display's bands.
struct HiddenHazard {
    std::string object;  // the widget's or the hazard's name
    std::string cause;
};

/// What the display of `world`'s gameplay scene hides as the screen is now: every shown widget of
/// the display (below `panel_depth`, so not the panels over a paused or finished level) that
/// overlaps the camera's viewport; and, where the camera does not follow the thief, every security
/// camera, flashlight, laser, gun, press, noise detector, officer or exit that leaves it.
std::vector<HiddenHazard> hidden_hazards(qv::World& world, int panel_depth);
