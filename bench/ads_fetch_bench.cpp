// What the three ad configuration fetches cost the main thread: the frames they span against a
// local configuration server, less the same frames stepped with fetching off. The network's own
// time passes between frames and is not counted.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <sstream>
#include <thread>

#include "ads/ad_engine.h"
#include "ads/ads_manager.h"
#include "config_server.h"
#include "platform/core/log.h"
#include "platform/core/settings.h"
#include "platform/core/world.h"
#include "platform/net/web_requests.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Run {
    double seconds = 0;  // main-thread time inside the frames
    int frames = 0;
};

/// Steps a fresh engine's frames until its three answers are in (or `frames` frames when given).
Run step_engine(const std::string& server, int frames = 0) {
    AdsManager::ResetStatics();
    AdEngine::ResetStatics();
    qv::World world(1);
    auto settings = std::make_shared<qv::Settings>();
    settings->set("ads.server", server);
    world.install<qv::Settings>(settings);
    world.install<qv::WebRequests>(std::make_shared<qv::WebRequests>());
    ensure_ads_manager(world);
    AdEngine& engine = world.create("AdEngine").add_component<AdEngine>();
    engine.internet_reachable = [] { return true; };
    auto answered = [&] {
        return engine.running_routines("WaitForRequestBanner") +
                   engine.running_routines("WaitForRequestIntertetial") +
                   engine.running_routines("WaitForRequestVideo") ==
               0;
    };
    Run run;
    while (frames > 0 ? run.frames < frames : run.frames < 2000) {
        const auto t0 = Clock::now();
        world.step();
        run.seconds += std::chrono::duration<double>(Clock::now() - t0).count();
        ++run.frames;
        if (frames == 0 && run.frames > 1 && answered()) break;
        std::this_thread::sleep_for(std::chrono::microseconds(500));  // the network's time, uncounted
    }
    return run;
}

void BM_AdsConfigurationFetchMainThread(benchmark::State& state) {
    qv::log::set_console_level("off");
    std::ostringstream server_log;
    quorvik::tools::ConfigServer server({}, server_log);
    server.start();
    const std::string address = "http://127.0.0.1:" + std::to_string(server.port());
    double added_total = 0;
    int frames_total = 0;
    for (auto _ : state) {
        const Run with = step_engine(address);
        const Run without = step_engine("", with.frames);
        const double added = with.seconds > without.seconds ? with.seconds - without.seconds : 0;
        state.SetIterationTime(added);
        added_total += added;
        frames_total += with.frames;
    }
    server.stop();
    state.counters["added_ms"] =
        benchmark::Counter(added_total * 1e3 / static_cast<double>(state.iterations()));
    state.counters["frames"] =
        benchmark::Counter(static_cast<double>(frames_total) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_AdsConfigurationFetchMainThread)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(50);

}  // namespace
