/*
 * Reduces colliders and boxes to flat outlines on the x, z plane plus a height range, and measures
 * distances to them. Boxes and quads have their eight corners moved to world space and wrapped in
 * a convex hull; spheres and upright round shapes become circles, lying capsules a thickened
 * segment. The distance code relies on how the outlines are built here: polygon corners run
 * counter-clockwise, and a circle keeps `b` equal to `a`.
 */
#include "footprint.h"

#include "platform/core/transform.h"
#include "platform/physics/colliders.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace quorvik::level_check {
namespace {

// Positive when `b` lies to the left of the line from `o` to `a`, zero when the three are in line:
// (0,0), (1,0), (0,1) gives 1.
float cross(qv::Vec2 o, qv::Vec2 a, qv::Vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// The convex hull of `points`, counter-clockwise (Andrew's monotone chain).
std::vector<qv::Vec2> hull(std::vector<qv::Vec2> points) {
    // Both passes below need the points in order of x, ties by y.
    std::sort(points.begin(), points.end(),
              [](qv::Vec2 l, qv::Vec2 r) { return l.x < r.x || (l.x == r.x && l.y < r.y); });
    // Room for both chains before the repeated points are dropped.
    std::vector<qv::Vec2> out(2 * points.size());
    size_t k = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        while (k >= 2 && cross(out[k - 2], out[k - 1], points[i]) <= 0) --k;
        out[k++] = points[i];
    }
    // The way back builds the upper chain from the last point but one. `lower` keeps it from
    // popping points of the finished lower chain.
    for (size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && cross(out[k - 2], out[k - 1], points[i]) <= 0) --k;
        out[k++] = points[i];
    }
    // The walk ends on the point it began with, so the last entry is dropped. The eight corners of
    // an upright box fall on four points, and four remain.
    out.resize(k > 1 ? k - 1 : k);
    return out;
}

float segment_distance(qv::Vec2 p, qv::Vec2 a, qv::Vec2 b) {
    const qv::Vec2 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    // Clamping keeps the nearest point on the segment. For p (5,4) and the segment (0,0)-(2,0), t
    // is 2.5, cut to 1, and the distance is 5. A segment of no length measures from `a`.
    const float t = len2 > 0 ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (a + ab * t));
}

float max_abs(float a, float b) {
    return std::max(std::abs(a), std::abs(b));
}

}  // namespace

float Footprint::distance(qv::Vec2 p) const {
    switch (kind) {
        case Kind::Circle:
            return std::max(0.0f, glm::length(p - a) - radius);
        case Kind::Capsule:
            return std::max(0.0f, segment_distance(p, a, b) - radius);
        case Kind::Polygon:
            break;
    }
    // Such an outline has no inside, so just the edges count. With no corners at all the result is
    // the largest float, far from everything.
    if (corners.size() < 3) {  // a box seen edge on: a line, or a point
        float best = std::numeric_limits<float>::max();
        for (size_t i = 0; i < corners.size(); ++i)
            best = std::min(best, segment_distance(p, corners[i], corners[(i + 1) % corners.size()]));
        return best;
    }
    bool inside = true;
    float best = std::numeric_limits<float>::max();
    for (size_t i = 0; i < corners.size(); ++i) {
        const qv::Vec2 a0 = corners[i], a1 = corners[(i + 1) % corners.size()];
        // Inside means on or to the left of every edge, which holds only for convex,
        // counter-clockwise corners.
        if (cross(a0, a1, p) < 0) inside = false;
        best = std::min(best, segment_distance(p, a0, a1));
    }
    return inside ? 0.0f : best;
}

qv::Vec2 Footprint::centre() const {
    if (kind == Kind::Circle) return a;
    if (kind == Kind::Capsule) return (a + b) * 0.5f;
    qv::Vec2 sum{0, 0};
    for (qv::Vec2 c : corners) sum += c;
    // A box's outline is symmetric about its middle, so the mean of the corners is its centre.
    // Without corners this gives the origin.
    return corners.empty() ? sum : sum / static_cast<float>(corners.size());
}

