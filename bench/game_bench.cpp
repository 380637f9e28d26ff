// Whole-game costs: a recorded attempt played headless (how fast tests and replays run),
// placing a level, and building the gameplay scene.
#include <benchmark/benchmark.h>

#include "app/game.h"
#include "app/script_runner.h"
#include "platform/core/log.h"
#include "platform/store/prefs.h"
#include "state/prefs_codec.h"

#include <fstream>
#include <regex>
#include <sstream>

namespace {

/// A game on a fresh in-memory save with the tutorials done, optionally playing a route.
std::unique_ptr<quorvik::Game> make_game(std::optional<qv::Script> script = {}, uint64_t seed = 1) {
    quorvik::GameSetup setup;
    setup.seed = seed;
    setup.prefs = qv::Prefs::in_memory();
    for (const char* key : {"isTutorial", "isTutorial_level2", "isTutorial_level3"})
        PrefsCodec::StoreBool(*setup.prefs, key, false);
    setup.script = std::move(script);
    return std::make_unique<quorvik::Game>(std::move(setup));
}

struct Route {
    qv::Script script;
    uint64_t seed = 1;  // the seed it was recorded with, from its header's command ("--seed 7")
};

// The recorded route of a level; an empty script when the level has none yet.
Route route(int mode, int level) {
    std::ifstream in(std::string(QV_ROUTE_DIR) + "/mode" + std::to_string(mode) + "_lvl" + std::to_string(level) +
                     ".txt");
    std::stringstream text;
    text << in.rdbuf();
    Route r;
    std::string error;
    qv::parse_script(text.str(), r.script, error);
    std::smatch m;
    const std::string all = text.str();
    if (std::regex_search(all, m, std::regex(R"(--seed (\d+))"))) r.seed = std::stoull(m[1]);
    return r;
}

// One attempt from placement to the credited score, frames per second of wall time: every level on
// its recorded route (arguments: mode, level).
void BM_GameFullAttempt(benchmark::State& state) {
    qv::log::set_console_level("off");
    const int mode = static_cast<int>(state.range(0));
    const int level = static_cast<int>(state.range(1));
    const Route r = route(mode, level);
    if (r.script.events.empty()) {
        state.SkipWithError("no recorded route");
        return;
    }
    int64_t frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto game = make_game(r.script, r.seed);
        game->start_level(mode, level);
        state.ResumeTiming();
        while (!game->script()->ended()) {
            game->step();
            ++frames;
        }
        state.PauseTiming();
        game.reset();
        state.ResumeTiming();
    }
    state.counters["frames_per_second"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_GameFullAttempt)
    ->ArgsProduct({{1, 2, 3}, benchmark::CreateDenseRange(1, 18, 1)})
    ->ArgNames({"mode", "level"})
    ->Unit(benchmark::kMillisecond);

// Instantiating a level's template (parsed once, as in play).
void BM_GamePlaceLevel(benchmark::State& state) {
    qv::log::set_console_level("off");
    auto game = make_game();
    game->open("mode1");
    for (auto _ : state) {
        qv::GameObject* level = game->world().templates().instantiate("Mode1/mode1_lvl2");
        benchmark::DoNotOptimize(level);
        state.PauseTiming();
        if (level) game->world().destroy(*level);
        game->step();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_GamePlaceLevel)->Unit(benchmark::kMicrosecond);

// Building the gameplay scene, as every retry and next level does.
void BM_GameLoadMode1(benchmark::State& state) {
    qv::log::set_console_level("off");
    auto game = make_game();
    for (auto _ : state) game->open("mode1");
}
BENCHMARK(BM_GameLoadMode1)->Unit(benchmark::kMicrosecond);

}  // namespace
