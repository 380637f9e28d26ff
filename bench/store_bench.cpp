// The save's costs: the game reads settings every frame (from the cache) and writes at each
// change (one durable transaction).
#include <benchmark/benchmark.h>

#include "platform/core/log.h"
#include "platform/store/prefs.h"

#include <filesystem>
#include <unistd.h>

namespace {

// The process id in the name keeps two runs apart, and a leftover directory is wiped first. Both
// benchmarks get this same path, so each must be done with its store before the other begins.
std::filesystem::path bench_save() {
    auto dir = std::filesystem::temp_directory_path() / ("quorvik_bench_" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    return dir / "prefs.sqlite3";
}

void BM_StoreCachedRead(benchmark::State& state) {
    qv::log::set_console_level("off");
    const auto path = bench_save();
    {
        // The inner block ends the life of prefs before its directory is removed below.
        auto prefs = qv::Prefs::open(path);
        prefs->set_int("isMute", 0);
        for (auto _ : state) benchmark::DoNotOptimize(prefs->get_int("isMute"));
    }
    std::filesystem::remove_all(path.parent_path());
}
BENCHMARK(BM_StoreCachedRead);

void BM_StoreDurableWrite(benchmark::State& state) {
    qv::log::set_console_level("off");
    const auto path = bench_save();
    {
        auto prefs = qv::Prefs::open(path);
        int32_t value = 0;
        // Counting up makes each write differ from the one before (1, 2, 3), so none stores a
        // value already there.
        for (auto _ : state) benchmark::DoNotOptimize(prefs->set_int("Total_cash", ++value));
    }
    std::filesystem::remove_all(path.parent_path());
}
BENCHMARK(BM_StoreDurableWrite)->Unit(benchmark::kMicrosecond);

}  // namespace
