/*
 * Keeps scene builders by name and at most one pending load: request checks and stores a name,
 * take_request hands it out.
 */
#include "platform/core/scene_manager.h"

#include "platform/core/log.h"

namespace qv {

void SceneManager::register_scene(std::string name, SceneBuilder builder) {
    scenes_[std::move(name)] = std::move(builder);
}

bool SceneManager::has_scene(std::string_view name) const { return scenes_.find(name) != scenes_.end(); }

bool SceneManager::request(std::string_view name) {
    if (!has_scene(name)) {
        log::error("Scene \"{}\" cannot be loaded: no scene of that name", name);
        return false;
    }
    requested_ = std::string(name);
    return true;
}

// Reading empties the slot, so one request leads to one load; a second request made before that
// replaces the first.
std::optional<std::string> SceneManager::take_request() { return std::exchange(requested_, std::nullopt); }

const SceneBuilder* SceneManager::builder(std::string_view name) const {
    auto it = scenes_.find(name);
    return it == scenes_.end() ? nullptr : &it->second;
}

}  // namespace qv
