// Whole-process figures of the real executable, each measured in the same rounds as the program it
// is held against: from process start to the first real frame (the bare SDL2 + OpenGL program of
// bare_gl.cpp), a headless start (a hello world), and the CPU and memory of the window while level
// 1-1 plays its route. The window runs on SDL's offscreen video driver (no display needed) and
// SDL's dummy sound driver (a device that always opens), so the figures do not depend on the
// desktop they run on.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

fs::path build_dir() {
    return fs::read_symlink("/proc/self/exe").parent_path().parent_path();
}

// The game built beside this benchmark program (build/<dir>/bench → build/<dir>/src/app), unless
// QV_QUORVIK_EXE names another; and the programs it is held against, built beside this one.
std::string game_exe() {
    if (const char* exe = std::getenv("QV_QUORVIK_EXE"); exe && *exe) return exe;
    return (build_dir() / "src" / "app" / "quorvik").string();
}
std::string bench_exe(const char* name) {
    return (build_dir() / "bench" / name).string();
}

fs::path scratch_dir() {
    const fs::path dir = fs::temp_directory_path() / ("quorvik_startup_bench_" + std::to_string(getpid()));
    fs::create_directories(dir);
    return dir;
}

// A running program with its standard output on a pipe.
struct Child {
    pid_t pid = -1;
    int out = -1;
};

// Starts `exe` with `args`, the offscreen and dummy drivers and `extra_env` over the environment.
Child spawn(const std::string& exe, std::vector<std::string> args,
            const std::vector<std::string>& extra_env = {}) {
    std::vector<std::string> env_strings = {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy"};
    env_strings.insert(env_strings.end(), extra_env.begin(), extra_env.end());
    for (char** e = environ; *e; ++e) {
        const std::string kv = *e;
        const std::string name = kv.substr(0, kv.find('=') + 1);
        if (std::none_of(env_strings.begin(), env_strings.end(),
                         [&](const std::string& s) { return s.rfind(name, 0) == 0; }))
            env_strings.push_back(kv);
    }
    std::vector<char*> env, argv;
    for (std::string& s : env_strings) env.push_back(s.data());
    env.push_back(nullptr);
    args.insert(args.begin(), exe);
    for (std::string& s : args) argv.push_back(s.data());
    argv.push_back(nullptr);

    int fds[2];
    if (pipe(fds) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    Child c;
    if (posix_spawn(&c.pid, argv[0], &actions, nullptr, argv.data(), env.data()) != 0) c.pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    c.out = fds[0];
    return c;
}

// Everything the child writes until it ends, then its exit status.
int finish(Child& c, std::string* out = nullptr) {
    char buf[512];
    for (ssize_t n; (n = read(c.out, buf, sizeof buf)) > 0;)
        if (out) out->append(buf, static_cast<size_t>(n));
    close(c.out);
    int status = 0;
    waitpid(c.pid, &status, 0);
    return status;
}

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) * 0.5;
}

// The number after `key` in `text`, or -1.
double value_of(const std::string& text, const std::string& key) {
    const size_t at = text.find(key);
    return at == std::string::npos ? -1.0 : std::atof(text.c_str() + at + key.size());
}

// --------------------------------------------------------------- the first real frame

// The first frame the game draws, by its own --first-frame-report (from the kernel's record of the
// process start, in 10 ms steps), on a fresh save each time, and the bare program's first frame
// counted the same way in the same round. The first run, with empty picture and shader caches, is
// the one a player sees once: it is reported on its own (cold_ms) and leaves the caches warm.
void BM_StartupFirstFrame(benchmark::State& state) {
    const fs::path dir = scratch_dir();
    const std::vector<std::string> cache = {"XDG_CACHE_HOME=" + (dir / "cache").string()};
    std::vector<std::string> args = {"--first-frame-report", "--log-level", "warn", "--save",
                                     (dir / "prefs.sqlite3").string()};
    if (state.range(0) >= 1) args.insert(args.end(), {"--level", "1-1"});
    if (state.range(0) == 2) args.push_back("--skip-tutorials");
    const auto game = [&] {
        fs::remove(dir / "prefs.sqlite3"), fs::remove(dir / "prefs.sqlite3-wal"),
            fs::remove(dir / "prefs.sqlite3-shm");
        Child c = spawn(game_exe(), args, cache);
        std::string out;
        finish(c, &out);
        return std::make_pair(value_of(out, "first_frame_ms="), value_of(out, "first_game_frame_ms="));
    };
    const double cold = game().second;
    std::vector<double> window, frame, bare;
    for (auto _ : state) {
        Child b = spawn(bench_exe("quorvik_bare_gl"), {}, cache);
        std::string out;
        finish(b, &out);
        const auto [shown, drawn] = game();
        if (shown < 0 || drawn < 0 || value_of(out, "first_frame_ms=") < 0)
            return state.SkipWithError("a program printed no first-frame report");
        state.SetIterationTime(drawn / 1e3);
        window.push_back(shown);
        frame.push_back(drawn);
        bare.push_back(value_of(out, "first_frame_ms="));
    }
    state.counters["game_frame_median_ms"] = median(frame);
    state.counters["window_median_ms"] = median(window);
    state.counters["bare_median_ms"] = median(bare);
    state.counters["times_bare"] = median(frame) / median(bare);
    state.counters["cold_ms"] = cold;
    fs::remove_all(dir);
}
// 0: the game's own start; 1: level 1-1's first lesson; 2: level 1-1 as scripts/play starts it.
BENCHMARK(BM_StartupFirstFrame)
    ->DenseRange(0, 2)
    ->ArgName("start")
    ->UseManualTime()
    ->Iterations(11)
    ->Unit(benchmark::kMillisecond);

