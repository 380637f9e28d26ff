// The window run: the game on screen, stepped in fixed frames as real time asks and drawn once
// per display refresh; and the eyes that headless runs borrow for their screenshots.
#pragma once

#include <memory>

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

/// Milliseconds since the kernel started this process (its start is kept in 10 ms steps).
double ms_since_process_start();
/// Prints "quorvik: WHAT=MS" for --first-frame-report: first_frame_ms (the window's first present)
/// or first_game_frame_ms (the first frame the game drew).
void report_first_frame(const char* what);

/// Runs the game in a window as `options` ask until the window closes; returns the exit code.
/// Without a display or GL it says why on stderr and runs headless instead.
int run_window(const Options& options);

}  // namespace quorvik
