/*
 * Registers the body's fields by name and reports its enabling and disabling to the world's
 * physics service; in a world without that service both calls do nothing.
 */
#include "platform/physics/rigidbody.h"

#include "platform/core/fields.h"
#include "platform/core/world.h"
#include "platform/physics/physics_world.h"

namespace qv {

void Rigidbody::describe(TypeBuilder<Rigidbody>& t) {
    t.field("isKinematic", &Rigidbody::isKinematic)
        .field("useGravity", &Rigidbody::useGravity)
        .field("velocity", &Rigidbody::velocity);
}

void Rigidbody::on_enable() {
    if (auto* physics = world().find_service<PhysicsWorld>()) physics->body_enabled(*this);
}

void Rigidbody::on_disable() {
    if (auto* physics = world().find_service<PhysicsWorld>()) physics->body_disabled(*this);
}

}  // namespace qv
