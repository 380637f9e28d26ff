// A collider's geometry in world units, and exact ray tests against it. Private to the physics
// module; no Bullet here, so the maths can be tested on its own.
#pragma once

#include "platform/physics/colliders.h"

#include <optional>

namespace qv::detail {

/// A shape sized by the object's lossy scale, in its own frame (origin at the collider's centre,
/// axes along the object's rotation).
struct ScaledShape {
    ColliderShape::Kind kind = ColliderShape::Kind::Box;
    /// Box: half extents. Quad: half extents in x and z. Cylinder: (radius, half height, radius).
    Vec3 half{0, 0, 0};
    /// Sphere, capsule and cylinder radius.
    float radius = 0.0f;
    /// Capsule: half length of the segment between the centres of its two caps.
    float half_segment = 0.0f;
    /// Capsule axis: 0 = x, 1 = y, 2 = z.
    int axis = 1;
};

/// Sizes `shape` by `scale` the way the shapes promise (spheres by the largest component, capsule
/// and cylinder radii by the largest component across their axis).
ScaledShape scale_shape(const ColliderShape& shape, const Vec3& scale);

/// Where a ray first enters a shape, in the shape's frame.
struct LocalHit {
    float t = 0.0f;
    Vec3 normal{0, 0, 0};
};

/// First entry of the ray `origin + t·dir` (dir unit length, shape frame) with 0 ≤ t ≤ max_t.
/// A ray that starts inside a closed shape, or below a plane, does not hit it.
std::optional<LocalHit> intersect(const ScaledShape& shape, const Vec3& origin, const Vec3& dir, float max_t);

/// True when the point (shape frame) lies strictly inside a closed shape or below a plane.
bool contains(const ScaledShape& shape, const Vec3& point);

}  // namespace qv::detail
