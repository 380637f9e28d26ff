// Registration of the physics component types with the template system.
#pragma once

namespace qv {

class TypeRegistry;

/// Makes every collider type and Rigidbody available to object templates by type name.
void register_physics_types();
/// The same, for callers that hold the registry (it is process-wide either way).
void register_physics_types(TypeRegistry& registry);

}  // namespace qv
