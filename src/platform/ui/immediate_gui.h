// ImmediateGui: the per-frame draw list of the immediate GUI pass. Components' `on_gui` add texts,
// pictures and invisible buttons to it; the renderer draws the list over the widget kit. The list
// is cleared as the GUI pass begins, so it always holds exactly what the last pass asked for.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/system.h"

namespace qv {

/// A rectangle in GUI pixels: its top-left corner measured from the screen's top-left, y down.
struct GuiRect {
    float x = 0, y = 0, width = 0, height = 0;
    /// True when `p` (GUI pixels) lies inside or on the edge.
    bool contains(Vec2 p) const;
};

/// How a text is drawn: its height in GUI pixels, its colour, its place in the rectangle, and an
/// optional drop shadow.
struct GuiTextStyle {
    int font_px = 20;
    Color color{1, 1, 1, 1};
    int align = -1;  // -1 left, 0 centred, 1 right; always from the rectangle's top
    bool shadow = false;
    Color shadow_color{0, 0, 0, 0.6f};
    Vec2 shadow_offset{2, 2};  // GUI pixels, right and down
};

/// The style called `name` (the GUI skin's entries); an unknown name gives the default style.
GuiTextStyle gui_style(std::string_view name);

/// One entry of the draw list.
struct GuiCommand {
    enum class Kind { Text, Picture };
    Kind kind = Kind::Text;
    GuiRect rect;
    std::string content;  // the text, or the picture's name
    GuiTextStyle style;   // texts only; its colour already multiplied by the tint
    Color tint{1, 1, 1, 1};
};

/// A world service and System. Its pump records this frame's primary press and release; its
/// render step (just before the GUI pass) clears the list.
class ImmediateGui final : public System {
  public:
    /// Adds `text` at `rect` in the style `style`, its colour multiplied by `tint`.
    void text(GuiRect rect, std::string_view text, std::string_view style, Color tint = {1, 1, 1, 1});
    /// Adds the picture `name` stretched over `rect`, multiplied by `tint`.
    void picture(GuiRect rect, std::string_view name, Color tint = {1, 1, 1, 1});
    /// True when a click ended inside `rect` this frame, having started inside it. Draws nothing.
    bool button(GuiRect rect) const;

    /// The list in the order it was added (the order it is drawn). Valid until the next GUI pass.
    const std::vector<GuiCommand>& commands() const { return commands_; }
    /// Empties the list.
    void clear() { commands_.clear(); }

    /// Frame step 1: reads the Input's primary pointer (after the feeders, by install order).
    void pump(World& world) override;
    /// Frame step 9, before `on_gui`: a new GUI pass begins.
    void render(World&) override { clear(); }

  private:
    std::vector<GuiCommand> commands_;
    std::optional<Vec2> pressed_at_;   // where the held press began, GUI pixels
    std::optional<Vec2> released_at_;  // where a press ended this frame
    std::optional<Vec2> released_from_;
};

}  // namespace qv
