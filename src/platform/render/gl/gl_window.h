// GlWindow: the SDL window and its OpenGL 3.3 core context, on screen or on SDL's offscreen driver.
#pragma once

#include <memory>
#include <string>
#include <vector>

struct SDL_Window;

namespace qv {

/// How the window is opened.
struct WindowConfig {
    int width = 1280;  // screen points; held within the display's usable area
    int height = 720;
    int min_width = 0;  // the smallest the player may make it (0: no limit)
    int min_height = 0;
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
    /// Makes this window's GL context the one drawn with (after another window's was).
    void make_current();
    /// The window covers its display (F11 or --fullscreen).
    bool fullscreen() const;
    /// The size in screen points the window last had out of full screen (what to open at next time).
    void windowed_size(int& width, int& height) const;

  private:
    GlWindow() = default;
    void note_windowed_size();
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool vsync_ = false;
    int windowed_w_ = 0, windowed_h_ = 0;
};

}  // namespace qv
