// Image: an RGBA picture in memory and the few anti-aliased shapes the generated art is drawn with.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/math.h"

namespace qv {

/// RGBA8 pixels, bottom row first (as GL takes them), so y grows upwards like the canvas.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    Image() = default;
    Image(int w, int h) : width(w), height(h), rgba(static_cast<size_t>(w) * h * 4, 0) {}
    bool empty() const { return width == 0 || height == 0; }

    /// Signed distance in pixels from a point to a shape's edge, negative inside.
    using Shape = std::function<float(Vec2)>;
    /// Blends `color` over the pixels inside `shape` (edges anti-aliased) within the box [lo, hi).
    void paint(const Shape& shape, Color color, Vec2 lo, Vec2 hi);
    /// Paints over the whole picture.
    void paint(const Shape& shape, Color color) {
        paint(shape, color, {0, 0}, {float(width), float(height)});
    }
};

/// Distances to simple shapes, for Image::paint.
namespace shape {
Image::Shape disc(Vec2 centre, float radius);
Image::Shape ring(Vec2 centre, float radius, float thickness);
Image::Shape ellipse(Vec2 centre, Vec2 radii);
Image::Shape rounded_box(Vec2 centre, Vec2 half, float radius);
/// A thick segment from a to b with round ends.
Image::Shape capsule(Vec2 a, Vec2 b, float radius);
}  // namespace shape

}  // namespace qv
