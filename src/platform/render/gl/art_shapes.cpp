/*
 * Builds shapes as functions from a point to a signed distance, negative inside, and paints them
 * into pictures. The shape makers return closures that own their inputs, so they nest freely and
 * outlive the call. Stamping and blending use the same paint call, one pixel at a time.
 */
#include "platform/render/gl/art_shapes.h"

#include <algorithm>
#include <cmath>

namespace qv::art {

Image::Shape polygon(std::vector<Vec2> pts) {
    return [pts = std::move(pts)](Vec2 p) {
        // Distance to the nearest edge, signed by the even-odd rule.
        float d = 1e9f;
        bool inside = false;
        for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
            const Vec2 a = pts[j], b = pts[i], ab = b - a;
            // The floor on the squared length keeps a repeated point from dividing by zero.
            const float t = std::clamp(glm::dot(p - a, ab) / std::max(glm::dot(ab, ab), 1e-6f), 0.0f, 1.0f);
            d = std::min(d, glm::length(p - (a + ab * t)));
            // Horizontal edges fail the first test, so the division never sees equal heights.
            if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) / (b.y - a.y) * ab.x) inside = !inside;
        }
        return inside ? -d : d;
    };
}

Image::Shape grown(Image::Shape s, float by) {
    return [s = std::move(s), by](Vec2 p) { return s(p) - by; };
}

Image::Shape cut(Image::Shape a, Image::Shape b) {
    // With a = -5 and b = -2 the result is 2: inside both means cut away.
    return [a = std::move(a), b = std::move(b)](Vec2 p) { return std::max(a(p), -b(p)); };
}

void outlined(Image& img, const Image::Shape& s, Color fill, Color rim, float edge) {
    // The rim covers the whole grown shape, so the fill must follow it.
    img.paint(grown(s, edge), rim);
    img.paint(s, fill);
}

void stamp(Image& img, const Image& glyph, Vec2 at, Color color) {
    if (glyph.empty()) return;
    const int x0 = int(std::lround(at.x)) - glyph.width / 2, y0 = int(std::lround(at.y)) - glyph.height / 2;
    for (int y = 0; y < glyph.height; ++y)
        for (int x = 0; x < glyph.width; ++x) {
            const int px = x0 + x, py = y0 + y;
            if (px < 0 || py < 0 || px >= img.width || py >= img.height) continue;
            const float a = glyph.rgba[(static_cast<size_t>(y) * glyph.width + x) * 4 + 3] / 255.0f;
            if (a <= 0) continue;
            Color c = color;
            c.a *= a;
            const Vec2 p{float(px), float(py)};
            // A constant -1 is inside everywhere; the box alone picks the pixel.
            img.paint([](Vec2) { return -1.0f; }, c, p, p + Vec2(1, 1));
        }
}

void blend(Image& img, const std::function<Color(Vec2)>& colour_at) {
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            const Vec2 p{float(x), float(y)};
            const Color c = colour_at(p + Vec2(0.5f));
            if (c.a > 0) img.paint([](Vec2) { return -1.0f; }, c, p, p + Vec2(1, 1));
        }
}

Vec2 around(Vec2 c, float r, float turns) {
    // Turns start at +y and head towards +x: 0.25 with r = 10 gives c + (10, 0).
    const float a = turns * 6.2831853f;
    return c + Vec2(std::sin(a), std::cos(a)) * r;
}

}  // namespace qv::art
