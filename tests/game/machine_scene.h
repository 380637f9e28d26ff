// Small scenes for the machine hazards' tests: the thief's test scene (camera, "UI Root", sound
// controller, thief) plus hazards built from their real templates, placed and turned as a level would.
#pragma once

#include <string>
#include <vector>

#include "platform/core/world.h"
#include "thief_scene.h"

namespace machine_test {

/// One template placed in the scene: where, turned by `yaw` degrees, renamed when `name` is given.
struct Placed {
    std::string path;
    qv::Vec3 at{0, 0, 0};
    float yaw = 0.0f;
    std::string name;
};

/// The thief's scene with `placed` built into it.
inline thief_test::ThiefScene::Extras place_all(std::vector<Placed> placed) {
    return [placed](qv::World& w) {
        for (const Placed& p : placed) {
            qv::GameObject* go = w.instantiate(p.path, p.at, qv::euler(qv::Vec3(0, p.yaw, 0)));
            if (go && !p.name.empty()) go->set_name(p.name);
        }
    };
}

/// Objects of that name alive (and not on their way out), active or not.
inline int count_named(const qv::World& w, const std::string& name) {
    int n = 0;
    for (const auto& go : w.objects())
        if (go->name() == name && !go->is_destroying()) ++n;
    return n;
}

}  // namespace machine_test
