#include "platform/physics/bullet_scene.h"

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/rigidbody.h"

#include <algorithm>

namespace qv::detail {
namespace {

using Kind = ColliderShape::Kind;

// Solid pairs this close count as touching, so that a body resting against a wall keeps its
// contact from step to step instead of flickering.
constexpr float kTouchDistance = 0.01f;
// Bullet shapes may not be flat; anything thinner is built this thick (rays stay exact).
constexpr float kMinExtent = 1e-4f;
// Half-size of the bounds given to infinite planes: far beyond any level, small enough for the
// broadphase to keep its arithmetic finite.
constexpr float kPlaneReach = 5000.0f;

btVector3 bt(const Vec3& v) {
    return {v.x, v.y, v.z};
}
btQuaternion bt(const Quat& q) {
    return {q.x, q.y, q.z, q.w};
}
Vec3 from_bt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}

ColliderEntry* entry_of(const btCollisionObject* o) {
    return static_cast<ColliderEntry*>(o->getUserPointer());
}
ColliderEntry* entry_of(const btBroadphaseProxy* p) {
    return entry_of(static_cast<const btCollisionObject*>(p->m_clientObject));
}

// An infinite plane with bounds the broadphase can hold.
class BoundedPlaneShape final : public btStaticPlaneShape {
public:
    BoundedPlaneShape() : btStaticPlaneShape(btVector3(0, 1, 0), 0) {}
    void getAabb(const btTransform& t, btVector3& lo, btVector3& hi) const override {
        btVector3 reach(kPlaneReach, kPlaneReach, kPlaneReach);
        lo = t.getOrigin() - reach;
        hi = t.getOrigin() + reach;
    }
};

// Box and cylinder margins lie inside their extents; keep them well inside thin shapes.
template <typename Shape>
std::unique_ptr<btCollisionShape> with_margin(std::unique_ptr<Shape> s, float thinnest) {
    s->setMargin(std::min(0.04f, 0.25f * thinnest));
    return s;
}

std::unique_ptr<btCollisionShape> make_shape(const ScaledShape& s, std::unique_ptr<btTriangleMesh>& mesh) {
    switch (s.kind) {
        case Kind::Box: {
            Vec3 h = glm::max(s.half, Vec3(kMinExtent));
            return with_margin(std::make_unique<btBoxShape>(bt(h)), std::min({h.x, h.y, h.z}));
        }
        case Kind::Sphere:
            return std::make_unique<btSphereShape>(std::max(s.radius, kMinExtent));
        case Kind::Capsule: {
            float r = std::max(s.radius, kMinExtent), len = 2.0f * s.half_segment;
            if (s.axis == 0) return std::make_unique<btCapsuleShapeX>(r, len);
            if (s.axis == 2) return std::make_unique<btCapsuleShapeZ>(r, len);
            return std::make_unique<btCapsuleShape>(r, len);
        }
        case Kind::Cylinder: {
            Vec3 h = glm::max(s.half, Vec3(kMinExtent));
            return with_margin(std::make_unique<btCylinderShape>(bt(h)), std::min(h.x, h.y));
        }
        case Kind::Plane:
            return std::make_unique<BoundedPlaneShape>();
        case Kind::Quad: {
            float x = std::max(s.half.x, kMinExtent), z = std::max(s.half.z, kMinExtent);
            mesh = std::make_unique<btTriangleMesh>();
            btVector3 a(-x, 0, -z), b(x, 0, -z), c(x, 0, z), d(-x, 0, z);
            mesh->addTriangle(a, b, c);
            mesh->addTriangle(a, c, d);
            return std::make_unique<btBvhTriangleMeshShape>(mesh.get(), true);
        }
    }
    return nullptr;
}

// Collects how far one collider sits inside other solids, and which way is out.
struct PushCollector final : btCollisionWorld::ContactResultCallback {
    PushCollector(const ColliderEntry& self, std::vector<std::pair<Vec3, float>>& out)
        : self(self), out(out) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const ColliderEntry* other = entry_of(proxy);
        return other != &self && other->body_key != self.body_key && !other->is_trigger();
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        float depth = -cp.getDistance();
        if (depth <= 0.0f) return 0;
        // The normal points from the second object towards the first.
        btVector3 n = a->getCollisionObject() == &self.object ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
        if (n.length2() > 0) out.emplace_back(from_bt(n.normalized()), depth);
        return 0;
    }

