/*
 * Sizes a collider by its object's scale, then tests rays and points against the result in the
 * shape's own frame. scale_shape must come first, since the tests read only the sized values and
 * apply no scale themselves. intersect drops a ray that starts inside, then hands it to one
 * routine per kind. Those routines count on that: with the start known to be outside, the smallest
 * crossing in range is the entry. Distances are true lengths only while the direction is a unit
 * vector.
 */
#include "platform/physics/scaled_shape.h"

#include <algorithm>
#include <cmath>

namespace qv::detail {
namespace {

using Kind = ColliderShape::Kind;

constexpr float kParallel = 1e-12f;

float max3(const Vec3& v) {
    return std::max({v.x, v.y, v.z});
}

// Keeps the smaller valid candidate of a first-crossing search.
struct Nearest {
    float max_t;
    std::optional<LocalHit> best;
    void offer(float t, const Vec3& normal) {
        if (t < 0.0f || t > max_t) return;
        if (!best || t < best->t) best = LocalHit{t, normal};
    }
};

// Both crossings of the infinite cylinder of radius r around the y axis (x-z components only).
int cylinder_roots(const Vec3& o, const Vec3& d, float r, float out[2]) {
    // The ray's y is dropped, so a is below 1 unless the ray is level, and the roots must be
    // divided by it. Near zero the ray runs along the axis and can only meet the ends.
    float a = d.x * d.x + d.z * d.z;
    if (a < kParallel) return 0;
    float b = o.x * d.x + o.z * d.z;
    float c = o.x * o.x + o.z * o.z - r * r;
    float disc = b * b - a * c;
    if (disc < 0.0f) return 0;
    float s = std::sqrt(disc);
    out[0] = (-b - s) / a;
    out[1] = (-b + s) / a;
    return 2;
}

// Solves t² + 2bt + c = 0, which needs a unit d. The result may be negative, for a sphere behind
// or around the start; callers filter it.
std::optional<float> sphere_entry(const Vec3& o, const Vec3& d, float r) {
    float b = glm::dot(o, d);
    float c = glm::dot(o, o) - r * r;
    float disc = b * b - c;
    if (disc < 0.0f) return std::nullopt;
    return -b - std::sqrt(disc);
}

// Clips the ray to three slabs: it is inside from the latest entry to the earliest exit. With h =
// (1, 1, 1), o = (-3, 0, 0) and d = (1, 0, 0), x gives 2 to 4 while y and z set no limit, so t is
// 2 and the normal (-1, 0, 0).
std::optional<LocalHit> box_hit(const Vec3& h, const Vec3& o, const Vec3& d, float max_t) {
    float t_in = -INFINITY, t_out = INFINITY;
    Vec3 normal{0, 0, 0};
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(d[i]) < kParallel) {
            // Dividing here could give 0/0 on a face; a parallel ray either misses the slab for
            // its whole length or is not limited by it.
            if (std::fabs(o[i]) > h[i]) return std::nullopt;
            continue;
        }
        float t1 = (-h[i] - o[i]) / d[i];
        float t2 = (h[i] - o[i]) / d[i];
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > t_in) {
            t_in = t1;
            normal = Vec3(0);
            normal[i] = d[i] > 0 ? -1.0f : 1.0f;
        }
        t_out = std::min(t_out, t2);
    }
    if (t_in > t_out || t_in < 0.0f || t_in > max_t) return std::nullopt;
    return LocalHit{t_in, normal};
}

// Swaps the capsule's axis with y, so that one routine serves all three directions.
Vec3 axis_to_y(const Vec3& v, int axis) {
    Vec3 r = v;
    if (axis != 1) std::swap(r[axis], r[1]);
    return r;
}

std::optional<LocalHit> capsule_hit(const ScaledShape& s, const Vec3& o_in, const Vec3& d_in, float max_t) {
    Vec3 o = axis_to_y(o_in, s.axis), d = axis_to_y(d_in, s.axis);
    Nearest n{max_t, {}};
    float roots[2];
    for (int i = 0, k = cylinder_roots(o, d, s.radius, roots); i < k; ++i) {
        Vec3 p = o + roots[i] * d;
        if (std::fabs(p.y) <= s.half_segment) n.offer(roots[i], Vec3(p.x, 0, p.z) / s.radius);
    }
    for (float cap : {-s.half_segment, s.half_segment}) {
        Vec3 c(0, cap, 0);
        // The cap spheres are tested whole. An entry into the half buried in the shaft comes after
        // the ray has entered the capsule, so Nearest discards it.
        if (auto t = sphere_entry(o - c, d, s.radius)) n.offer(*t, (o + *t * d - c) / s.radius);
    }
    // The swap is its own inverse, so the same call takes the normal back to the shape's frame.
    if (n.best) n.best->normal = axis_to_y(n.best->normal, s.axis);
    return n.best;
}

std::optional<LocalHit> cylinder_hit(const ScaledShape& s, const Vec3& o, const Vec3& d, float max_t) {
    const float r = s.half.x, hh = s.half.y;
    Nearest n{max_t, {}};
    float roots[2];
    for (int i = 0, k = cylinder_roots(o, d, r, roots); i < k; ++i) {
        Vec3 p = o + roots[i] * d;
        if (std::fabs(p.y) <= hh) n.offer(roots[i], Vec3(p.x, 0, p.z) / r);
    }
    if (std::fabs(d.y) >= kParallel)
        for (float cap : {-hh, hh}) {
            float t = (cap - o.y) / d.y;
            Vec3 p = o + t * d;
            if (p.x * p.x + p.z * p.z <= r * r) n.offer(t, Vec3(0, cap > 0 ? 1.0f : -1.0f, 0));
        }
    return n.best;
}

