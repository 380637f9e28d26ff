// The runtime's per-frame costs: an idle frame over many components, a routine resume and a
// delayed call by name. Levels hold a few hundred components and dozens of routines, and the
// game steps up to a few frames per display refresh on a phone, so these stay far under a frame.
#include <benchmark/benchmark.h>

#include "platform/core/world.h"

namespace {

// Takes part in every per-frame step and does nothing there.
struct Idle : qv::Component {
    static constexpr const char* type_name = "Idle";
    void update() override {}
    void late_update() override {}
};

// Routines that do nothing but wait, and a handler that does nothing but get called.
struct Busy : qv::Component {
    static constexpr const char* type_name = "Busy";
    static void describe(qv::TypeBuilder<Busy>& t) {
        t.op("frames", &Busy::frames).op("zero_waits", &Busy::zero_waits).op("ping", &Busy::ping);
    }
    int64_t passes = 0, pings = 0;
    qv::Routine frames() {
        for (;;) {
            ++passes;
            co_await qv::next_frame();
        }
    }
    qv::Routine zero_waits() {
        for (;;) {
            ++passes;
            co_await qv::wait_seconds(0);
        }
    }
    void ping() { ++pings; }
};

void BM_CoreStepIdleComponents(benchmark::State& state) {
    qv::World world;
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) world.create("Idle").add_component<Idle>();
    world.step();  // every start done
    for (auto _ : state) world.step();
    state.counters["components"] = n;
}
BENCHMARK(BM_CoreStepIdleComponents)->Arg(1000)->Unit(benchmark::kMicrosecond);

// One frame resumes every routine once; the figure per resume is the frame divided by their number.
void BM_CoreRoutineResume(benchmark::State& state) {
    qv::World world;
    Busy& busy = world.create("Busy").add_component<Busy>();
    const int n = static_cast<int>(state.range(0));
    const char* routine = state.range(1) ? "zero_waits" : "frames";
    for (int i = 0; i < n; ++i) busy.start_routine(routine);
    world.step();
    for (auto _ : state) world.step();
    state.SetLabel(routine);
    state.SetItemsProcessed(state.iterations() * n);
    state.counters["per_resume"] =
        benchmark::Counter(static_cast<double>(state.iterations() * n),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CoreRoutineResume)->Args({1000, 0})->Args({1000, 1})->Unit(benchmark::kMicrosecond);

// `n` delayed calls by name per frame, each scheduled and then fired in that frame.
void BM_CoreInvokeByName(benchmark::State& state) {
    qv::World world;
    Busy& busy = world.create("Busy").add_component<Busy>();
    const int n = static_cast<int>(state.range(0));
    world.step();
    for (auto _ : state) {
        for (int i = 0; i < n; ++i) busy.invoke("ping", 0);
        world.step();
    }
    if (busy.pings != static_cast<int64_t>(state.iterations()) * n) state.SkipWithError("calls were lost");
    state.SetItemsProcessed(state.iterations() * n);
    state.counters["per_call"] =
        benchmark::Counter(static_cast<double>(state.iterations() * n),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CoreInvokeByName)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
