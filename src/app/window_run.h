// The window run: the game on screen, stepped in fixed frames as real time asks and drawn at most
// once per game frame; and the eyes that headless runs borrow for their screenshots. Part of the
// front-end module (front_end.h); tests and benchmarks link it directly.
#pragma once

#include <memory>

#include "app/front_end.h"
#include "app/options.h"
#include "platform/render/gl/gl_renderer.h"
#include "platform/render/gl/gl_window.h"
#include "platform/render/gl/screenshots.h"

namespace quorvik {

/// A window (or an offscreen one) and the renderer drawing into it. The window outlives the renderer.
struct View {
    std::unique_ptr<qv::GlWindow> window;
    std::shared_ptr<qv::GlRenderer> renderer;
    ~View() { renderer.reset(); }
};

/// Opens `config`'s window and its renderer; false after one line on stderr saying what is
/// missing and what to do, ending with `then` (what happens instead).
bool open_view(const qv::WindowConfig& config, View& out, const char* then = "");
/// The offscreen 1280×720 window of headless screenshots.
qv::WindowConfig offscreen_config();
/// An offscreen window of another size (headless screenshots with --window-size, render tests).
qv::WindowConfig offscreen_config(int width, int height);
/// The pictures `options` ask for.
std::vector<qv::ScreenshotRequest> screenshot_requests(const Options& options);

/// Runs the game in a window as `options` ask until the window closes; returns the exit code.
/// Without a display or GL it says why on stderr and runs headless instead.
int run_window(const Options& options);
/// The offscreen view of headless pictures (FrontEnd::open_eyes).
std::unique_ptr<Eyes> open_eyes(const Options& options, const char* then);

}  // namespace quorvik
