// Hazard costs: a crowded level (every hazard family many times over) stepped headless while its
// countdown runs, the same crowd doubled, quadrupled and multiplied by eight to see how the cost
// grows, and the cost a camera or a laser adds to a frame.
#include <benchmark/benchmark.h>

#include "app/game.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/store/prefs.h"
#include "platform/ui/label.h"
#include "state/game_play_script.h"
#include "state/prefs_codec.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

struct Crowd {
    int cameras = 0, officers = 0, lasers_each = 0, guns = 0, presses = 0, detectors = 0;
    int count() const { return cameras + officers + 3 * lasers_each + guns + presses + detectors; }
};

// 10 cameras, 10 officers, 10 lasers of each of the three kinds, 5 guns, 5 presses, 10 detectors.
constexpr Crowd kCrowd{10, 10, 10, 5, 5, 10};

Crowd times(const Crowd& c, int k) {
    return {c.cameras * k, c.officers * k, c.lasers_each * k, c.guns * k, c.presses * k, c.detectors * k};
}

constexpr int kColumns = 9;  // hazards across the hall, 5 m apart
constexpr float kCell = 5.0f;

json at(const char* tmpl, float x, float z) { return {{"template", tmpl}, {"position", {x, 0.5, z}}}; }

// A hall 60 m across and as deep as the crowd needs (40 m for the plain crowd: the hazards keep
// the same spacing whatever their number), with the thief in a walled pen of its own, so nothing
// catches it and every hazard keeps working for the whole run.
json crowded_level(const Crowd& c) {
    const int rows = std::max(8, (c.count() + kColumns - 1) / kColumns);
    const float depth = static_cast<float>(rows) * kCell;
    json kids = json::array();
    kids.push_back(
        {{"template", "floor"}, {"position", {0, -0.05, depth / 2 - 20}}, {"scale", {60, 0.1, depth}}});
    kids.push_back({{"template", "_Player"}, {"position", {-27, 0.5, -17}}});
    kids.push_back({{"template", "joystick"}});
    kids.push_back({{"template", "key"}, {"position", {-25, 0.5, -17}}});
    kids.push_back({{"template", "exit_door"}, {"position", {-28, 0.75, -15}}});
    kids.push_back({{"template", "wall"}, {"position", {-24, 0.5, -16}}, {"scale", {0.5, 1, 8}}});
    kids.push_back({{"template", "wall"}, {"position", {-27, 0.5, -12}}, {"scale", {6, 1, 0.5}}});
    int n = 0;
    auto slot = [&n](float& x, float& z) {  // a grid of cells across the rest of the hall
        x = -18.0f + static_cast<float>(n % kColumns) * kCell;
        z = -16.0f + static_cast<float>(n / kColumns) * kCell;
        ++n;
    };
    float x, z;
    for (int i = 0; i < c.cameras; ++i) slot(x, z), kids.push_back(at("ccCamMain", x, z));
    for (int i = 0; i < c.officers; ++i) {
        slot(x, z);
        const std::string route = "route_" + std::to_string(i);
        kids.push_back({{"name", route},
                        {"children", {{{"name", "a"}, {"position", {x, 0.5, z}}}, {{"name", "b"}, {"position", {x + 2, 0.5, z}}}}}});
        json officer = at("police", x, z);
        officer["name"] = "police_" + std::to_string(i);
        officer["components"] = {{{"type", "PolicePathManager"}, {"motherHolder", route}}};
        kids.push_back(officer);
    }
    for (int i = 0; i < c.lasers_each; ++i) {
        slot(x, z), kids.push_back(at("laser", x, z));
        slot(x, z), kids.push_back(at("moving_laser", x, z));
        slot(x, z), kids.push_back(at("rotary_laser", x, z));
    }
    for (int i = 0; i < c.guns; ++i) slot(x, z), kids.push_back(at("machine_gun", x, z));
    for (int i = 0; i < c.presses; ++i) slot(x, z), kids.push_back(at("press", x, z));
    for (int i = 0; i < c.detectors; ++i) slot(x, z), kids.push_back(at("noise_detector", x, z));
    return {{"name", "mode1_lvl1"}, {"children", kids}};
}

