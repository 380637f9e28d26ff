// PhysicsWorld: the backend that steps colliders and bodies, reports contacts and answers rays.
#pragma once

#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/system.h"
#include "platform/core/transform.h"

#include <memory>

namespace qv {

class Collider;
class GameObject;
class Rigidbody;
class World;

/// The first thing a ray met. Object and collider are handles: check them before use.
struct RaycastHit {
    Ref<Collider> collider;
    Ref<GameObject> object;
    /// World point where the ray met the collider's surface.
    Vec3 point{0, 0, 0};
    /// Surface normal at `point`, unit length, facing the ray's origin.
    Vec3 normal{0, 0, 0};
    /// From the ray's origin to `point`, in world units.
    float distance = 0.0f;
};

/// Installed into the World by the app (`world.install(std::make_shared<PhysicsWorld>())`), before
/// scenes are built; colliders made before that are picked up at its first step.
/// Frame step 3: takes in the transforms that moved, moves and pushes the solid bodies out of
/// walls, writes them back, then calls the contact handlers: all enters, then stays, then exits.
/// It listens to the World's transforms (World::set_transform_listener): a collider follows its
/// transform, so what a ray or a step costs depends on what moved, not on the size of the scene.
class PhysicsWorld final : public System, public TransformListener {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void physics_step(World& world, float dt) override;
    /// A transform that colliders follow moved; their entries are brought up to date before the
    /// next ray or step.
    void transform_moved(Transform& moved) override;

    /// Nearest collider along the ray within `max_distance` (world units), skipping the layer
    /// "Ignore Raycast", disabled colliders and inactive objects. `direction` need not be unit
    /// length; a zero direction hits nothing. Sees this frame's moves and switches at once.
    bool raycast(Vec3 origin, Vec3 direction, float max_distance, RaycastHit& hit) const;
    /// Whether rays hit triggers (they do unless switched off); applies to every ray.
    void set_queries_hit_triggers(bool hit);
    bool queries_hit_triggers() const;

    /// Colliders taking part right now (enabled, on active objects); for diagnostics and tests.
    int active_collider_count() const;

    /// Called by colliders and bodies as they are switched on and off; game code has no need of
    /// these. Switching off drops every contact at once, with no exit event.
    void collider_enabled(Collider& collider);
    void collider_disabled(Collider& collider);
    void body_enabled(Rigidbody& body);
    void body_disabled(Rigidbody& body);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

/// Raycast through the world's installed PhysicsWorld; false when none is installed.
bool raycast(World& world, Vec3 origin, Vec3 direction, float max_distance, RaycastHit& hit);

}  // namespace qv