void Footprint::bounds(qv::Vec2& lo, qv::Vec2& hi) const {
    if (kind == Kind::Polygon) {
        lo = hi = corners.empty() ? qv::Vec2(0, 0) : corners.front();
        for (qv::Vec2 c : corners) lo = glm::min(lo, c), hi = glm::max(hi, c);
        return;
    }
    // Serves circles as well, provided `b` equals `a`; a `b` left at the origin would stretch the
    // bounds to there.
    lo = glm::min(a, b) - qv::Vec2(radius);
    hi = glm::max(a, b) + qv::Vec2(radius);
}

Footprint box_footprint(const qv::Transform& transform, const qv::Vec3& centre, const qv::Vec3& size) {
    const qv::Mat4 m = transform.local_to_world();
    Footprint f;
    f.kind = Footprint::Kind::Polygon;
    // The heights start reversed so that the first corner sets both.
    f.y_min = std::numeric_limits<float>::max();
    f.y_max = std::numeric_limits<float>::lowest();
    std::vector<qv::Vec2> points;
    for (int i = 0; i < 8; ++i) {
        const qv::Vec3 corner =
            centre + size * 0.5f * qv::Vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
        const qv::Vec3 w = qv::Vec3(m * qv::Vec4(corner, 1));
        points.push_back(on_floor(w));
        f.y_min = std::min(f.y_min, w.y);
        f.y_max = std::max(f.y_max, w.y);
    }
    f.corners = hull(std::move(points));
    return f;
}

std::optional<Footprint> footprint_of(const qv::Collider& collider) {
    const qv::Transform& t = collider.transform();
    const qv::ColliderShape shape = collider.shape();
    const qv::Vec3 s = t.lossy_scale();
    const qv::Vec3 c = t.transform_point(collider.center);
    Footprint f;
    switch (shape.kind) {
        case qv::ColliderShape::Kind::Plane:
            return std::nullopt;
        case qv::ColliderShape::Kind::Box:
            return box_footprint(t, collider.center, shape.extent);
        case qv::ColliderShape::Kind::Quad:
            // A box of no height; lying level, its y_min and y_max are equal.
            return box_footprint(t, collider.center, qv::Vec3(shape.extent.x, 0, shape.extent.z));
        case qv::ColliderShape::Kind::Sphere: {
            // The largest scale wins, by size and not sign: radius 0.5 under scale (1, 2, -3)
            // becomes 1.5.
            const float r = shape.extent.x * std::max(max_abs(s.x, s.y), std::abs(s.z));
            f.kind = Footprint::Kind::Circle;
            f.a = f.b = on_floor(c);
            f.radius = r;
            f.y_min = c.y - r;
            f.y_max = c.y + r;
            return f;
        }
        case qv::ColliderShape::Kind::Capsule:
        case qv::ColliderShape::Kind::Cylinder:
            break;
    }
    const int axis = shape.kind == qv::ColliderShape::Kind::Cylinder ? 1 : shape.axis;
    const float radius = shape.extent.x, half = shape.extent.y * 0.5f;
    if (axis == 1) {  // upright: a disc from above
        f.kind = Footprint::Kind::Circle;
        f.a = f.b = on_floor(c);
        f.radius = radius * max_abs(s.x, s.z);
        f.y_min = c.y - half * std::abs(s.y);
        f.y_max = c.y + half * std::abs(s.y);
        return f;
    }
    // Lying along x or z: a capsule from above, its ends' centres half the height less the radius out.
    qv::Vec3 along(0);
    // With height 2 and radius 0.5 the ends sit 0.5 from the centre. A capsule no longer than its
    // own width gets 0, and both ends meet in a disc.
    along[axis] = std::max(0.0f, half - radius);
    f.kind = Footprint::Kind::Capsule;
    f.a = on_floor(t.transform_point(collider.center - along));
    f.b = on_floor(t.transform_point(collider.center + along));
    // The two axes across the capsule scale its thickness: for axis 2 these are x and y.
    f.radius = radius * max_abs(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    f.y_min = c.y - radius * std::abs(s.y);
    f.y_max = c.y + radius * std::abs(s.y);
    return f;
}

}  // namespace quorvik::level_check
