#include "app/headless.h"

#include <algorithm>
#include <cstdio>
#include <random>

#include "app/front_end.h"
#include "app/game.h"
#include "app/level_overview.h"
#include "app/route_recorder.h"
#include "app/script_runner.h"
#include "app/settings_files.h"
#include "level/attempt_record.h"
#include "platform/core/log.h"
#include "platform/core/templates.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/store/prefs.h"
#include "state/lessons.h"
#include "state/prefs_codec.h"

namespace quorvik {
namespace {

constexpr double kDefaultSeconds = 10;  // a headless run with no limit and no script

bool read_script(const std::string& path, qv::Script& out) {
    std::string error;
    if (!qv::load_script(path, out, error)) {
        std::fprintf(stderr, "quorvik: the script %s: %s\n", path.c_str(), error.c_str());
        return false;
    }
    return true;
}

// A level that cannot be placed leaves the thief nowhere: the run stops at once, saying why,
// rather than playing an empty room to its end.
bool level_refused(Game& game, uint64_t& seen) {
    const qv::Templates& templates = game.world().templates();
    if (templates.refusals() == seen) return false;
    seen = templates.refusals();
    const qv::Templates::Refusal& r = templates.last_refusal();
    if (!r.path.starts_with("Mode")) return false;
    std::fprintf(stderr, "quorvik: the level %s cannot be played: %s\n", r.path.c_str(), r.message.c_str());
    return true;
}

}  // namespace

std::unique_ptr<Game> boot_game(const Options& options, std::shared_ptr<qv::System> input_feed,
                                int& exit_code, std::unique_ptr<qv::AudioBackend> audio) {
    exit_code = 2;
    GameSetup setup;
    setup.seed = options.seed ? *options.seed : std::random_device{}();
    if (!options.script.empty()) {
        qv::Script script;
        if (!read_script(options.script, script)) return nullptr;
        setup.script = std::move(script);
    }
    setup.input_feed = std::move(input_feed);
    setup.audio = std::move(audio);
    const std::filesystem::path save = options.save.empty() ? default_save_path() : std::filesystem::path(options.save);
    if (const std::string why = qv::Prefs::refuse_reason(save); !why.empty()) {
        // A save is a file: a folder, a pipe or a device at its path is the player's, left alone.
        std::fprintf(stderr, "quorvik: the save %s cannot be used: %s; name a file with --save\n", save.c_str(),
                     why.c_str());
        return nullptr;
    }
    setup.prefs = qv::Prefs::open(save);
    if (options.skip_tutorials) quorvik::mark_lessons_done(*setup.prefs);
    setup.settings = load_settings(default_settings_sources());
    qv::log::info("seed {}", setup.seed);

    auto game = std::make_unique<Game>(std::move(setup));
    if (options.level) {
        if (!game->start_level(options.level->mode, options.level->level)) return nullptr;
    } else if (!game->open(options.scene.empty() ? "engine" : options.scene)) {
        return nullptr;
    }
    exit_code = 0;
    return game;
}

int run_headless(const Options& options) {
    // Screenshots need eyes: an offscreen window, opened only when asked for, so plain headless
    // runs never load a display, GL or the window module at all.
    std::unique_ptr<Eyes> shots;
    if (!options.screenshots.empty() || options.first_frame_report)
        if (const FrontEnd* front = load_front_end("; no screenshots"))
            shots = front->open_eyes(options, "; no screenshots");
    if (options.first_frame_report && !shots) return 1;

    int code = 0;
    std::unique_ptr<Game> owned = boot_game(options, nullptr, code);
    if (!owned) return code;
    Game& game = *owned;
    // The game lays itself out for the screen it is shown on, pictured or not.
    if (options.window_size) game.input().set_screen_size(options.window_size->first, options.window_size->second);
    const std::shared_ptr<RouteRecorder> recorder = start_recording(game, options);
    install_level_overview(game, options);
    if (shots) shots->attach(game.world());  // the game's own screenshots

    int64_t limit = -1;
    if (options.frames) limit = *options.frames;
    if (options.seconds) limit = static_cast<int64_t>(*options.seconds * 60 + 0.5);
    if (limit < 0 && !game.script()) {
        // With no limit given, the run lasts long enough to take every picture asked for.
        const double seconds = std::max(kDefaultSeconds, shots ? shots->last_seconds() + 1.0 / 60 : 0.0);
        limit = static_cast<int64_t>(seconds * 60 + 0.5);
    }

    int64_t frames = 0;
    uint64_t refusals_seen = game.world().templates().refusals();
    while (limit < 0 || frames < limit) {
        game.step();
        ++frames;
        if (level_refused(game, refusals_seen)) return 1;
        if (options.first_frame_report) {
            // Offscreen the first frame is shown once it is drawn and swapped.
            shots->show(game.world());
            report_first_frame("first_frame_ms");  // offscreen, the game's own frame is the first
            return report_first_frame("first_game_frame_ms"), 0;
        }
        if (shots) shots->take(game.world(), game.world().time().unscaled_time());
        if (game.quit_requested()) break;  // the save is written already: every write is durable
        if (ScriptRunner* s = game.script(); s && limit < 0 && (s->ended() || s->finished())) break;
        if (ScriptRunner* s = game.script(); s && s->ended()) break;
    }
    if (recorder && !recorder->finish(game.world())) code = 1;
    if (shots && !shots->done())
        std::fprintf(stderr, "quorvik: the run ended before %.3f s of frames; later screenshots not taken\n",
                     shots->last_seconds());
    std::printf("quorvik: frames=%lld game_seconds=%.3f seed=%llu scene=%s", static_cast<long long>(frames),
                game.world().time().time(), static_cast<unsigned long long>(game.world().random().seed()),
                game.world().scenes().current().c_str());
    if (const AttemptRecord& a = last_attempt; a.outcome != AttemptRecord::Outcome::None)
        std::printf(" level=%d-%d outcome=%s seconds_left=%d money=%d extra_time=%d score=%d stars=%d", a.mode, a.level,
                    AttemptRecord::outcome_name(a.outcome), a.seconds_left, a.money, a.extra_time_uses, a.score,
                    a.stars);
    std::printf("\n");
    return code;
}

}  // namespace quorvik
