#include "level/lesson_objects.h"

#include "platform/core/game_object.h"
#include "platform/physics/colliders.h"

std::vector<std::string> lesson_objects_needed(int mode, int level) {
    // Level 1-1 teaches the camera, the money and the key; mode 3's first level the terminal.
    // The camera lesson's trigger and the key marker sit in the gameplay scene itself, because the
    // level controller looks them up before a level is placed.
    if (mode == 1 && level == 1) return {"CcCamera_tut", "collider_tut_money"};
    if (mode == 3 && level == 1) return {"collider_tut_computer"};
    return {};
}

std::vector<std::string> lesson_objects_faults(const qv::GameObject& placed, int mode, int level) {
    std::vector<std::string> faults;
    for (const std::string& name : lesson_objects_needed(mode, level)) {
        const qv::Transform* found = placed.transform().find(name);
        if (!found) {
            faults.push_back("no object \"" + name + "\", which the level's lesson looks for");
            continue;
        }
        // The thief's contacts tell the lessons of trigger volumes only; a solid one would be a wall.
        if (name.rfind("collider_tut", 0) != 0) continue;
        bool trigger = false;
        for (const qv::Collider* c : found->game_object().get_components<qv::Collider>())
            trigger = trigger || c->isTrigger;
        if (!trigger) faults.push_back("\"" + name + "\" is not a trigger volume the thief can walk into");
    }
    return faults;
}
