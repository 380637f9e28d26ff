// The Bullet side of the physics world: one collision object per live collider, kept in step with
// the scene's transforms. Private to the physics module; the only header that includes Bullet.
#pragma once

#include "platform/core/ref.h"
#include "platform/physics/colliders.h"
#include "platform/physics/contact_tracker.h"
#include "platform/physics/ray_grid.h"
#include "platform/physics/scaled_shape.h"

#include <btBulletCollisionCommon.h>

#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace qv {
class Rigidbody;
class Transform;
}  // namespace qv

namespace qv::detail {

/// World position, rotation and lossy scale of a transform, as Transform defines them.
struct Pose {
    Vec3 position{0, 0, 0};
    Quat rotation{1, 0, 0, 0};
    Vec3 scale{1, 1, 1};
    friend bool operator==(const Pose&, const Pose&) = default;
};
Pose world_pose(const Transform& t);

/// How a collider moves: with nothing (a wall), with a kinematic body or with a solid body.
enum class Motion { Static, Kinematic, Dynamic };

/// One live collider and its Bullet object.
struct ColliderEntry {
    Ref<Collider> collider;
    /// Registration number: fixes the order of contact calls and breaks ties between rays.
    uint64_t order = 0;
    /// Handle bits of the collider's object.
    uint64_t object_key = 0;
    bool in_world = false;

    // What the Bullet object was last built from.
    ColliderShape desc;
    Vec3 center{0, 0, 0};
    Pose pose;
    ScaledShape scaled;
    /// World frame of the shape: the collider's centre and the object's rotation.
    Vec3 origin{0, 0, 0};
    Quat rotation{1, 0, 0, 0};

    std::unique_ptr<btTriangleMesh> mesh;
    std::unique_ptr<btCollisionShape> shape;
    btCollisionObject object;
    /// Its cells in the grid rays look through (while in the world).
    GridPlace grid;

    // The body it belongs to, refreshed at each physics step.
    Motion motion = Motion::Static;
    /// Handle bits of the object carrying the Rigidbody; 0 for a wall. Pairs with equal keys
    /// (two walls, or two parts of one body) are never tested.
    uint64_t body_key = 0;
    Ref<Rigidbody> body;
    Ref<GameObject> body_object;

    bool is_trigger() const;
    ContactSide side() const { return {collider, body_object}; }
};

/// The nearest collider a ray met.
struct RayResult {
    const ColliderEntry* entry = nullptr;
    float distance = 0.0f;
    Vec3 point{0, 0, 0};
    Vec3 normal{0, 0, 0};
};

/// The Bullet collision world and the entries in it.
class BulletScene {
public:
    BulletScene();
    ~BulletScene();
    BulletScene(const BulletScene&) = delete;
    BulletScene& operator=(const BulletScene&) = delete;

    /// Registers a collider (again is harmless); it is built when the scene next catches up.
    void add(Collider& collider);
    /// Takes the collider out at once; returns its registration number, or 0 if it had none.
    uint64_t remove(Handle collider);
    /// A followed transform moved (the physics world hears it as the transforms' listener): the
    /// entries at and below it are brought up to date when the scene next catches up.
    void moved(Transform& transform);
    /// Brings the new entries and those below moved transforms up to date, and only those: rays
    /// call it before every cast, so its cost follows what moved, not the size of the scene.
    void catch_up();
    /// `catch_up`, then takes in every entry's shape fields and layer; drops destroyed colliders.
    /// Once per physics step.
    void sync();
    /// Re-reads which body each entry belongs to, from the live Rigidbodies by object handle:
    /// all of them when `bodies_revision` (the set of bodies), the hierarchy or the entries have
    /// changed since the last call, else only the motion of the entries that move with a body.
    void attach(const std::unordered_map<uint64_t, Ref<Rigidbody>>& bodies, uint64_t bodies_revision);
    /// Moves an entry's Bullet object by `offset` from its synced place (used while solving).
    void place(ColliderEntry& e, const Vec3& offset);
    /// Every entry, in registration order (null slots are entries removed since the last sync).
    const std::vector<std::unique_ptr<ColliderEntry>>& entries() const { return entries_; }
    int live_count() const { return static_cast<int>(by_handle_.size()); }

    /// Pairs touching now, as contact events count them: triggers overlapping with a body on
    /// at least one side, and solid pairs within touching distance with a solid body on one side.
    std::vector<Touch> touching();
    /// Solid contacts that push `e` out of other solids: (unit push direction, depth) pairs.
    void penetrations(ColliderEntry& e, std::vector<std::pair<Vec3, float>>& out);
    /// Nearest accepted hit along a unit direction.
    template <typename Accept>
    std::optional<RayResult> raycast(const Vec3& origin, const Vec3& dir, float max_distance, Accept accept);

private:
    std::optional<RayResult> raycast_impl(const Vec3& origin, const Vec3& dir, float max_distance,
                                          bool (*accept)(const ColliderEntry&, const void*), const void* ctx);
    void update(ColliderEntry& e, Collider& c, bool moved);
    void update_below(Transform& t);
    void attach_all(const std::unordered_map<uint64_t, Ref<Rigidbody>>& bodies);
    void build(ColliderEntry& e, Collider& c, const Pose& pose);
    void refresh_frame(ColliderEntry& e, Collider& c, const Pose& pose);
    void insert(ColliderEntry& e);
    void erase(ColliderEntry& e);
    void file(ColliderEntry& e);

    static btDefaultCollisionConstructionInfo pool_sizes();

    struct PairFilter : btOverlapFilterCallback {
        bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
    };

    btDefaultCollisionConfiguration config_{pool_sizes()};
    btCollisionDispatcher dispatcher_{&config_};
    btDbvtBroadphase broadphase_;
    btCollisionWorld world_{&dispatcher_, &broadphase_, &config_};
    PairFilter filter_;
    RayGrid grid_;
    std::vector<std::unique_ptr<ColliderEntry>> entries_;
    std::unordered_map<uint64_t, ColliderEntry*> by_handle_;               // by collider handle
    std::unordered_map<uint64_t, std::vector<ColliderEntry*>> by_object_;  // by object handle
    std::vector<ColliderEntry*> fresh_;                                    // added, not yet built
    std::vector<Handle> moved_;                                            // objects whose transform moved
    uint64_t next_order_ = 1;
    bool holes_ = false;
    bool entries_changed_ = false;  // since the last attach
    uint64_t attached_bodies_ = 0, attached_hierarchy_ = 0;
};

template <typename Accept>
std::optional<RayResult> BulletScene::raycast(const Vec3& origin, const Vec3& dir, float max_distance,
                                              Accept accept) {
    return raycast_impl(
        origin, dir, max_distance,
        [](const ColliderEntry& e, const void* ctx) { return (*static_cast<const Accept*>(ctx))(e); },
        &accept);
}

}  // namespace qv::detail