    const ColliderEntry& self;
    std::vector<std::pair<Vec3, float>>& out;
};

// The nearest accepted hit among the entries a ray is offered, ties going to the earlier made.
struct RayCandidates {
    Vec3 o, d;
    float max_t;
    bool (*accept)(const ColliderEntry&, const void*) = nullptr;
    const void* ctx = nullptr;
    std::optional<RayResult> best;

    static float look(ColliderEntry& e, void* self) {
        auto& r = *static_cast<RayCandidates*>(self);
        r.consider(e);
        return r.best ? r.best->distance : r.max_t;
    }
    void consider(const ColliderEntry& e) {
        if (!accept(e, ctx)) return;
        Quat inv = glm::conjugate(e.rotation);
        auto hit = intersect(e.scaled, inv * (o - e.origin), inv * d, max_t);
        if (!hit) return;
        if (best && (hit->t > best->distance || (hit->t == best->distance && e.order > best->entry->order))) return;
        best = RayResult{&e, hit->t, o + hit->t * d, glm::normalize(e.rotation * hit->normal)};
    }
};

}  // namespace

Pose world_pose(const Transform& t) {
    Pose p{t.local_position(), t.local_rotation(), t.local_scale()};
    for (const Transform* up = t.parent(); up; up = up->parent()) {
        p.position = up->local_rotation() * (up->local_scale() * p.position) + up->local_position();
        p.rotation = up->local_rotation() * p.rotation;
        p.scale = up->local_scale() * p.scale;
    }
    return p;
}

bool ColliderEntry::is_trigger() const {
    const Collider* c = collider.get();
    return c && c->isTrigger;
}

bool BulletScene::PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
    return entry_of(p0)->body_key != entry_of(p1)->body_key;
}

btDefaultCollisionConstructionInfo BulletScene::pool_sizes() {
    // Bullet's pools start with room for 4096 contacts and as many pair algorithms, written through
    // at once: some 4 MB of page faults for every world made, at every start. A level keeps a few
    // hundred pairs at most, and a pool that runs out takes more from the heap.
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 256;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    return info;
}

BulletScene::BulletScene() {
    world_.getPairCache()->setOverlapFilterCallback(&filter_);
    // Entries update their own bounds when they move; most never do.
    world_.setForceUpdateAllAabbs(false);
}

BulletScene::~BulletScene() {
    for (auto& e : entries_) {
        if (!e) continue;
        erase(*e);
        if (Collider* c = e->collider.get()) c->transform().unfollow();
    }
}

void BulletScene::add(Collider& collider) {
    uint64_t key = collider.handle().bits;
    if (by_handle_.count(key)) return;
    auto e = std::make_unique<ColliderEntry>();
    e->collider = &collider;
    e->order = next_order_++;
    e->object_key = collider.game_object().handle().bits;
    e->object.setUserPointer(e.get());
    by_handle_[key] = e.get();
    by_object_[e->object_key].push_back(e.get());
    fresh_.push_back(e.get());
    collider.transform().follow();
    entries_.push_back(std::move(e));
    entries_changed_ = true;
}

uint64_t BulletScene::remove(Handle collider) {
    auto it = by_handle_.find(collider.bits);
    if (it == by_handle_.end()) return 0;
    ColliderEntry* e = it->second;
    uint64_t order = e->order;
    by_handle_.erase(it);
    erase(*e);
    if (Collider* c = e->collider.get()) c->transform().unfollow();
    if (auto at = by_object_.find(e->object_key); at != by_object_.end()) {
        std::erase(at->second, e);
        if (at->second.empty()) by_object_.erase(at);
    }
    std::erase(fresh_, e);
    for (auto& slot : entries_)
        if (slot.get() == e) slot.reset();
    holes_ = true;
    entries_changed_ = true;
    return order;
}

