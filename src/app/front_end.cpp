#include "app/front_end.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace quorvik {

namespace {

constexpr const char* kModule = "libquorvik-front.so";

// Beside the executable, wherever it was started from (links resolved).
std::string module_path() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string(kModule) : (exe.parent_path() / kModule).string();
}

const FrontEnd* load(std::string& error) {
    const std::string path = module_path();
    // Every symbol now: a module that does not fit this executable is refused here, with a
    // message, rather than failing at its first call.
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        const char* why = dlerror();
        error = why ? why : path;
        return nullptr;
    }
    using Entry = const FrontEnd* (*)();
    auto entry = reinterpret_cast<Entry>(dlsym(module, "quorvik_front_end"));
    if (!entry) {
        error = path + " is not this game's window module";
        return nullptr;
    }
    return entry();  // the module stays loaded until the process ends
}

}  // namespace

const FrontEnd* load_front_end(const char* then) {
    static std::string error;
    static const FrontEnd* front = load(error);
    static bool told = false;
    if (!front && !told) {
        told = true;
        std::fprintf(stderr, "quorvik: no window support (%s): reinstall the game%s\n", error.c_str(), then);
    }
    return front;
}

namespace {

struct FirstFrameWork {
    bool shown = false;
    std::vector<void (*)()> waiting;
};

FirstFrameWork& first_frame_work() {
    static FirstFrameWork work;
    return work;
}

}  // namespace

void when_first_frame_shown(void (*work)()) {
    FirstFrameWork& w = first_frame_work();
    w.shown ? work() : w.waiting.push_back(work);
}

void first_frame_shown() {
    FirstFrameWork& w = first_frame_work();
    if (w.shown) return;
    w.shown = true;
    for (auto* work : w.waiting) work();
    w.waiting.clear();
}

double ms_since_process_start() {
    // Field 22 of /proc/self/stat is the start in clock ticks since boot, on the boot-time clock.
    std::ifstream in("/proc/self/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), {});
    const size_t after_name = stat.rfind(')');  // the command name may hold spaces
    if (after_name == std::string::npos) return -1;
    std::istringstream fields(stat.substr(after_name + 2));
    std::string field;
    for (int i = 3; i < 22 && fields >> field;) ++i;
    unsigned long long start_ticks = 0;
    if (!(fields >> start_ticks)) return -1;
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    const double now_ms = static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
    return now_ms - static_cast<double>(start_ticks) * 1e3 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

void report_first_frame(const char* what) {
    std::printf("quorvik: %s=%.1f\n", what, ms_since_process_start());
    std::fflush(stdout);
}

}  // namespace quorvik
