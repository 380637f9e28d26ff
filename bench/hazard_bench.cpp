// Hazard costs: a crowded level (every hazard family many times over) stepped headless, and the
// cost a camera or a laser adds to a frame.
#include <benchmark/benchmark.h>

#include "app/game.h"
#include "platform/core/log.h"
#include "platform/store/prefs.h"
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
};

json at(const char* tmpl, float x, float z) { return {{"template", tmpl}, {"position", {x, 0.5, z}}}; }

// A 60 x 40 hall with the thief in a walled pen of its own, so nothing catches it and every hazard
// keeps working for the whole run.
json crowded_level(const Crowd& c) {
    json kids = json::array();
    kids.push_back({{"template", "floor"}, {"position", {0, -0.05, 0}}, {"scale", {60, 0.1, 40}}});
    kids.push_back({{"template", "_Player"}, {"position", {-27, 0.5, -17}}});
    kids.push_back({{"template", "joystick"}});
    kids.push_back({{"template", "key"}, {"position", {-25, 0.5, -17}}});
    kids.push_back({{"template", "exit_door"}, {"position", {-28, 0.75, -15}}});
    kids.push_back({{"template", "wall"}, {"position", {-24, 0.5, -16}}, {"scale", {0.5, 1, 8}}});
    kids.push_back({{"template", "wall"}, {"position", {-27, 0.5, -12}}, {"scale", {6, 1, 0.5}}});
    int n = 0;
    auto slot = [&n](float& x, float& z) {  // a grid of cells across the rest of the hall
        x = -18.0f + static_cast<float>(n % 9) * 5.0f;
        z = -16.0f + static_cast<float>(n / 9) * 5.0f;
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

// Steps the placed crowded level; reports frames per second.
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
    game.start_level(1, 1);
    for (int i = 0; i < 240; ++i) game.step();  // past the intro: every hazard is running
    int64_t frames = 0;
    for (auto _ : state) {
        game.step();
        ++frames;
    }
    state.counters["frames_per_second"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    fs::remove_all(root);
}

void BM_HazardCrowdedLevel(benchmark::State& state) { run_crowd(state, {10, 10, 10, 5, 5, 10}); }
BENCHMARK(BM_HazardCrowdedLevel)->Unit(benchmark::kMicrosecond);

// The same hall empty, then with ten cameras, then with ten static lasers: the differences
// divided by ten are the cost of one.
void BM_HazardEmptyHall(benchmark::State& state) { run_crowd(state, {}); }
BENCHMARK(BM_HazardEmptyHall)->Unit(benchmark::kMicrosecond);
void BM_HazardTenCameras(benchmark::State& state) { run_crowd(state, {10, 0, 0, 0, 0, 0}); }
BENCHMARK(BM_HazardTenCameras)->Unit(benchmark::kMicrosecond);
void BM_HazardTenLaserTriples(benchmark::State& state) { run_crowd(state, {0, 0, 10, 0, 0, 0}); }
BENCHMARK(BM_HazardTenLaserTriples)->Unit(benchmark::kMicrosecond);

}  // namespace