void BulletScene::moved(Transform& transform) {
    moved_.push_back(transform.game_object().handle());
}

void BulletScene::catch_up() {
    for (size_t i = 0; i < fresh_.size(); ++i)
        if (Collider* c = fresh_[i]->collider.get()) update(*fresh_[i], *c, true);
    fresh_.clear();
    if (moved_.empty()) return;
    std::vector<Handle> moved;
    moved.swap(moved_);
    for (Handle h : moved) {
        auto* go = static_cast<GameObject*>(Object::lookup(h));
        if (!go) continue;  // destroyed since it moved: its colliders have left already
        go->transform().clear_report();
        update_below(go->transform());
    }
}

void BulletScene::update_below(Transform& t) {
    if (auto it = by_object_.find(t.game_object().handle().bits); it != by_object_.end())
        for (ColliderEntry* e : it->second)
            if (Collider* c = e->collider.get()) update(*e, *c, true);
    // Only branches that hold colliders are walked: the rest of a moved subtree has nothing here.
    for (Transform* child : t.children())
        if (child->followers() > 0) update_below(*child);
}

void BulletScene::sync() {
    catch_up();
    if (holes_) {
        std::erase(entries_, nullptr);
        holes_ = false;
    }
    for (size_t i = 0; i < entries_.size(); ++i) {
        ColliderEntry& e = *entries_[i];
        Collider* c = e.collider.get();
        if (!c) {  // gone without being switched off first; should not happen, but never dangle
            remove(e.collider.handle());
            continue;
        }
        update(e, *c, false);
    }
}

// Brings one entry up to date with its collider's fields and layer, and with its world pose when
// its transform (or one above it) has moved: only then is the pose worked out again.
void BulletScene::update(ColliderEntry& e, Collider& c, bool moved) {
    // The widget kit's buttons live on the UI layer, in canvas units around the origin: they
    // belong to its hit test, never to the level's contacts or rays.
    if (c.game_object().layer() == kUiLayer) return erase(e);
    if (!e.in_world || c.shape() != e.desc) return build(e, c, world_pose(c.transform()));
    if (moved) {
        const Pose pose = world_pose(c.transform());
        if (pose.scale != e.pose.scale) return build(e, c, pose);
        if (pose != e.pose || c.center != e.center) refresh_frame(e, c, pose);
    } else if (c.center != e.center) {
        refresh_frame(e, c, e.pose);
    }
}

void BulletScene::build(ColliderEntry& e, Collider& c, const Pose& pose) {
    erase(e);  // a new shape needs new pairs and algorithms
    e.desc = c.shape();
    e.scaled = scale_shape(e.desc, pose.scale);
    std::unique_ptr<btTriangleMesh> mesh;
    std::unique_ptr<btCollisionShape> shape = make_shape(e.scaled, mesh);
    e.object.setCollisionShape(shape.get());
    e.shape = std::move(shape);
    e.mesh = std::move(mesh);
    refresh_frame(e, c, pose);
    insert(e);
}

void BulletScene::refresh_frame(ColliderEntry& e, Collider& c, const Pose& pose) {
    e.pose = pose;
    e.center = c.center;
    e.origin = pose.position + pose.rotation * (pose.scale * c.center);
    e.rotation = pose.rotation;
    place(e, Vec3(0));
}

void BulletScene::place(ColliderEntry& e, const Vec3& offset) {
    e.object.setWorldTransform(btTransform(bt(e.rotation), bt(e.origin + offset)));
    if (!e.in_world) return;
    world_.updateSingleAabb(&e.object);
    file(e);
}

void BulletScene::insert(ColliderEntry& e) {
    if (e.in_world) return;
    world_.addCollisionObject(&e.object);
    e.in_world = true;
    file(e);
}

void BulletScene::erase(ColliderEntry& e) {
    if (!e.in_world) return;
    world_.removeCollisionObject(&e.object);
    e.in_world = false;
    grid_.remove(e);
}

void BulletScene::file(ColliderEntry& e) {
    btVector3 lo, hi;
    e.shape->getAabb(e.object.getWorldTransform(), lo, hi);
    grid_.place(e, from_bt(lo), from_bt(hi));
}