// --------------------------------------------------------------- a headless start

// Wall time from spawning `quorvik --headless --frames 0` to its exit, as every route replay and
// every test that runs the game pays it, next to a hello world spawned the same way in each round.
double wall_ms(const std::string& exe, const std::vector<std::string>& args) {
    const auto t0 = Clock::now();
    Child c = spawn(exe, args);
    finish(c);
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

void BM_StartupHeadless(benchmark::State& state) {
    const fs::path dir = scratch_dir();
    const std::vector<std::string> args = {
        "--headless", "--frames", "0", "--log-level", "warn", "--save", (dir / "prefs.sqlite3").string()};
    wall_ms(game_exe(), args);  // the first run makes the save
    std::vector<double> game, hello;
    for (auto _ : state) {
        hello.push_back(wall_ms(bench_exe("quorvik_hello"), {}));
        game.push_back(wall_ms(game_exe(), args));
        state.SetIterationTime(game.back() / 1e3);
    }
    state.counters["median_ms"] = median(game);
    state.counters["hello_median_ms"] = median(hello);
    fs::remove_all(dir);
}
BENCHMARK(BM_StartupHeadless)->UseManualTime()->Iterations(41)->Unit(benchmark::kMillisecond);

// --------------------------------------------------------------- the window at play

// The process's CPU seconds (user and system, every thread) and its resident memory, from /proc.
double cpu_seconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), {});
    const size_t after_name = stat.rfind(')');
    if (after_name == std::string::npos) return -1;
    std::istringstream fields(stat.substr(after_name + 2));
    std::string field;
    for (int i = 3; i < 14 && fields >> field;) ++i;
    double utime = 0, stime = 0;
    fields >> utime >> stime;
    return (utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

long status_kb(pid_t pid, const std::string& key) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind(key + ":", 0) == 0) return std::atol(line.c_str() + key.size() + 1);
    return -1;
}

// Level 1-1 plays its recorded route on the (offscreen) window, drawing as the paced loop does:
// resident memory sampled four times a second from the second second on, and the CPU it used over
// that stretch as a share of one core. QV_BENCH_WINDOW_SECONDS lengthens the run (the route is
// played over and over); the default covers one attempt and its completion panel.
void BM_StartupPlayingMemory(benchmark::State& state) {
    const char* asked = std::getenv("QV_BENCH_WINDOW_SECONDS");
    const double seconds = asked && *asked ? std::atof(asked) : 30;
    const fs::path dir = scratch_dir();
    // The route again and again: after each completion the panel's retry button places the level
    // anew (without its intro), and the route starts over.
    std::ifstream route(std::string(QV_ROUTE_DIR) + "/mode1_lvl1.txt");
    std::vector<std::pair<double, std::string>> moves;
    for (std::string line; std::getline(route, line);) {
        std::istringstream in(line);
        double t = 0;
        std::string rest;
        if (line.empty() || line[0] == '#' || !(in >> t) || !std::getline(in, rest) ||
            rest.find("end") != std::string::npos)
            continue;
        moves.emplace_back(t, rest);
    }
    {
        // The first attempt starts behind the intro's cover and takes its 26 s; a retry has no
        // cover, so its route starts half a second after the click, 3 s sooner in route time.
        std::ofstream script(dir / "loop.txt");
        double start = 0, shift = 0;
        for (bool first = true; start < seconds; first = false) {
            for (const auto& [t, rest] : moves) script << t + shift << rest << "\n";
            const double again = first ? 26.0 : start + 23.5;
            script << again << " click Panel_levelComplete/btns/reload_btn\n";
            start = again + 0.5;
            shift = start - 3.0;
        }
    }
    const std::vector<std::string> args = {"--level",
                                           "1-1",
                                           "--skip-tutorials",
                                           "--log-level",
                                           "warn",
                                           "--script",
                                           (dir / "loop.txt").string(),
                                           "--seconds",
                                           std::to_string(seconds + 1),
                                           "--save",
                                           (dir / "prefs.sqlite3").string()};
    std::vector<double> rss;
    double cpu = 0, wall = 0;
    for (auto _ : state) {
        Child c = spawn(game_exe(), args);
        std::this_thread::sleep_for(std::chrono::seconds(1));  // start-up is measured on its own
        const auto t0 = Clock::now();
        const double cpu0 = cpu_seconds(c.pid);
        while (Clock::now() - t0 < std::chrono::duration<double>(seconds - 1)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
            const long kb = status_kb(c.pid, "VmRSS");
            if (kb > 0) rss.push_back(static_cast<double>(kb) / 1024);
        }
        cpu = cpu_seconds(c.pid) - cpu0;
        wall = std::chrono::duration<double>(Clock::now() - t0).count();
        finish(c);
    }
    if (rss.empty()) return state.SkipWithError("the game was not running");
    // Flat: the first and the last tenth of the run hold as much.
    const auto tenth = static_cast<long>(rss.size() / 10 + 1);
    state.counters["rss_median_MB"] = median(rss);
    state.counters["rss_first_tenth_MB"] = median({rss.begin(), rss.begin() + tenth});
    state.counters["rss_last_tenth_MB"] = median({rss.end() - tenth, rss.end()});
    state.counters["rss_max_MB"] = *std::max_element(rss.begin(), rss.end());
    state.counters["cpu_share_of_a_core"] = cpu / wall;
    fs::remove_all(dir);
}
BENCHMARK(BM_StartupPlayingMemory)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
