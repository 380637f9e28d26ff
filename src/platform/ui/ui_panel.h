// UiPanel: a window onto part of the interface; what lies outside its clip region neither shows nor
// takes clicks.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/ui/canvas.h"

namespace qv {

/// Clips the widgets on its object and below it to a rectangle. The rectangle is `clipRegion`
/// moved by `clipOffset`, in the panel's own units; a scrolled view moves its object one way and
/// its offset the other, so the window stays put while the content slides.
class UiPanel final : public Component {
public:
    static constexpr const char* type_name = "UiPanel";
    static void describe(TypeBuilder<UiPanel>& t);

    /// Centre x, y and full width, height of the window; a zero width or height clips nothing.
    Vec4 clipRegion{0, 0, 0, 0};
    /// Shift of the window, in the panel's units.
    Vec2 clipOffset{0, 0};

    /// True when the panel has a window to clip to.
    bool clips() const { return clipRegion.z > 0 && clipRegion.w > 0; }
    /// The window on the canvas (after the object's position and scale, ignoring rotation).
    Rect clip_rect() const;
    /// True when `canvas_point` shows through this panel (always, for a panel that does not clip).
    bool shows(Vec2 canvas_point) const;
};

/// True when every active clipping panel on `object` or above it shows `canvas_point`.
bool shown_through_panels(const GameObject& object, Vec2 canvas_point);

}  // namespace qv
