// What requests to a configuration server that never answers cost each frame: the main-thread
// time of a frame while the ad engine's four requests hang (until their time-out), against the
// same frame with nothing in flight. No frame may wait on the network.
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <memory>

#include "ads/ad_engine.h"
#include "ads/ads_manager.h"
#include "platform/core/log.h"
#include "platform/core/settings.h"
#include "platform/core/world.h"
#include "platform/net/web_requests.h"

namespace {

using Clock = std::chrono::steady_clock;

// Listens on loopback and never accepts: connections complete in the kernel and nothing answers.
struct SilentPort {
    SilentPort() {
        fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
        listen(fd, 16);
        port = ntohs(addr.sin_port);
    }
    ~SilentPort() { close(fd); }
    int fd = -1;
    int port = 0;
};

// Frames of an engine whose server is `server` ("" for none), timed one by one after the first.
void step_frames(benchmark::State& state, const std::string& server) {
    qv::log::set_console_level("off");
    AdsManager::ResetStatics();
    AdEngine::ResetStatics();
    qv::World world(1);
    auto settings = std::make_shared<qv::Settings>();
    settings->set("ads.server", server);
    world.install<qv::Settings>(settings);
    qv::WebLimits limits;
    limits.total_ms = 60000;  // the requests stay in flight for the whole benchmark
    auto& web = world.install(std::make_shared<qv::WebRequests>(limits));
    ensure_ads_manager(world);
    AdEngine& engine = world.create("AdEngine").add_component<AdEngine>();
    engine.internet_reachable = [] { return true; };
    world.step();  // sends them
    double worst = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        world.step();
        const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
        worst = std::max(worst, seconds);
        state.SetIterationTime(seconds);
    }
    state.counters["in_flight"] = web.pending();
    state.counters["worst_us"] = worst * 1e6;
}

void BM_NetFrameWithRequestsHanging(benchmark::State& state) {
    SilentPort port;
    step_frames(state, "http://127.0.0.1:" + std::to_string(port.port));
}
BENCHMARK(BM_NetFrameWithRequestsHanging)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(2000);

void BM_NetFrameWithNothingInFlight(benchmark::State& state) { step_frames(state, ""); }
BENCHMARK(BM_NetFrameWithNothingInFlight)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(2000);

}  // namespace
