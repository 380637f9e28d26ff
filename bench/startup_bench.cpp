// Whole-process figures of the real executable, next to the build's benchmarks: from process start
// to the first frame shown, and the memory it holds while level 1-1 plays with rendering on.
// The window run goes through SDL's offscreen video driver (no display needed) and SDL's dummy sound
// driver (a device that always opens), so the figures do not depend on the desktop it runs on.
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
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The game built beside this benchmark program (build/<dir>/bench → build/<dir>/src/app), unless
// QV_QUORVIK_EXE names another.
std::string game_exe() {
    if (const char* exe = std::getenv("QV_QUORVIK_EXE"); exe && *exe) return exe;
    return (fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "src" / "app" / "quorvik")
        .string();
}

fs::path scratch_dir() {
    const fs::path dir = fs::temp_directory_path() / ("quorvik_startup_bench_" + std::to_string(getpid()));
    fs::create_directories(dir);
    return dir;
}

// A running game with its standard output on a pipe.
struct Child {
    pid_t pid = -1;
    int out = -1;
};

Child spawn(std::vector<std::string> args) {
    std::vector<std::string> env_strings = {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy"};
    for (char** e = environ; *e; ++e) {
        const std::string kv = *e;
        if (kv.rfind("SDL_VIDEODRIVER=", 0) != 0 && kv.rfind("SDL_AUDIODRIVER=", 0) != 0)
            env_strings.push_back(kv);
    }
    std::vector<char*> env, argv;
    for (std::string& s : env_strings) env.push_back(s.data());
    env.push_back(nullptr);
    args.insert(args.begin(), game_exe());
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

// Waits for the child to end; its exit status.
int finish(Child& c) {
    int status = 0;
    close(c.out);
    waitpid(c.pid, &status, 0);
    return status;
}

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) * 0.5;
}

// What the game reports with --first-frame-report: its window's first present, then the first
// frame the game itself drew, both counted by the game from the kernel's start time (10 ms steps).
struct FirstFrames {
    double outside_ms = -1;  // from just before the spawn until the first report line arrived
    double window_ms = -1, game_ms = -1;
};

FirstFrames read_first_frames(int fd, Clock::time_point t0) {
    FirstFrames f;
    std::string text;
    char buf[512];
    auto value = [&text](const std::string& key) {
        const size_t at = text.find(key);
        return at != std::string::npos && text.find('\n', at) != std::string::npos
                   ? std::atof(text.c_str() + at + key.size())
                   : -1.0;
    };
    for (ssize_t n; f.game_ms < 0 && (n = read(fd, buf, sizeof buf)) > 0;) {
        text.append(buf, size_t(n));
        if (f.window_ms < 0 && (f.window_ms = value("first_frame_ms=")) >= 0)
            f.outside_ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        f.game_ms = value("first_game_frame_ms=");
    }
    return f;
}

// Process start to the first frame shown (the window, dark as the level's cover), and to the
// first frame of the game itself.
void BM_StartupFirstFrame(benchmark::State& state) {
    const fs::path dir = scratch_dir();
    std::vector<std::string> args = {"--first-frame-report", "--log-level", "warn", "--save",
                                     (dir / "prefs.sqlite3").string()};
    if (state.range(0) == 1) args.insert(args.end(), {"--level", "1-1", "--skip-tutorials"});
    {  // The first run ever makes the save; a player starts on an existing one.
        Child c = spawn(args);
        read_first_frames(c.out, Clock::now());
        finish(c);
    }
    std::vector<double> outside, inside, game;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        Child c = spawn(args);
        const FirstFrames f = read_first_frames(c.out, t0);
        finish(c);
        if (f.window_ms < 0 || f.game_ms < 0) return state.SkipWithError("the game printed no first-frame report");
        state.SetIterationTime(f.outside_ms / 1e3);
        outside.push_back(f.outside_ms);
        inside.push_back(f.window_ms);
        game.push_back(f.game_ms);
    }
    state.counters["median_ms"] = median(outside);
    state.counters["game_says_median_ms"] = median(inside);
    state.counters["game_frame_median_ms"] = median(game);
    fs::remove_all(dir);
}
BENCHMARK(BM_StartupFirstFrame)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("level_1_1")
    ->UseManualTime()
    ->Iterations(9)
    ->Unit(benchmark::kMillisecond);

// Resident memory while level 1-1 plays its recorded route on the (offscreen) window, drawing every
// frame: VmRSS sampled from /proc after five seconds of play, and the peak (VmHWM) just before exit.
long status_kb(pid_t pid, const std::string& key) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind(key + ":", 0) == 0) return std::atol(line.c_str() + key.size() + 1);
    return -1;
}

void BM_StartupPlayingMemory(benchmark::State& state) {
    const fs::path dir = scratch_dir();
    const std::vector<std::string> args = {"--level",
                                           "1-1",
                                           "--skip-tutorials",
                                           "--log-level",
                                           "warn",
                                           "--script",
                                           std::string(QV_ROUTE_DIR) + "/mode1_lvl1.txt",
                                           "--seconds",
                                           "8",
                                           "--save",
                                           (dir / "prefs.sqlite3").string()};
    long rss = -1, hwm = -1;
    for (auto _ : state) {
        Child c = spawn(args);
        const auto t0 = Clock::now();
        // The window run keeps real time, so five seconds of wall time are five seconds of play.
        while (Clock::now() - t0 < std::chrono::seconds(5))
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        rss = status_kb(c.pid, "VmRSS");
        for (long h; (h = status_kb(c.pid, "VmHWM")) > 0;) {
            hwm = h;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            int status = 0;
            if (waitpid(c.pid, &status, WNOHANG) == c.pid) {
                c.pid = -1;
                break;
            }
        }
        close(c.out);
        if (c.pid > 0) finish(c);
    }
    if (rss < 0) return state.SkipWithError("the game was not running after five seconds");
    state.counters["VmRSS_MB"] = double(rss) / 1024;
    state.counters["VmHWM_MB"] = double(hwm) / 1024;
    fs::remove_all(dir);
}
BENCHMARK(BM_StartupPlayingMemory)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
