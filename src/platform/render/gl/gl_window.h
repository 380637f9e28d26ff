// GlWindow: the SDL window and its OpenGL 3.3 core context, on screen or on SDL's offscreen driver.
#pragma once

#include <memory>
#include <string>
#include <vector>

struct SDL_Window;

namespace qv {

/// How the window is opened.
struct WindowConfig {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool offscreen = false;  // SDL's offscreen video driver: no display needed, nothing shown
    bool vsync = true;
    std::string title = "Quorvik";
};

/// One window with a current GL context. Owns SDL's video subsystem while it lives.
class GlWindow {
  public:
    /// Opens the window; null with `error` set to one line saying what is missing and what to do.
    static std::unique_ptr<GlWindow> open(const WindowConfig& config, std::string& error);
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    /// Drawable size in pixels.
    int width() const;
    int height() const;
    /// Shows the drawn frame (waits for the display refresh when vsync is on).
    void swap();
    /// Shows a frame of plain black at once: the window is up before the first scene is drawn.
    void show_black();
    /// True when swapping waits for the display refresh.
    bool vsync() const { return vsync_; }
    /// The frame just drawn as RGBA rows, top row first.
    std::vector<unsigned char> read_pixels() const;
    SDL_Window* sdl_window() const { return window_; }

  private:
    GlWindow() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool vsync_ = false;
};

}  // namespace qv
