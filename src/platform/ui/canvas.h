// The interface canvas: the plane the widgets live on, and how it maps onto the screen. The window
// renderer and the pointer both go through these conversions, so a click lands where the player sees.
#pragma once

#include "platform/core/math.h"

namespace qv {

class World;

/// An axis-aligned rectangle in canvas units, given by its centre and full size.
struct Rect {
    Vec2 center{0, 0};
    Vec2 size{0, 0};
    /// True when `p` lies inside or on the edge.
    bool contains(Vec2 p) const;
};

/// The canvas seen on one screen: the smallest canvas at least `reference_width` by
/// `reference_height` units that has the screen's shape, so a layout made for the reference fits on
/// any screen (a wider one shows more at the sides, a narrower or portrait one more above and
/// below); origin at the screen centre, +y up. Widget world positions are canvas units.
struct Canvas {
    Vec2 screen{1280, 720};        // pixels
    float reference_height = 720;  // canvas units that always fit from the bottom edge to the top edge
    float reference_width = 0;     // canvas units that always fit across; 0: only the height counts

    /// Canvas units per screen pixel.
    float units_per_pixel() const;
    /// The visible canvas in canvas units.
    Vec2 size() const;
    /// A screen point (pixels from the bottom-left corner) as a canvas point.
    Vec2 screen_to_canvas(Vec2 pixels) const;
    /// A canvas point as screen pixels from the bottom-left corner.
    Vec2 canvas_to_screen(Vec2 point) const;

    /// A canvas fitting `reference_width` × `reference_height` units on the Input's screen (1280 × 720
    /// without one); a width of 0 fits the height alone.
    static Canvas on_screen(const World& world, float reference_height, float reference_width = 0);
    /// The canvas of `world`: the active UiRoot's (720 units tall without one) on its screen.
    static Canvas of(const World& world);
};

}  // namespace qv
