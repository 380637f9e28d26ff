/*
 * Hands the six concrete collider types and Rigidbody to the process-wide TypeRegistry; the
 * overload ignores its argument and forwards, so both calls fill the same registry.
 */
#include "platform/physics/physics_types.h"

#include "platform/core/type_info.h"
#include "platform/physics/colliders.h"
#include "platform/physics/rigidbody.h"

namespace qv {

void register_physics_types() {
    TypeRegistry::add<BoxCollider>();
    TypeRegistry::add<SphereCollider>();
    TypeRegistry::add<CapsuleCollider>();
    TypeRegistry::add<CylinderCollider>();
    TypeRegistry::add<PlaneCollider>();
    TypeRegistry::add<MeshCollider>();
    TypeRegistry::add<Rigidbody>();
}

void register_physics_types(TypeRegistry&) {
    register_physics_types();
}

}  // namespace qv
