// Game: the runtime wired with the backends of one run, and the game's types and scenes.
#pragma once

#include "platform/audio/audio_system.h"
#include "platform/core/settings.h"
#include "platform/core/world.h"
#include "platform/input/script.h"

#include <filesystem>
#include <memory>
#include <optional>

namespace qv {
class Input;
class Prefs;
}  // namespace qv

namespace quorvik {

class ScriptRunner;

/// What one run is made of. Only the app (and the test harness) choose these.
struct GameSetup {
    std::unique_ptr<qv::Prefs> prefs;     // the save; an in-memory store when null
    uint64_t seed = 1;
    std::optional<qv::Script> script;     // scripted input (headless runs)
    std::filesystem::path asset_root;     // empty: the build's assets folder
    std::unique_ptr<qv::AudioBackend> audio;  // the speakers; null: silent
    std::shared_ptr<qv::System> input_feed;   // a further input source (tests), run right after input
    qv::Settings settings;                    // outside services' ids and addresses
};

/// Owns the World and the backends it was given. Everything runs on the calling thread.
class Game {
public:
    explicit Game(GameSetup setup);
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    qv::World& world() { return *world_; }
    qv::Input& input() { return *input_; }
    qv::Prefs& prefs() { return *prefs_; }
    /// The script being played, or null.
    ScriptRunner* script() { return script_.get(); }

    /// Builds `scene` now (before the first frame); false, with a logged error, if unknown. Any
    /// scene but the start-up scene "engine" also gets the ad engine that scene would have made.
    bool open(std::string_view scene);
    /// Opens the gameplay scene on a level, as pressing that level's button on the level page does.
    bool start_level(int mode, int level);
    /// Steps one frame.
    void step() { world_->step(); }
    /// The game asked to quit (the exit prompt's "yes"): the run ends after this frame, exit status 0.
    bool quit_requested() const;

private:
    std::shared_ptr<qv::Prefs> prefs_;
    std::shared_ptr<qv::Input> input_;
    std::shared_ptr<ScriptRunner> script_;
    std::unique_ptr<qv::World> world_;
};

/// The default save: $XDG_DATA_HOME/quorvik/prefs.sqlite3, else ~/.local/share/quorvik/prefs.sqlite3.
std::filesystem::path default_save_path();

}  // namespace quorvik