constexpr int kIntroFrames = 240;  // the level's intro: hazards start when it is over
// Level 1-1 gives 45 s; the level is placed again well before its countdown runs out, so every
// timed frame is a frame of play with every hazard moving.
constexpr int kPlayFrames = 30 * 60;

// Places the level again and plays it past its intro.
void replay(quorvik::Game& game) {
    game.start_level(1, 1);
    for (int i = 0; i < kIntroFrames; ++i) game.step();
}

// The level is in play: no hold on movement, the countdown still above zero.
bool in_play(quorvik::Game& game) {
    if (GamePlayScript::levelCompleted_stop_movement || GamePlayScript::isLevelOver) return false;
    const qv::GameObject* timer = game.world().find("TimerLabel");
    const auto* label = timer ? timer->get_component<qv::Label>() : nullptr;
    return label && label->text != "0";
}

// Steps the placed crowded level while it is in play; reports frames per second.
void run_crowd(benchmark::State& state, const Crowd& crowd) {
    qv::log::set_console_level("off");
    const fs::path root = fs::temp_directory_path() / ("quorvik_hazard_bench_" + std::to_string(getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "levels" / "Mode1");
    fs::copy(fs::path(QV_ASSET_DIR) / "templates", root / "templates");
    std::ofstream(root / "levels" / "Mode1" / "mode1_lvl1.json") << crowded_level(crowd).dump(1);

    quorvik::GameSetup setup;
    setup.prefs = qv::Prefs::in_memory();
    for (const char* key : {"isTutorial", "isTutorial_level2", "isTutorial_level3"})
        PrefsCodec::StoreBool(*setup.prefs, key, false);
    setup.asset_root = root;
    quorvik::Game game(std::move(setup));
    replay(game);
    int64_t frames = 0, since_placed = 0;
    bool playing = true;  // checked whenever a stretch of play ends
    for (auto _ : state) {
        if (since_placed == kPlayFrames) {
            state.PauseTiming();
            playing = playing && in_play(game);
            replay(game);
            since_placed = 0;
            state.ResumeTiming();
        }
        game.step();
        ++frames, ++since_placed;
    }
    playing = playing && in_play(game);
    state.counters["frames_per_second"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    state.counters["hazards"] = crowd.count();
    fs::remove_all(root);
    if (!playing)
        state.SkipWithError(
            "the level left play while timed: the figure includes frames with hazards standing still");
}

// The crowd times 1, 2, 4 and 8 in a hall as many times as deep: linear growth keeps the cost per
// hazard flat.
void BM_HazardCrowdedLevel(benchmark::State& state) {
    run_crowd(state, times(kCrowd, static_cast<int>(state.range(0))));
}
BENCHMARK(BM_HazardCrowdedLevel)
    ->ArgName("times")
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(8)
    ->Unit(benchmark::kMicrosecond);

// The same hall empty, then with ten cameras, then with ten static lasers: the differences
// divided by ten are the cost of one.
void BM_HazardEmptyHall(benchmark::State& state) { run_crowd(state, {}); }
BENCHMARK(BM_HazardEmptyHall)->Unit(benchmark::kMicrosecond);
void BM_HazardTenCameras(benchmark::State& state) { run_crowd(state, {10, 0, 0, 0, 0, 0}); }
BENCHMARK(BM_HazardTenCameras)->Unit(benchmark::kMicrosecond);
void BM_HazardTenLaserTriples(benchmark::State& state) { run_crowd(state, {0, 0, 10, 0, 0, 0}); }
BENCHMARK(BM_HazardTenLaserTriples)->Unit(benchmark::kMicrosecond);

}  // namespace
