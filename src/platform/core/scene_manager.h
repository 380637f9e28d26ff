// Scenes registered by name; a load requested during a frame happens at its end.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace qv {

class World;

/// Builds the objects of one scene.
using SceneBuilder = std::function<void(World&)>;

/// Knows the scenes and which one was asked for. The world carries out the load.
class SceneManager {
public:
    /// Makes a scene loadable under `name` (a second registration replaces the first).
    void register_scene(std::string name, SceneBuilder builder);
    bool has_scene(std::string_view name) const;
    /// Asks for `name` to be loaded at the end of this frame; an unknown name is a logged error
    /// and changes nothing.
    bool request(std::string_view name);
    /// The scene being shown (empty before the first load).
    const std::string& current() const { return current_; }

    /// Used by the world at the end of the frame.
    std::optional<std::string> take_request();
    const SceneBuilder* builder(std::string_view name) const;
    void set_current(std::string name) { current_ = std::move(name); }

private:
    std::map<std::string, SceneBuilder, std::less<>> scenes_;
    std::optional<std::string> requested_;
    std::string current_;
};

}  // namespace qv
