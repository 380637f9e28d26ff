// Drawing costs on this machine's OpenGL (offscreen through SDL, so Mesa's software rasteriser where
// there is no GPU): one 1280×720 frame of level 1-1 as it plays, and the same with the pause panel up.
// Each frame is drawn and finished (glFinish), never read back; stepping the game between frames is
// left out of the timing. Both wall time and the CPU time of every thread: the rasteriser's own
// threads do most of the work, and how many it runs (LP_NUM_THREADS, which the game sets unless the
// environment does, see open_view) trades one against the other.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>

#include "app/game.h"
#include "app/script_runner.h"
#include "app/window_run.h"
#include "platform/core/log.h"
#include "platform/store/prefs.h"
#include "state/prefs_codec.h"

namespace {

// The offscreen window, opened once for the whole program (SDL keeps video up until exit anyway).
quorvik::View* view() {
    static std::unique_ptr<quorvik::View> v = [] {
        auto out = std::make_unique<quorvik::View>();
        if (!quorvik::open_view(quorvik::offscreen_config(), *out)) out.reset();
        return out;
    }();
    return v.get();
}

std::string level_route() {
    std::ifstream in(std::string(QV_ROUTE_DIR) + "/mode1_lvl1.txt");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Level 1-1 with its tutorial done, playing `script`, stepped `seconds` (past the intro).
std::unique_ptr<quorvik::Game> playing_level(const std::string& script_text, int seconds) {
    quorvik::GameSetup setup;
    setup.prefs = qv::Prefs::in_memory();
    for (const char* key : {"isTutorial", "isTutorial_level2", "isTutorial_level3"})
        PrefsCodec::StoreBool(*setup.prefs, key, false);
    qv::Script script;
    std::string error;
    qv::parse_script(script_text, script, error);
    setup.script = std::move(script);
    auto game = std::make_unique<quorvik::Game>(std::move(setup));
    game->start_level(1, 1);
    for (int i = 0; i < seconds * 60; ++i) game->step();
    return game;
}

void draw_frames(benchmark::State& state, const std::string& script, int seconds) {
    qv::log::set_console_level("off");
    quorvik::View* v = view();
    if (!v) return state.SkipWithError("no offscreen OpenGL 3.3 here");
    auto game = playing_level(script, seconds);
    const char* threads = std::getenv("LP_NUM_THREADS");
    state.counters["rasteriser_threads"] = threads ? std::atof(threads) : 0;
    v->renderer->draw(game->world());  // first draw builds the pictures and texts it needs
    glFinish();
    for (auto _ : state) {
        v->renderer->draw(game->world());
        glFinish();
        state.PauseTiming();
        game->step();
        if (game->script()->ended()) game = playing_level(script, seconds);
        state.ResumeTiming();
    }
}

// A frame of play: the level, the thief walking its route, the head-up display.
void BM_RenderLevelFrame(benchmark::State& state) {
    draw_frames(state, level_route(), 3);
}
BENCHMARK(BM_RenderLevelFrame)->Unit(benchmark::kMillisecond)->MinTime(2)->UseRealTime()->MeasureProcessCPUTime();

// The pause panel over the dimmed level: the most widgets a frame of play shows.
void BM_RenderPausedFrame(benchmark::State& state) {
    draw_frames(state, "3.1 click pause_btn\n600 end\n", 5);
}
BENCHMARK(BM_RenderPausedFrame)->Unit(benchmark::kMillisecond)->MinTime(2)->UseRealTime()->MeasureProcessCPUTime();

// The completion panel over the dimmed level, the interstitial's loading prompt over it: the
// heaviest frame an attempt shows.
void BM_RenderCompletionFrame(benchmark::State& state) {
    draw_frames(state, level_route(), 21);
}
BENCHMARK(BM_RenderCompletionFrame)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

}  // namespace