std::optional<LocalHit> plane_hit(const Vec3& o, const Vec3& d, float max_t) {
    // One-sided: a start on the plane or a ray not heading down misses, whereas quad_hit takes
    // both sides.
    if (o.y <= 0.0f || d.y >= 0.0f) return std::nullopt;
    float t = -o.y / d.y;
    if (t > max_t) return std::nullopt;
    return LocalHit{t, Vec3(0, 1, 0)};
}

std::optional<LocalHit> quad_hit(const Vec3& h, const Vec3& o, const Vec3& d, float max_t) {
    if (std::fabs(d.y) < kParallel) return std::nullopt;
    float t = -o.y / d.y;
    if (t < 0.0f || t > max_t) return std::nullopt;
    Vec3 p = o + t * d;
    if (std::fabs(p.x) > h.x || std::fabs(p.z) > h.z) return std::nullopt;
    return LocalHit{t, Vec3(0, o.y >= 0.0f ? 1.0f : -1.0f, 0)};
}

}  // namespace

ScaledShape scale_shape(const ColliderShape& shape, const Vec3& scale) {
    const Vec3 s = glm::abs(scale);
    ScaledShape out;
    out.kind = shape.kind;
    switch (shape.kind) {
        case Kind::Box:
            out.half = 0.5f * glm::abs(shape.extent) * s;
            break;
        case Kind::Sphere:
            out.radius = std::fabs(shape.extent.x) * max3(s);
            break;
        case Kind::Capsule: {
            out.axis = std::clamp(shape.axis, 0, 2);
            Vec3 across = s;
            across[out.axis] = 0.0f;
            out.radius = std::fabs(shape.extent.x) * max3(across);
            float half_height = 0.5f * std::fabs(shape.extent.y) * s[out.axis];
            // A height below the diameter leaves a plain sphere. Radius 0.5, height 2, axis y and
            // scale (1, 3, 2) give radius 1, half height 3 and half segment 2.
            out.half_segment = std::max(0.0f, half_height - out.radius);
            break;
        }
        case Kind::Cylinder: {
            float r = std::fabs(shape.extent.x) * std::max(s.x, s.z);
            out.radius = r;
            out.half = Vec3(r, 0.5f * std::fabs(shape.extent.y) * s.y, r);
            break;
        }
        case Kind::Plane:
            break;
        case Kind::Quad:
            out.half =
                Vec3(0.5f * std::fabs(shape.extent.x) * s.x, 0.0f, 0.5f * std::fabs(shape.extent.z) * s.z);
            break;
    }
    return out;
}

// The comparisons are strict, so a ray that starts exactly on a box's face and heads inward still
// hits it, at t = 0.
bool contains(const ScaledShape& s, const Vec3& p) {
    switch (s.kind) {
        case Kind::Box:
            return std::fabs(p.x) < s.half.x && std::fabs(p.y) < s.half.y && std::fabs(p.z) < s.half.z;
        case Kind::Sphere:
            return glm::dot(p, p) < s.radius * s.radius;
        case Kind::Capsule: {
            Vec3 q = axis_to_y(p, s.axis);
            // Only the part of y beyond the segment counts, so q is the offset from the nearest
            // point of the axis.
            q.y = std::max(0.0f, std::fabs(q.y) - s.half_segment);
            return glm::dot(q, q) < s.radius * s.radius;
        }
        case Kind::Cylinder:
            return std::fabs(p.y) < s.half.y && p.x * p.x + p.z * p.z < s.radius * s.radius;
        case Kind::Plane:
            return p.y < 0.0f;
        case Kind::Quad:
            return false;
    }
    return false;
}

std::optional<LocalHit> intersect(const ScaledShape& s, const Vec3& o, const Vec3& d, float max_t) {
    // Entering from inside is no entry: the common engines ignore a collider a ray starts in,
    // which lets a gun cast from a muzzle that sits inside its own collider.
    if (contains(s, o)) return std::nullopt;
    switch (s.kind) {
        case Kind::Box:
            return box_hit(s.half, o, d, max_t);
        case Kind::Sphere: {
            auto t = sphere_entry(o, d, s.radius);
            if (!t || *t < 0.0f || *t > max_t || s.radius <= 0.0f) return std::nullopt;
            return LocalHit{*t, (o + *t * d) / s.radius};
        }
        case Kind::Capsule:
            // The normals are divided by the radius, so a zero one must not get through.
            return s.radius > 0.0f ? capsule_hit(s, o, d, max_t) : std::nullopt;
        case Kind::Cylinder:
            return s.radius > 0.0f ? cylinder_hit(s, o, d, max_t) : std::nullopt;
        case Kind::Plane:
            return plane_hit(o, d, max_t);
        case Kind::Quad:
            return quad_hit(s.half, o, d, max_t);
    }
    return std::nullopt;
}

}  // namespace qv::detail
