// GlRenderer: draws the world into a GlWindow at frame step 9: the scene, then the widget kit, then
// (once the GUI pass has filled it) the immediate GUI's list.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/system.h"
#include "platform/render/gl/compiler_pages.h"
#include "platform/render/gl/gl_resources.h"
#include "platform/render/gl/gl_window.h"

namespace qv {

/// The window backend's renderer. Frames stepped with drawing off (catching up with real time)
/// are not drawn, so the loop draws once per display refresh.
class GlRenderer final : public System {
  public:
    /// Builds the renderer for `window`'s context; null with `error` set. A missing font leaves
    /// `warning` set and labels undrawn.
    static std::unique_ptr<GlRenderer> create(GlWindow& window, std::string& error, std::string& warning);
    ~GlRenderer() override;

    /// Frame step 9: draws the scene and the widget kit when drawing is on.
    void render(World& world) override;
    /// Frame step 9, last: adds the immediate GUI's list and shows the frame when drawing is on.
    void present(World& world) override;
    /// Whether stepped frames draw and show (on by default).
    void set_drawing(bool on) { drawing_ = on; }
    /// Draws the world now (with the last GUI pass's list), whatever the drawing switch says.
    void draw(World& world);
    /// Seconds the last swap of a stepped frame took (the window loop tells from it whether swaps
    /// wait for the display).
    double last_swap_seconds() const { return last_swap_seconds_; }
    /// The last drawn frame as RGBA rows, top row first.
    std::vector<unsigned char> read_pixels() const { return window_.read_pixels(); }
    GlWindow& window() { return window_; }

  private:
    explicit GlRenderer(GlWindow& window) : window_(window) {}
    void wait_for_frame_before();
    GlWindow& window_;
    GlResources gl_;
    bool drawing_ = true;
    double last_swap_seconds_ = 0;
    double frame_started_ = 0;  // steady-clock seconds when `render` began this frame
    CompilerPages compiler_pages_;
    void* shown_fence_ = nullptr;  // a GLsync: the last frame shown is drawn out once it signals
};

}  // namespace qv
