// The objects a level's own template must hold for the lessons played in it.
#pragma once

#include <string>
#include <vector>

/// Names of the objects the lessons of level `level` of mode `mode` look for in the placed level
/// (the triggers the thief walks into, the camera a card points at); empty for a level without a
/// lesson. The lessons' cards and buttons live in the gameplay scene, not here.
std::vector<std::string> lesson_objects_needed(int mode, int level);
