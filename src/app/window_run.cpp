#include "app/window_run.h"

#include <SDL2/SDL.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>
#include <sstream>
#include <map>
#include <string>

#include "ads/test_ad_screen.h"
#include "app/headless.h"
#include "app/level_overview.h"
#include "app/route_recorder.h"
#include "app/window_memory.h"
#include "platform/audio/sdl/sdl_audio_backend.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/input/sdl/sdl_event_pump.h"
#include "platform/services/system_services.h"
#include "platform/render/gl/screen_pictures_gl.h"
#include "state/sound_clips.h"
#include "state/sound_recipes.h"

namespace quorvik {

namespace {

constexpr int kMaxStepsPerDraw = 4;  // after a stall the game slows down rather than racing to catch up

// The speakers, or null after one line saying why: the game then plays on without sound.
// Every clip is synthesised on a worker, effects first: the music loops take about a tenth of a
// second, which the first frames must not wait for.
std::unique_ptr<qv::SdlAudioBackend> open_speakers() {
    // The worker renders from this copy of the lengths, never from the shared clip table.
    register_sound_clips();
    std::map<std::string, float, std::less<>> lengths;
    std::vector<std::string> order;
    for (const char* name : sound_recipe_names()) {
        lengths[name] = qv::ClipLibrary::find(name).length;
        if (!is_music(name)) order.emplace_back(name);
    }
    for (const char* name : sound_recipe_names())
        if (is_music(name)) order.emplace_back(name);

    std::string error;
    auto speakers = qv::SdlAudioBackend::open(
        [lengths = std::move(lengths)](std::string_view clip) {
            const auto it = lengths.find(clip);
            return it == lengths.end() ? qv::synth::Pcm{} : make_sound(clip, it->second);
        },
        error);
    if (!speakers) {
        std::fprintf(stderr,
                     "quorvik: no audio device (%s): playing without sound; check your sound server or set "
                     "SDL_AUDIODRIVER\n",
                     error.c_str());
        return nullptr;
    }
    speakers->render_in_background(std::move(order));
    return speakers;
}

}  // namespace

bool open_view(const qv::WindowConfig& config, View& out, const char* then) {
    // Mesa's software rasteriser starts a thread per core, each with memory of its own; past four
    // they no longer speed up a frame of ours (2.7 ms with fifteen, 5 ms with four) but cost about
    // 1 MB each. Hardware drivers ignore the variable, and a player's own setting wins.
    setenv("LP_NUM_THREADS", "4", /*overwrite=*/0);
    std::string error, warning;
    out.window = qv::GlWindow::open(config, error);
    if (out.window) out.renderer = qv::GlRenderer::create(*out.window, error, warning);
    if (!warning.empty()) std::fprintf(stderr, "quorvik: %s\n", warning.c_str());
    if (out.renderer) return true;
    std::fprintf(stderr, "quorvik: %s%s\n", error.c_str(), then);
    out.renderer.reset();
    out.window.reset();
    return false;
}

qv::WindowConfig offscreen_config() {
    qv::WindowConfig c;
    c.offscreen = true;
    c.vsync = false;
    return c;
}

qv::WindowConfig offscreen_config(int width, int height) {
    qv::WindowConfig c = offscreen_config();
    c.width = width;
    c.height = height;
    return c;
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

std::vector<qv::ScreenshotRequest> screenshot_requests(const Options& options) {
    std::vector<qv::ScreenshotRequest> out;
    for (const ScreenshotAt& s : options.screenshots) out.push_back({s.seconds, s.file});
    return out;
}

int run_window(const Options& options) {
    View view;
    // The size the window had when it last closed, unless this run names one.
    const WindowSize remembered = read_window_size(window_memory_path());
    qv::WindowConfig config;
    config.width = options.window_size ? options.window_size->first : remembered.width;
    config.height = options.window_size ? options.window_size->second : remembered.height;
    config.min_width = kMinWindowWidth;
    config.min_height = kMinWindowHeight;
    config.fullscreen = options.fullscreen || (!options.window_size && remembered.fullscreen);
    if (!open_view(config, view, "; going on headless")) {
        return run_headless(options);
    }
    auto events = std::make_shared<qv::SdlEventPump>();
    int code = 0;
    std::unique_ptr<Game> game = boot_game(options, events, code, open_speakers());
    if (!game) return code;
    qv::World& world = game->world();
    const std::shared_ptr<RouteRecorder> recorder = start_recording(*game, options);
    install_level_overview(*game, options);
    world.install<qv::GlRenderer>(view.renderer);
    qv::install_screen_pictures(world, *view.renderer);  // the game's own screenshots
    install_test_ad_screen(world);  // on a window the test networks show their ads on screen
    qv::system_services(world).opener = [](const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; };
    qv::Screenshots shots(screenshot_requests(options));
    // Show the window at once, black as the cover a level is placed behind: on software GL the
    // first drawn frame (the level's pictures, the shaders) takes a few hundred milliseconds more.
    view.renderer->window().show_black();
    if (options.first_frame_report) report_first_frame("first_frame_ms");

    // A run length, when given, ends the window run too (smoke tests of the loop itself).
    int64_t limit = -1;
    if (options.frames) limit = *options.frames;
    if (options.seconds) limit = static_cast<int64_t>(*options.seconds * 60 + 0.5);
    int64_t frames = 0;

    const double tick = 1.0 / static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    double owed = 0;  // real seconds not yet stepped
    while (!events->quit_requested() && !game->quit_requested() && (limit < 0 || frames < limit)) {
        const Uint64 now = SDL_GetPerformanceCounter();
        owed = std::min(owed + static_cast<double>(now - last) * tick, kMaxStepsPerDraw * qv::kFrameSeconds);
        last = now;
        int steps = static_cast<int>(owed / qv::kFrameSeconds);
        if (limit >= 0) steps = static_cast<int>(std::min<int64_t>(steps, limit - frames));
        for (int i = 0; i < steps; ++i) {
            view.renderer->set_drawing(i == steps - 1);  // only the last frame of a batch is shown
            game->step();
            ++frames;
            owed -= qv::kFrameSeconds;
            shots.take(world, *view.renderer, world.time().unscaled_time());  // before the next swap
        }
        if (options.first_frame_report && steps > 0) return report_first_frame("first_game_frame_ms"), 0;
        if (steps == 0) {
            // A refresh with no frame due: show the same frame again, or wait a moment without vsync.
            view.renderer->window().vsync() ? (view.renderer->draw(world), view.renderer->window().swap())
                                            : SDL_Delay(1);
        }
    }
    if (recorder && !recorder->finish(world)) code = 1;
    if (!options.window_size) {
        WindowSize last;
        view.window->windowed_size(last.width, last.height);
        last.fullscreen = view.window->fullscreen();
        write_window_size(window_memory_path(), last);
    }
    std::printf("quorvik: frames=%lld game_seconds=%.3f\n", static_cast<long long>(frames),
                world.time().time());
    return code;
}

}  // namespace quorvik
