#include "app/game.h"

#include "app/save_notice.h"
#include "app/script_runner.h"
#include "ads/ad_engine.h"
#include "menus/load_levels.h"
#include "platform/ui/btn_name.h"
#include "state/game_play_script.h"
#include "platform/audio/audio_system.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/net/web_requests.h"
#include "platform/physics/physics_world.h"
#include "platform/services/analytics.h"
#include "platform/services/mail.h"
#include "platform/services/system_services.h"
#include "platform/ui/immediate_gui.h"
#include "platform/ui/ui_focus.h"
#include "platform/ui/ui_input.h"
#include "platform/store/prefs.h"
#include "scenes/registry.h"
#include "thief/key_steering.h"

#include <cstdlib>

namespace quorvik {

Game::Game(GameSetup setup) {
    reset_game_statics();
    register_game_types();
    prefs_ = setup.prefs ? std::shared_ptr<qv::Prefs>(std::move(setup.prefs)) : qv::Prefs::in_memory();
    world_ = std::make_unique<qv::World>(setup.seed);
    if (!setup.asset_root.empty()) world_->templates().set_asset_root(setup.asset_root);

    world_->install<qv::Prefs>(prefs_);
    world_->install<qv::Settings>(std::make_shared<qv::Settings>(std::move(setup.settings)));
    // Input first among the systems: its pump opens the frame, the feeders after it fill it.
    input_ = std::make_shared<qv::Input>();
    world_->install<qv::Input>(input_);
    if (setup.input_feed) world_->install<qv::System>(std::move(setup.input_feed));
    if (setup.script) {
        script_ = std::make_shared<ScriptRunner>(*input_, std::move(*setup.script));
        world_->install<ScriptRunner>(script_);
    }
    // Silent unless the window build hands in a speaker backend.
    world_->install<qv::AudioSystem>(std::make_shared<qv::AudioSystem>(std::move(setup.audio)));
    // Finished web requests report in step 1, after input, on the main thread.
    world_->install<qv::WebRequests>(
        std::make_shared<qv::WebRequests>(qv::web_limits_from(world_->service<qv::Settings>())));
    // The keys and a stick steer the thief by the pointer, after the backends have fed them.
    world_->install<KeySteering>(std::make_shared<KeySteering>());
    // The widget kit reads this frame's pointer after the feeders above have filled it; the
    // keyboard's highlight after the pointer.
    world_->install<qv::UiInput>(std::make_shared<qv::UiInput>());
    world_->install<qv::UiFocus>(std::make_shared<qv::UiFocus>());
    world_->install<qv::ImmediateGui>(std::make_shared<qv::ImmediateGui>());
    // After the GUI: a run whose progress cannot be saved says so on screen at its start.
    if (!prefs_->unsaved_reason().empty())
        world_->install<SaveNotice>(std::make_shared<SaveNotice>(prefs_->unsaved_reason()));
    world_->install<qv::PhysicsWorld>(std::make_shared<qv::PhysicsWorld>());
    // Analytics events go beside the save; with an in-memory save they stay in memory.
    world_->install<qv::Analytics>(std::make_shared<qv::Analytics>(qv::Analytics::file_beside(prefs_->path())));
    register_scenes(*world_);
    // Mail an earlier run could not send goes out now, on the mail service's own thread.
    qv::mailer(*world_);
}

Game::~Game() = default;

bool Game::open(std::string_view scene) {
    // The start-up scene makes the ad engine that lives for the whole run; a run that opens
    // another scene first (a level, a test) gets it here, as that scene would have found it.
    if (scene != "engine" && world_->scenes().has_scene(scene)) ensure_ad_engine(*world_);
    return world_->load_scene_now(scene);
}

bool Game::quit_requested() const {
    const auto* services = world_->find_service<qv::SystemServices>();
    return services && services->quit_requested();
}

bool Game::start_level(int mode, int level) {
    load_levels::current_mode = mode;
    load_levels::currentLevel = level;
    load_levels::isLevelBtnPressed_mode1 = true;
    // As on the level page: the pressed button is named by its level number, and the menus have
    // read the progress lists and run the game-state load (storing its defaults) before any
    // level opens. The loader object goes with the scene change.
    qv::ui::BtnName = std::to_string(level);
    load_levels::LoadProgress(*prefs_);
    world_->create("game state load").add_component<GamePlayScript>().LoadGameState();
    return open("mode1");
}

std::filesystem::path default_save_path() {
    namespace fs = std::filesystem;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "quorvik" / "prefs.sqlite3";
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ".local" / "share" / "quorvik" / "prefs.sqlite3";
    return fs::path("prefs.sqlite3");
}

}  // namespace quorvik
