#include "app/window_run.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdio>

#include "app/headless.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/input/sdl/sdl_event_pump.h"

namespace quorvik {

namespace {

constexpr int kMaxStepsPerDraw = 4;  // after a stall the game slows down rather than racing to catch up

}  // namespace

bool open_view(const qv::WindowConfig& config, View& out, const char* then) {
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

std::vector<qv::ScreenshotRequest> screenshot_requests(const Options& options) {
    std::vector<qv::ScreenshotRequest> out;
    for (const ScreenshotAt& s : options.screenshots) out.push_back({s.seconds, s.file});
    return out;
}

int run_window(const Options& options) {
    View view;
    qv::WindowConfig config;
    config.fullscreen = options.fullscreen;
    if (!open_view(config, view, "; going on headless")) {
        return run_headless(options);
    }
    auto events = std::make_shared<qv::SdlEventPump>();
    int code = 0;
    std::unique_ptr<Game> game = boot_game(options, events, code);
    if (!game) return code;
    qv::World& world = game->world();
    world.install<qv::GlRenderer>(view.renderer);
    qv::Screenshots shots(screenshot_requests(options));

    // A run length, when given, ends the window run too (smoke tests of the loop itself).
    int64_t limit = -1;
    if (options.frames) limit = *options.frames;
    if (options.seconds) limit = static_cast<int64_t>(*options.seconds * 60 + 0.5);
    int64_t frames = 0;

    const double tick = 1.0 / static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    double owed = 0;  // real seconds not yet stepped
    while (!events->quit_requested() && (limit < 0 || frames < limit)) {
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
        if (steps == 0) {
            // A refresh with no frame due: show the same frame again, or wait a moment without vsync.
            view.renderer->window().vsync() ? (view.renderer->draw(world), view.renderer->window().swap())
                                            : SDL_Delay(1);
        }
    }
    std::printf("quorvik: frames=%lld game_seconds=%.3f\n", static_cast<long long>(frames),
                world.time().time());
    return 0;
}

}  // namespace quorvik
