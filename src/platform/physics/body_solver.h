// Moving the solid bodies and pushing them out of walls. Private to the physics module.
#pragma once

#include "platform/physics/bullet_scene.h"

namespace qv::detail {

/// For each solid (non-kinematic) body, in the order of its first collider: moves it by its
/// velocity over `dt` seconds, pushes its solid colliders out of every other solid collider
/// (walls, kinematic bodies, other bodies), writes the new position back to its transform and
/// removes the part of its velocity that heads into what it touches. Rotation is left alone.
void solve_bodies(BulletScene& scene, float dt);

}  // namespace qv::detail
