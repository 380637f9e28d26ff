/*
 * Draws shapes into an RGBA picture by asking, for each pixel in a box, how far its centre lies
 * from the shape's edge. The functions in shape build these distance callbacks, holding their
 * arguments by value, and paint turns each distance into coverage and blends the colour in. Later
 * calls therefore lie over earlier ones.
 */
#include "platform/render/gl/image.h"

#include <algorithm>
#include <cmath>

namespace qv {

void Image::paint(const Shape& shape, Color color, Vec2 lo, Vec2 hi) {
    const int x0 = std::max(0, int(std::floor(lo.x))), x1 = std::min(width, int(std::ceil(hi.x)));
    const int y0 = std::max(0, int(std::floor(lo.y))), y1 = std::min(height, int(std::ceil(hi.y)));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            // Coverage falls from 1 to 0 across one pixel at the edge: a distance of -0.5 gives 1,
            // 0 gives 0.5 and 0.5 gives 0.
            const float cover = std::clamp(0.5f - shape(Vec2(x + 0.5f, y + 0.5f)), 0.0f, 1.0f);
            if (cover <= 0) continue;
            uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
            const float a = color.a * cover, keep = 1 - a;
            const float out_a = a + p[3] / 255.0f * keep;
            const float src[3] = {color.r, color.g, color.b};
            for (int c = 0; c < 3; ++c) {
                // Colours are stored unmultiplied, so the old one is weighted by its alpha here
                // and the sum divided by out_a below. White at 0.5 over opaque black gives 0.5,
                // stored as 128.
                const float dst = p[c] / 255.0f * (p[3] / 255.0f);
                const float v = out_a > 0 ? (src[c] * a + dst * keep) / out_a : 0;
                p[c] = static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
            }
            // Written last, because the colour loop still needs the old alpha.
            p[3] = static_cast<uint8_t>(std::lround(std::clamp(out_a, 0.0f, 1.0f) * 255));
        }
}

namespace shape {

Image::Shape disc(Vec2 c, float r) {
    return [=](Vec2 p) { return glm::length(p - c) - r; };
}

Image::Shape ring(Vec2 c, float r, float t) {
    return [=](Vec2 p) { return std::abs(glm::length(p - c) - r) - t * 0.5f; };
}

Image::Shape ellipse(Vec2 c, Vec2 radii) {
    // Scaled distance: exact enough for soft edges on the small art we draw.
    return [=](Vec2 p) {
        Vec2 q = (p - c) / radii;
        return (glm::length(q) - 1) * std::min(radii.x, radii.y);
    };
}

Image::Shape rounded_box(Vec2 c, Vec2 half, float r) {
    return [=](Vec2 p) {
        // With half (10, 6) and r 2, a point 10 right of the centre gives q = (2, -4) and a
        // distance of 2 + 0 - 2 = 0, on the edge.
        Vec2 q = glm::abs(p - c) - half + Vec2(r);
        return glm::length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - r;
    };
}

Image::Shape capsule(Vec2 a, Vec2 b, float r) {
    return [=](Vec2 p) {
        Vec2 ab = b - a;
        // The nearest point on the segment, held to its ends. The floor of 1e-6 avoids dividing by
        // zero when a equals b, which leaves a disc.
        float t = std::clamp(glm::dot(p - a, ab) / std::max(glm::dot(ab, ab), 1e-6f), 0.0f, 1.0f);
        return glm::length(p - (a + ab * t)) - r;
    };
}

}  // namespace shape
}  // namespace qv