void BulletScene::attach(const std::unordered_map<uint64_t, Ref<Rigidbody>>& bodies,
                         uint64_t bodies_revision) {
    if (entries_changed_ || bodies_revision != attached_bodies_ ||
        Transform::hierarchy_revision() != attached_hierarchy_) {
        attach_all(bodies);
        entries_changed_ = false;
        attached_bodies_ = bodies_revision;
        attached_hierarchy_ = Transform::hierarchy_revision();
        return;
    }
    // Same bodies, same tree: only a body's kinematic switch can have changed.
    for (auto& e : entries_) {
        if (!e || e->motion == Motion::Static) continue;
        const Rigidbody* body = e->body.get();
        if (body) e->motion = body->isKinematic ? Motion::Kinematic : Motion::Dynamic;
    }
}

void BulletScene::attach_all(const std::unordered_map<uint64_t, Ref<Rigidbody>>& bodies) {
    for (auto& e : entries_) {
        Collider* c = e ? e->collider.get() : nullptr;
        if (!c) continue;
        Rigidbody* body = nullptr;
        if (!bodies.empty())
            for (const Transform* t = &c->transform(); t && !body; t = t->parent())
                if (auto it = bodies.find(t->game_object().handle().bits); it != bodies.end())
                    body = it->second.get();
        uint64_t key = body ? body->game_object().handle().bits : 0;
        e->motion = !body ? Motion::Static : body->isKinematic ? Motion::Kinematic : Motion::Dynamic;
        e->body = body;
        e->body_object = body ? &body->game_object() : nullptr;
        if (key != e->body_key) {
            e->body_key = key;
            if (e->in_world) {  // the pair filter decided on the old key; let it decide again
                erase(*e);
                insert(*e);
            }
        }
    }
}

std::vector<Touch> BulletScene::touching() {
    // Fresh contact points every step: the reported distances are then this step's, not ones
    // carried over from where the bodies were before.
    for (int i = 0; i < dispatcher_.getNumManifolds(); ++i)
        dispatcher_.getManifoldByIndexInternal(i)->clearManifold();
    world_.computeOverlappingPairs();
    dispatcher_.dispatchAllCollisionPairs(world_.getPairCache(), world_.getDispatchInfo(), &dispatcher_);

    std::vector<Touch> out;
    for (int i = 0; i < dispatcher_.getNumManifolds(); ++i) {
        const btPersistentManifold* m = dispatcher_.getManifoldByIndexInternal(i);
        if (m->getNumContacts() == 0) continue;
        float nearest = m->getContactPoint(0).getDistance();
        for (int j = 1; j < m->getNumContacts(); ++j)
            nearest = std::min(nearest, m->getContactPoint(j).getDistance());
        const ColliderEntry* a = entry_of(m->getBody0());
        const ColliderEntry* b = entry_of(m->getBody1());
        if (!a->collider || !b->collider) continue;
        bool trigger = a->is_trigger() || b->is_trigger();
        if (trigger) {
            // A trigger reports only to something that moves: two walls never meet.
            if (nearest > 0.0f || (a->motion == Motion::Static && b->motion == Motion::Static)) continue;
        } else if (nearest > kTouchDistance ||
                   (a->motion != Motion::Dynamic && b->motion != Motion::Dynamic)) {
            continue;
        }
        if (a->order > b->order) std::swap(a, b);
        out.push_back({a->order, b->order, trigger, a->side(), b->side()});
    }
    return out;
}

void BulletScene::penetrations(ColliderEntry& e, std::vector<std::pair<Vec3, float>>& out) {
    PushCollector collect(e, out);
    world_.contactTest(&e.object, collect);
}

std::optional<RayResult> BulletScene::raycast_impl(const Vec3& origin, const Vec3& dir, float max_distance,
                                                   bool (*accept)(const ColliderEntry&, const void*),
                                                   const void* ctx) {
    RayCandidates rays{origin, dir, max_distance, accept, ctx, {}};
    grid_.walk(origin, dir, max_distance, &RayCandidates::look, &rays);
    return rays.best;
}

}  // namespace qv::detail
