/*
 * Drives a physics step and answers rays, on top of the Bullet scene, the body solver and the
 * contact tracker. A step runs in a fixed order: sync the entries, attach them to bodies, solve,
 * catch up with the solved transforms, then report contacts. Rays share the same scene and catch
 * up before casting, so they work between steps too. Whichever comes first, a collider, a body or
 * a step, ties this object to its World.
 */
#include "platform/physics/physics_world.h"

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/physics/body_solver.h"
#include "platform/physics/bullet_scene.h"
#include "platform/physics/colliders.h"
#include "platform/physics/contact_tracker.h"
#include "platform/physics/rigidbody.h"

#include <cmath>
#include <unordered_map>

namespace qv {

struct PhysicsWorld::Impl {
    detail::BulletScene scene;
    detail::ContactTracker contacts;
    std::unordered_map<uint64_t, Ref<Rigidbody>> bodies;  // by the handle of their object
    uint64_t bodies_revision = 0;                         // changes with the set of bodies
    bool hit_triggers = true;
    World* world = nullptr;  // known from the first collider, body or step

    // Colliders and bodies switched on before this world was installed never told it; look once.
    // From then on it hears every followed transform that moves.
    void adopt(World& w, TransformListener& listener) {
        // Only the first world is taken on; later calls return here, so the walk over all objects
        // happens once.
        if (world) return;
        world = &w;
        w.set_transform_listener(&listener);
        for (const auto& go : w.objects())
            for (const auto& c : go->components()) {
                if (!c->is_active_and_enabled()) continue;
                if (auto* col = dynamic_cast<Collider*>(c.get())) scene.add(*col);
                if (auto* body = dynamic_cast<Rigidbody*>(c.get())) add_body(*body);
            }
    }
    void add_body(Rigidbody& body) {
        // The first body registered for an object keeps the slot. Adding it again leaves the
        // revision alone, which spares attach a full re-read.
        if (bodies.try_emplace(body.game_object().handle().bits, &body).second) ++bodies_revision;
    }
};

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() {
    // Another listener may have taken the place since; only our own registration is cleared.
    if (impl_->world && impl_->world->transform_listener() == this)
        impl_->world->set_transform_listener(nullptr);
}

void PhysicsWorld::transform_moved(Transform& moved) {
    impl_->scene.moved(moved);
}

void PhysicsWorld::physics_step(World& world, float dt) {
    Impl& m = *impl_;
    m.adopt(world, *this);
    // Bodies whose handle no longer resolves go before attach reads the map, and the new revision
    // makes it re-read every entry.
    if (std::erase_if(m.bodies, [](const auto& kv) { return !kv.second; })) ++m.bodies_revision;
    m.scene.sync();
    m.scene.attach(m.bodies, m.bodies_revision);
    detail::solve_bodies(m.scene, dt);
    // Solved bodies wrote their transforms back; take those (and their children) in.
    m.scene.catch_up();
    // Handlers run last, on a list already gathered, so they may switch colliders off without
    // disturbing the search for pairs.
    m.contacts.step(m.scene.touching());
}

bool PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float max_distance, RaycastHit& hit) const {
    float len = glm::length(direction);
    // Written as negated comparisons so that NaN fails as well as zero or a negative distance.
    if (!(len > 1e-12f) || !(max_distance > 0.0f) || !std::isfinite(len)) return false;
    // A direction of (0, 0, 4) becomes (0, 0, 1), which keeps distances in world units whatever
    // length the caller passed.
    Vec3 dir = direction / len;
    max_distance = std::min(max_distance, 1e6f);
    // Constness stops at the unique_ptr, so this const method can still update the scene.
    Impl& m = *impl_;
    // Game code casts right after moving things in the same update; see those moves.
    m.scene.catch_up();
    bool triggers = m.hit_triggers;
    auto found = m.scene.raycast(origin, dir, max_distance, [triggers](const detail::ColliderEntry& e) {
        const Collider* c = e.collider.get();
        const int layer = c ? c->game_object().layer() : 0;
        return c && layer != kIgnoreRaycastLayer && layer != kUiLayer && (triggers || !c->isTrigger);
    });
    if (!found) return false;
    // Not null: the filter above accepts only entries whose collider resolves.
    Collider* c = found->entry->collider.get();
    hit.collider = c;
    hit.object = &c->game_object();
    hit.point = found->point;
    hit.normal = found->normal;
    hit.distance = found->distance;
    return true;
}

void PhysicsWorld::set_queries_hit_triggers(bool hit) {
    impl_->hit_triggers = hit;
}
bool PhysicsWorld::queries_hit_triggers() const {
    return impl_->hit_triggers;
}
int PhysicsWorld::active_collider_count() const {
    return impl_->scene.live_count();
}

void PhysicsWorld::collider_enabled(Collider& collider) {
    // The first call may already add this collider during its walk; the second add is harmless.
    impl_->adopt(collider.world(), *this);
    impl_->scene.add(collider);
}

void PhysicsWorld::collider_disabled(Collider& collider) {
    // Registration numbers start at 1, so 0 means it was never registered and has no contacts to
    // drop.
    if (uint64_t order = impl_->scene.remove(collider.handle())) impl_->contacts.forget(order);
}

void PhysicsWorld::body_enabled(Rigidbody& body) {
    impl_->adopt(body.world(), *this);
    impl_->add_body(body);
}

void PhysicsWorld::body_disabled(Rigidbody& body) {
    auto it = impl_->bodies.find(body.game_object().handle().bits);
    // Another body on the same object may hold the slot; switching this one off must leave that
    // one in place.
    if (it != impl_->bodies.end() && it->second.get() == &body) {
        impl_->bodies.erase(it);
        ++impl_->bodies_revision;
    }
}

bool raycast(World& world, Vec3 origin, Vec3 direction, float max_distance, RaycastHit& hit) {
    auto* physics = world.find_service<PhysicsWorld>();
    return physics && physics->raycast(origin, direction, max_distance, hit);
}

}  // namespace qv
