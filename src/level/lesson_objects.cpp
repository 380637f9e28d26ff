#include "level/lesson_objects.h"

std::vector<std::string> lesson_objects_needed(int mode, int level) {
    // Level 1-1 teaches the camera, the money and the key; mode 3's first level the terminal.
    // The camera lesson's trigger and the key marker sit in the gameplay scene itself, because the
    // level controller looks them up before a level is placed.
    if (mode == 1 && level == 1) return {"CcCamera_tut", "collider_tut_money"};
    if (mode == 3 && level == 1) return {"collider_tut_computer"};
    return {};
}
