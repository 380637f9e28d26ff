// The one way tests drive the whole game: boot headless, step frames, feed input, click by name,
// read objects and the store.
#pragma once

#include "app/game.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/store/prefs.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string_view>

namespace quorvik::test {

class InputFeed;

/// Boots the game headless, with an in-memory store unless a save file is named.
class Harness {
public:
    struct Options {
        uint64_t seed = 1;
        std::filesystem::path save;         // empty: an in-memory store
        std::filesystem::path asset_root;   // empty: the build's assets
        std::unique_ptr<qv::Prefs> prefs;   // a store prepared by the test (wins over `save`)
        std::optional<qv::Script> script;   // scripted input, played as a headless run plays it
        std::map<std::string, std::string> settings;  // over the shipped defaults ("mail.port" = "2525")
    };
    Harness();
    explicit Harness(Options options);
    ~Harness();

    Game& game() { return *game_; }
    qv::World& world() { return game_->world(); }
    qv::Prefs& prefs() { return game_->prefs(); }
    qv::Input& input() { return game_->input(); }
    /// Every log line since the harness started.
    qv::log::Capture& log() { return log_; }

    /// Opens a scene now, before the next frame.
    bool open(std::string_view scene) { return game_->open(scene); }
    /// Steps `frames` frames.
    void step(int frames = 1);
    /// Steps as many frames as `seconds` of real time take (60 a second).
    void run_seconds(double seconds);
    /// Steps until `done` holds (checked after each frame), at most `max_frames`; true if it held.
    bool run_until(const std::function<bool()>& done, int max_frames);
    /// Steps until `done` holds (checked after each frame), at most `max_frames`; the frames that
    /// took, or -1 if it never held.
    int frames_until(const std::function<bool()>& done, int max_frames = 600);

    // ---- Input, taking effect in the next frame ----
    void press(qv::Vec2 screen);
    void move(qv::Vec2 screen);
    void release();
    /// Presses at the screen point over the floor point (x, z), through the main camera.
    bool press_floor(float x, float z);
    void back();
    /// Types `text` on the keyboard, for the text field that has it.
    void type(std::string_view text);
    /// Clicks the active object at that name or path, as the widget kit's buttons are clicked.
    bool click(std::string_view name_or_path);

    // ---- Reading ----
    /// The active object of that name or path (as the game finds it), or null.
    qv::GameObject* find(std::string_view name_or_path) const { return game_->world().find(name_or_path); }
    /// The object at that path from a root object, active or not, or null.
    qv::GameObject* find_any(std::string_view path) const;
    /// The first component T on the object at that path (active or not), or null.
    template <typename T>
    T* component(std::string_view path) const {
        qv::GameObject* go = find_any(path);
        return go ? go->get_component<T>() : nullptr;
    }

    /// A fresh, empty folder for one test's files, named `name` and the running test: CTest runs
    /// the cases of one file side by side, and each must not empty another's folder.
    static std::filesystem::path temp_dir(std::string_view name);
    /// A fresh asset folder (for Options::asset_root) holding the shipped templates and one level,
    /// `level_json`, as "Mode1/mode1_lvl1".
    static std::filesystem::path level_asset_root(std::string_view name, const std::string& level_json);
    /// Level JSON for the 20 × 12 walled room most test levels start from (its floor and the walls
    /// "wall_north", "wall_south", "wall_west", "wall_east"), followed by `children`, more entries of
    /// its "children" array.
    static std::string room_level(std::string_view children);

private:
    qv::log::Capture log_;
    std::unique_ptr<Game> game_;
    std::shared_ptr<InputFeed> feed_;
};

}  // namespace quorvik::test
