#include "app/window_run.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <thread>

#include "ads/test_ad_screen.h"
#include "app/frame_pacer.h"
#include "app/headless.h"
#include "app/level_overview.h"
#include "app/route_recorder.h"
#include "app/window_memory.h"
#include "platform/audio/sdl/sdl_audio_backend.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/input/sdl/sdl_event_pump.h"
#include "platform/services/system_services.h"
#include "platform/render/gl/screen_pictures_gl.h"
#include "state/sound_clips.h"
#include "state/sound_recipes.h"

namespace quorvik {

namespace {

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
    // Mesa's software rasteriser starts a thread per core. Measured on the development machine
    // (docs/performance.md), one thread draws a frame of play as soon as three do (6.8 ms, the
    // pause panel 11 ms) at a fifth less CPU, and the window playing its route used as much of a
    // core either way; memory is the same. One thread keeps every frame of play within its 16.7 ms,
    // so one it is. Hardware drivers ignore the variable, and a player's own setting wins.
    setenv("LP_NUM_THREADS", "1", /*overwrite=*/0);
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

std::vector<qv::ScreenshotRequest> screenshot_requests(const Options& options) {
    std::vector<qv::ScreenshotRequest> out;
    for (const ScreenshotAt& s : options.screenshots) out.push_back({s.seconds, s.file});
    return out;
}

namespace {

class OffscreenEyes final : public Eyes {
  public:
    explicit OffscreenEyes(const Options& options) : shots_(screenshot_requests(options)) {}
    View view;

    void attach(qv::World& world) override { qv::install_screen_pictures(world, *view.renderer); }
    void take(qv::World& world, double seconds) override { shots_.take(world, *view.renderer, seconds); }
    void show(qv::World& world) override {
        view.renderer->draw(world);
        view.renderer->window().swap();
    }
    bool done() const override { return shots_.done(); }
    double last_seconds() const override { return shots_.last_seconds(); }

  private:
    qv::Screenshots shots_;
};

}  // namespace

std::unique_ptr<Eyes> open_eyes(const Options& options, const char* then) {
    auto eyes = std::make_unique<OffscreenEyes>(options);
    const qv::WindowConfig config = options.window_size
                                        ? offscreen_config(options.window_size->first, options.window_size->second)
                                        : offscreen_config();
    if (!open_view(config, eyes->view, then)) return nullptr;
    return eyes;
}

namespace {

void rest(double seconds) {
    if (seconds > 0) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

// Steps, draws and rests until the window closes or `limit` frames (when ≥ 0) have run. The
// renderer draws only the last frame of each batch; with nothing due the loop sleeps.
int64_t play(Game& game, View& view, qv::SdlEventPump& events, qv::Screenshots& shots, int64_t limit,
             bool first_frame_report) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    const auto now = [start] { return std::chrono::duration<double>(Clock::now() - start).count(); };
    qv::World& world = game.world();
    FramePacer pacer;
    bool swaps_waited = false;
    int64_t frames = 0;
    while (!events.quit_requested() && !game.quit_requested() && (limit < 0 || frames < limit)) {
        const Turn turn = pacer.turn(now());
        if (turn.steps == 0) {
            rest(turn.rest_seconds);
            continue;
        }
        const int steps =
            limit < 0 ? turn.steps : static_cast<int>(std::min<int64_t>(turn.steps, limit - frames));
        for (int i = 0; i < steps; ++i) {
            view.renderer->set_drawing(i == steps - 1);
            game.step();
            ++frames;
            shots.take(world, *view.renderer, world.time().unscaled_time());  // before the next swap
        }
        if (first_frame_report) {
            report_first_frame("first_game_frame_ms");
            break;
        }
        first_frame_shown();
        pacer.swapped(view.renderer->last_swap_seconds());
        if (pacer.swaps_wait() != swaps_waited) {
            swaps_waited = pacer.swaps_wait();
            qv::log::info("swaps {}", swaps_waited
                                          ? "wait for the display: it paces the frames"
                                          : "do not wait for the display: the clock paces the frames");
        }
    }
    return frames;
}

}  // namespace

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
        first_frame_shown();  // what waits for the window's first frame waits no more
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
    // first drawn frame (the driver compiling its shaders) takes some tens of milliseconds more.
    view.renderer->window().show_black();
    if (options.first_frame_report) report_first_frame("first_frame_ms");

    // A run length, when given, ends the window run too (smoke tests of the loop itself).
    int64_t limit = -1;
    if (options.frames) limit = *options.frames;
    if (options.seconds) limit = static_cast<int64_t>(*options.seconds * 60 + 0.5);
    const int64_t frames = play(*game, view, *events, shots, limit, options.first_frame_report);
    if (options.first_frame_report) return 0;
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
