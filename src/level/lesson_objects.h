// The objects a level's own template must hold for the lessons played in it.
#pragma once

#include <string>
#include <vector>

namespace qv {
class GameObject;
}

/// Names of the objects the lessons of level `level` of mode `mode` look for in the placed level
/// (the triggers the thief walks into, the camera a card points at); empty for a level without a
/// lesson. The lessons' cards and buttons live in the gameplay scene, not here.
std::vector<std::string> lesson_objects_needed(int mode, int level);

/// What is wrong with `placed` (the root of that level, as placed) for its lessons, one line per
/// fault: a needed object that is not a child of the root, or a lesson trigger ("collider_tut...")
/// that is not a trigger volume the thief can walk into. Empty when the lessons can be played.
std::vector<std::string> lesson_objects_faults(const qv::GameObject& placed, int mode, int level);
