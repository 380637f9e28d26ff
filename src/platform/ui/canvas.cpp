/*
 * Converts between screen pixels and canvas units with one uniform scale, worked out from the
 * screen and reference sizes on each call. Both conversions measure from the screen centre, so
 * each undoes the other.
 */
#include "platform/ui/canvas.h"

#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/ui/ui_root.h"

#include <algorithm>
#include <cmath>

namespace qv {

bool Rect::contains(Vec2 p) const {
    Vec2 half = glm::abs(size) * 0.5f;
    return std::abs(p.x - center.x) <= half.x && std::abs(p.y - center.y) <= half.y;
}

float Canvas::units_per_pixel() const {
    // The larger ratio wins so that both reference sizes fit: a 1280 × 720 reference on a 1280 ×
    // 1440 screen gives max(0.5, 1) = 1. Screen sizes below one pixel count as 1, which avoids
    // dividing by zero.
    return std::max(reference_height / std::max(screen.y, 1.0f), reference_width / std::max(screen.x, 1.0f));
}

Vec2 Canvas::size() const {
    return screen * units_per_pixel();
}

Vec2 Canvas::screen_to_canvas(Vec2 pixels) const {
    return (pixels - screen * 0.5f) * units_per_pixel();
}

Vec2 Canvas::canvas_to_screen(Vec2 point) const {
    return point / units_per_pixel() + screen * 0.5f;
}

Canvas Canvas::on_screen(const World& world, float reference_height, float reference_width) {
    Canvas c;
    if (const auto* input = world.find_service<Input>())
        c.screen =
            Vec2(static_cast<float>(input->screen_width()), static_cast<float>(input->screen_height()));
    // A height of at least 1 keeps the scale above zero, since canvas_to_screen divides by it.
    c.reference_height = std::max(reference_height, 1.0f);
    c.reference_width = std::max(reference_width, 0.0f);
    return c;
}

Canvas Canvas::of(const World& world) {
    if (const auto* root = world.find_object_of_type<UiRoot>()) return root->canvas();
    return on_screen(world, Canvas{}.reference_height);
}

}  // namespace qv
