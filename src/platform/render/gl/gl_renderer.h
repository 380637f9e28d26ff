// GlRenderer: draws the world into a GlWindow at frame step 9: the scene, then the widget kit.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/system.h"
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

    /// Frame step 9: draws the frame when drawing is on.
    void render(World& world) override;
    /// Frame step 9, last: shows it when drawing is on.
    void present(World& world) override;
    /// Whether stepped frames draw and show (on by default).
    void set_drawing(bool on) { drawing_ = on; }
    /// Draws the world now, whatever the drawing switch says.
    void draw(World& world);
    /// The last drawn frame as RGBA rows, top row first.
    std::vector<unsigned char> read_pixels() const { return window_.read_pixels(); }
    GlWindow& window() { return window_; }

  private:
    explicit GlRenderer(GlWindow& window) : window_(window) {}
    GlWindow& window_;
    GlResources gl_;
    bool drawing_ = true;
};

}  // namespace qv
