// Footprints: what a collider or a drawn box covers of the floor, seen from above, and how high it
// reaches. The level checker reasons about walls, pick-ups and hazards through them.
#pragma once

#include "platform/core/math.h"

#include <optional>
#include <vector>

namespace qv {
class Collider;
class Transform;
}  // namespace qv

namespace quorvik::level_check {

/// A shape on the floor plane (world x, z) with the heights it spans.
struct Footprint {
    enum class Kind { Polygon, Circle, Capsule };
    Kind kind = Kind::Circle;
    std::vector<qv::Vec2> corners;  // Polygon: convex, counter-clockwise
    qv::Vec2 a{0, 0}, b{0, 0};      // Circle: centre in `a`; Capsule: the segment a-b
    float radius = 0;               // Circle and Capsule
    float y_min = 0, y_max = 0;     // world heights the shape spans

    /// Distance on the floor plane from `p` to the shape; 0 inside it.
    float distance(qv::Vec2 p) const;
    /// The centre of the shape on the floor plane.
    qv::Vec2 centre() const;
    /// Smallest and largest x and z the shape covers.
    void bounds(qv::Vec2& lo, qv::Vec2& hi) const;
    /// True when the shape reaches into the band of heights [y0, y1].
    bool spans(float y0, float y1) const { return y_max > y0 && y_min < y1; }
};

/// The floor plane point under a world point.
inline qv::Vec2 on_floor(const qv::Vec3& p) {
    return {p.x, p.z};
}

/// What `collider` covers, moved and scaled with its object; none for a plane, which has no edge.
std::optional<Footprint> footprint_of(const qv::Collider& collider);
/// What a box of `size` around `centre` (local units) covers, moved and scaled with `transform`.
Footprint box_footprint(const qv::Transform& transform, const qv::Vec3& centre, const qv::Vec3& size);

}  // namespace quorvik::level_check
