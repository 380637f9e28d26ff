// UiRoot: marks the object the whole interface hangs under and sets the canvas it is laid out on.
#pragma once

#include "platform/core/component.h"
#include "platform/ui/canvas.h"

#include <climits>

namespace qv {

/// The interface root. Widgets are objects below it on the UI layer; the root stays at the world
/// origin with scale 1, so widget world positions are canvas units.
class UiRoot final : public Component {
public:
    static constexpr const char* type_name = "UiRoot";
    static void describe(TypeBuilder<UiRoot>& t);

    /// The canvas the interface is laid out for. Every screen shows at least this much of it: a
    /// wider screen shows more at the sides, a narrower or portrait one more above and below.
    int referenceWidth = 1280;
    int referenceHeight = 720;
    /// Buttons drawn below this depth take no keyboard highlight (a level's display, played by
    /// pointer while the keys steer); the default lets every button take it.
    int focusFromDepth = INT_MIN;

    /// Puts the root on the UI layer.
    void awake() override;
    /// This root's canvas on the current screen.
    Canvas canvas() const;
    /// Screen pixels (from the bottom-left corner) to canvas units.
    Vec2 screen_to_canvas(Vec2 pixels) const { return canvas().screen_to_canvas(pixels); }
    /// Canvas units to screen pixels (from the bottom-left corner).
    Vec2 canvas_to_screen(Vec2 point) const { return canvas().canvas_to_screen(point); }
};

}  // namespace qv
