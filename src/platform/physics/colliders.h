// Colliders: the shapes the physics world knows. Each is solid or a trigger, sized in the object's
// local space and scaled by its world (lossy) scale. The component's enabled flag switches it.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/type_info.h"

namespace qv {

class Rigidbody;

/// The geometry a collider stands for, in local units before scaling; equal values build the
/// same physics shape, so the physics world rebuilds only when this changes.
struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule, Cylinder, Plane, Quad };
    Kind kind = Kind::Box;
    /// Box: full size. Sphere: (radius, 0, 0). Capsule and cylinder: (radius, height, 0), height
    /// end to end. Plane: unused. Quad: full size in x and z (y unused).
    Vec3 extent{1, 1, 1};
    /// Local axis the capsule runs along: 0 = x, 1 = y, 2 = z. Cylinders always run along y.
    int axis = 1;
    friend bool operator==(const ColliderShape&, const ColliderShape&) = default;
};

/// Base of every collider. Contacts and rays see it only while it is enabled and its object is
/// active in the hierarchy. It moves with the nearest Rigidbody on its object or above it, and is
/// static (a wall) when there is none. Rays see moves and switching at once; changes to the shape
/// fields (`center`, sizes) are taken in at the next physics step.
class Collider : public Component {
public:
    static constexpr const char* type_name = "Collider";

    /// A trigger reports overlaps and stops nothing; a solid collider stops solid bodies.
    bool isTrigger = false;
    /// Offset of the shape from the object's origin, in local units.
    Vec3 center{0, 0, 0};

    bool is_trigger() const { return isTrigger; }
    void set_trigger(bool trigger) { isTrigger = trigger; }

    /// The geometry to build; read by the physics world when it syncs.
    virtual ColliderShape shape() const = 0;
    /// The Rigidbody this collider moves with (on its object or the nearest parent), or null.
    /// Valid within the current call only.
    Rigidbody* attached_rigidbody() const;

    void on_enable() override;
    void on_disable() override;

protected:
    template <typename T>
    static void describe_common(TypeBuilder<T>& t) {
        t.field("isTrigger", &Collider::isTrigger).field("center", &Collider::center);
    }
};

/// A box of `size` (full edge lengths) around `center`.
class BoxCollider final : public Collider {
public:
    static constexpr const char* type_name = "BoxCollider";
    static void describe(TypeBuilder<BoxCollider>& t);
    Vec3 size{1, 1, 1};
    ColliderShape shape() const override;
};

/// A sphere; a non-uniform scale uses its largest component.
class SphereCollider final : public Collider {
public:
    static constexpr const char* type_name = "SphereCollider";
    static void describe(TypeBuilder<SphereCollider>& t);
    float radius = 0.5f;
    ColliderShape shape() const override;
};

/// A capsule along local axis `direction` (0 = x, 1 = y, 2 = z); `height` is end to end and never
/// less than the diameter.
class CapsuleCollider final : public Collider {
public:
    static constexpr const char* type_name = "CapsuleCollider";
    static void describe(TypeBuilder<CapsuleCollider>& t);
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;
    ColliderShape shape() const override;
};

/// An upright cylinder along local y, `height` end to end.
class CylinderCollider final : public Collider {
public:
    static constexpr const char* type_name = "CylinderCollider";
    static void describe(TypeBuilder<CylinderCollider>& t);
    float radius = 0.5f;
    float height = 2.0f;
    ColliderShape shape() const override;
};

/// An infinite plane through `center` whose normal is the object's local up; it stops what is
/// below it (the side opposite the normal).
class PlaneCollider final : public Collider {
public:
    static constexpr const char* type_name = "PlaneCollider";
    static void describe(TypeBuilder<PlaneCollider>& t);
    ColliderShape shape() const override;
};

/// A flat 10×10 quad in the object's local x-z plane around `center` (the built-in "plane" mesh),
/// scaled by the transform. Rays hit it from either side.
class MeshCollider final : public Collider {
public:
    static constexpr const char* type_name = "MeshCollider";
    static void describe(TypeBuilder<MeshCollider>& t);
    ColliderShape shape() const override;
};

}  // namespace qv
