#include "platform/render/gl/gl_window.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdlib>

#include "platform/core/log.h"
#include "platform/render/gl/driver_allocations.h"

namespace qv {

namespace {

bool init_video(const WindowConfig& config, std::string& error) {
    // The driver is chosen when SDL starts video, so it has to be named before that.
    if (config.offscreen) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
        // With no display SDL may settle for a driver that shows nothing; a window there is no window.
        // (Unless the user named that driver: then it is what they want.)
        const std::string driver = SDL_GetCurrentVideoDriver();
        const char* asked = std::getenv("SDL_VIDEODRIVER");
        if (config.offscreen || (asked && *asked) || (driver != "offscreen" && driver != "dummy"))
            return true;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        error =
            "no display (SDL found only its \"" + driver +
            "\" video driver): run inside a desktop session (DISPLAY or WAYLAND_DISPLAY), or use --headless";
        return false;
    }
    error = config.offscreen
                ? std::string("no offscreen rendering (") + SDL_GetError() +
                      "): install Mesa's EGL drivers (libegl-mesa0) for SDL's offscreen video driver"
                : std::string("no display (") + SDL_GetError() +
                      "): run inside a desktop session (DISPLAY or WAYLAND_DISPLAY), or use --headless";
    return false;
}

}  // namespace

std::unique_ptr<GlWindow> GlWindow::open(const WindowConfig& config, std::string& error) {
    DriverAllocations driver;
    if (!init_video(config, error)) return nullptr;
    std::unique_ptr<GlWindow> w(new GlWindow());
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL;
    if (!config.offscreen) flags |= SDL_WINDOW_RESIZABLE;
    if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    int width = std::max(config.width, std::max(config.min_width, 1));
    int height = std::max(config.height, std::max(config.min_height, 1));
    SDL_Rect usable{};
    if (!config.offscreen && SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0 &&
        (width > usable.w || height > usable.h)) {
        // Larger than the screen (a size remembered from a bigger one): as large as it shows whole.
        log::info("window: {}x{} does not fit the display's {}x{}; opening at that", width, height, usable.w,
                  usable.h);
        width = std::min(width, usable.w);
        height = std::min(height, usable.h);
    }
    w->window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                  height, flags);
    if (!w->window_) {
        error = std::string("no window (") + SDL_GetError() + "): check the display or use --headless";
        return nullptr;
    }
    if (!config.offscreen && (config.min_width > 0 || config.min_height > 0))
        SDL_SetWindowMinimumSize(w->window_, std::max(config.min_width, 1), std::max(config.min_height, 1));
    w->windowed_w_ = width;
    w->windowed_h_ = height;
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_ || epoxy_gl_version() < 33) {
        error =
            std::string("no OpenGL 3.3 core context (") + (w->context_ ? "older driver" : SDL_GetError()) +
            "): update the graphics driver, or set LIBGL_ALWAYS_SOFTWARE=1 to use Mesa's software renderer";
        return nullptr;
    }
    if (!config.offscreen) w->vsync_ = SDL_GL_SetSwapInterval(1) == 0;
    return w;
}

GlWindow::~GlWindow() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    // SDL's video stays up until the process ends: quitting it unloads the GL driver, and drivers
    // keep a few allocations for their lifetime that would then read as leaks.
}

int GlWindow::width() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return w;
}

int GlWindow::height() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return h;
}

void GlWindow::show_black() {
    glViewport(0, 0, width(), height());
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    swap();
}

void GlWindow::swap() {
    DriverAllocations driver;
    SDL_GL_SwapWindow(window_);
    note_windowed_size();
}

void GlWindow::make_current() {
    SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
}

bool GlWindow::fullscreen() const {
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

void GlWindow::note_windowed_size() {
    // Full screen hides the window's own size; the one it had before is what to come back to.
    if (fullscreen()) return;
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    if (w > 0 && h > 0) windowed_w_ = w, windowed_h_ = h;
}

void GlWindow::windowed_size(int& width, int& height) const {
    width = windowed_w_;
    height = windowed_h_;
}

std::vector<unsigned char> GlWindow::read_pixels() const {
    DriverAllocations driver;
    const int w = width(), h = height();
    std::vector<unsigned char> bottom_up(static_cast<size_t>(w) * h * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, bottom_up.data());
    // GL counts rows from the bottom; pictures on disk start at the top.
    std::vector<unsigned char> out(bottom_up.size());
    const size_t row = static_cast<size_t>(w) * 4;
    for (int y = 0; y < h; ++y) std::copy_n(bottom_up.data() + row * (h - 1 - y), row, out.data() + row * y);
    return out;
}

}  // namespace qv
