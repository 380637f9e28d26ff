/*
 * Turns collider fields into the ColliderShape values the physics world builds from, and reports
 * switching on and off to the installed PhysicsWorld. Sizes leave here in local units; the
 * transform's scale is applied later. Each describe lists the shared fields first, then the fields
 * of its own type.
 */
#include "platform/physics/colliders.h"

#include "platform/core/fields.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace qv {

using Kind = ColliderShape::Kind;

// A disabled body does not end the search: with one on this object and an enabled one on the
// parent, the parent's is returned.
Rigidbody* Collider::attached_rigidbody() const {
    for (const Transform* t = &transform(); t; t = t->parent())
        for (Rigidbody* body : t->game_object().get_components<Rigidbody>())
            if (body->is_active_and_enabled()) return body;
    return nullptr;
}

void Collider::on_enable() {
    // With no PhysicsWorld installed nothing is recorded; its first adopt finds the collider
    // later.
    if (auto* physics = world().find_service<PhysicsWorld>()) physics->collider_enabled(*this);
}

void Collider::on_disable() {
    if (auto* physics = world().find_service<PhysicsWorld>()) physics->collider_disabled(*this);
}

void BoxCollider::describe(TypeBuilder<BoxCollider>& t) {
    describe_common(t);
    t.field("size", &BoxCollider::size);
}

ColliderShape BoxCollider::shape() const {
    return {Kind::Box, size, 1};
}

void SphereCollider::describe(TypeBuilder<SphereCollider>& t) {
    describe_common(t);
    t.field("radius", &SphereCollider::radius);
}

ColliderShape SphereCollider::shape() const {
    // Unused slots stay constant, so two spheres compare equal exactly when their radii do.
    return {Kind::Sphere, Vec3(radius, 0, 0), 1};
}

void CapsuleCollider::describe(TypeBuilder<CapsuleCollider>& t) {
    describe_common(t);
    t.field("radius", &CapsuleCollider::radius)
        .field("height", &CapsuleCollider::height)
        .field("direction", &CapsuleCollider::direction);
}

ColliderShape CapsuleCollider::shape() const {
    // The defaults give (0.5, 2, 0): 2 end to end, of which 2 - 2 * 0.5 = 1 is straight.
    return {Kind::Capsule, Vec3(radius, height, 0), direction};
}

void CylinderCollider::describe(TypeBuilder<CylinderCollider>& t) {
    describe_common(t);
    t.field("radius", &CylinderCollider::radius).field("height", &CylinderCollider::height);
}

ColliderShape CylinderCollider::shape() const {
    return {Kind::Cylinder, Vec3(radius, height, 0), 1};
}

void PlaneCollider::describe(TypeBuilder<PlaneCollider>& t) {
    describe_common(t);
}

ColliderShape PlaneCollider::shape() const {
    return {Kind::Plane, Vec3(0), 1};
}

void MeshCollider::describe(TypeBuilder<MeshCollider>& t) {
    describe_common(t);
}

ColliderShape MeshCollider::shape() const {
    return {Kind::Quad, Vec3(10, 0, 10), 1};
}

}  // namespace qv
