// Position, rotation and scale of a scene object, and its place in the hierarchy.
#pragma once

#include "platform/core/math.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace qv {

class GameObject;
class Transform;

/// Told of the transforms that move while something follows them (the physics world's colliders
/// do). Each moved transform is told once, until the listener calls `Transform::clear_report` on it.
class TransformListener {
public:
    /// `moved` changed its local values or its parent: world poses at and below it may differ.
    virtual void transform_moved(Transform& moved) = 0;

protected:
    ~TransformListener() = default;
};

/// Whether a move or turn is along the object's own axes or the world's.
enum class Space { Self, World };

/// Every GameObject has exactly one; it lives and dies with its object.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& game_object() const { return owner_; }

    // Local values are relative to the parent (the world for a root object).
    Vec3 local_position() const { return local_position_; }
    void set_local_position(const Vec3& p) {
        local_position_ = p;
        touched();
    }
    Quat local_rotation() const { return local_rotation_; }
    void set_local_rotation(const Quat& q) {
        local_rotation_ = glm::normalize(q);
        touched();
    }
    Vec3 local_scale() const { return local_scale_; }
    void set_local_scale(const Vec3& s) {
        local_scale_ = s;
        touched();
    }
    /// Local Euler angles in degrees, each within [0, 360).
    Vec3 local_euler_angles() const { return to_euler(local_rotation_); }
    void set_local_euler_angles(const Vec3& degrees) {
        local_rotation_ = euler(degrees);
        touched();
    }

    /// World position.
    Vec3 position() const;
    void set_position(const Vec3& p);
    /// World rotation.
    Quat rotation() const;
    void set_rotation(const Quat& q);
    /// World Euler angles in degrees, each within [0, 360).
    Vec3 euler_angles() const { return to_euler(rotation()); }
    void set_euler_angles(const Vec3& degrees) { set_rotation(euler(degrees)); }
    /// World scale, ignoring any shear that rotated parents introduce.
    Vec3 lossy_scale() const;

    /// The object's own +z, +x and +y axes in world space (unit length).
    Vec3 forward() const { return rotation() * Vec3(0, 0, 1); }
    Vec3 right() const { return rotation() * Vec3(1, 0, 0); }
    Vec3 up() const { return rotation() * Vec3(0, 1, 0); }

    /// Moves by `delta`, along the own axes (Space::Self) or the world's.
    void translate(const Vec3& delta, Space space = Space::Self);
    /// Turns by Euler angles in degrees, about the own axes or the world's.
    void rotate(const Vec3& degrees, Space space = Space::Self);
    /// Turns about `axis` through `point` (world space) by `degrees`.
    void rotate_around(const Vec3& point, const Vec3& axis, float degrees);
    /// Turns so that the forward axis points at `target` (world space).
    void look_at(const Vec3& target, const Vec3& up = Vec3(0, 1, 0));

    /// Local point to world point (scale, rotation and position).
    Vec3 transform_point(const Vec3& p) const;
    /// Local direction to world direction (rotation only).
    Vec3 transform_direction(const Vec3& d) const { return rotation() * d; }
    /// World point to local point.
    Vec3 inverse_transform_point(const Vec3& p) const;
    /// World direction to local direction (rotation only).
    Vec3 inverse_transform_direction(const Vec3& d) const { return glm::inverse(rotation()) * d; }
    /// Matrix from local space to world space.
    Mat4 local_to_world() const;

    /// The parent, or null for a root object.
    Transform* parent() const { return parent_; }
    /// Re-parents under `parent` (null: to the root). With `keep_world` the world pose is kept,
    /// otherwise the local values are. Refuses (and returns false) to make a cycle.
    bool set_parent(Transform* parent, bool keep_world = true);
    /// Children in order.
    const std::vector<Transform*>& children() const { return children_; }
    int child_count() const { return static_cast<int>(children_.size()); }
    Transform* child(int i) const;
    /// The descendant at a path of child names ("Panel/mail_box/Label"), active or not; null if none.
    Transform* find(std::string_view path) const;
    /// True if this is `other` or below it.
    bool is_child_of(const Transform& other) const;

    /// Changes whenever any transform changes its local values or its parent, so that caches of
    /// world poses can tell at once that nothing has moved.
    static uint64_t revision() { return revision_; }
    /// Changes whenever any transform changes its parent.
    static uint64_t hierarchy_revision() { return hierarchy_revision_; }

    /// Counts one more follower of this transform's world pose (a collider on it): from then on a
    /// change here or above is reported to the World's TransformListener. Pair with `unfollow`.
    void follow();
    void unfollow();
    /// Followers on this transform and everything below it.
    uint32_t followers() const { return followers_; }
    /// Reports the next change again (the listener has taken this one in).
    void clear_report() { reported_ = false; }

private:
    friend class GameObject;
    friend class World;
    void detach_from_parent();
    void attach_to_parent(Transform* parent);
    // Every change of the local values or the parent ends here.
    void touched();
    void add_followers(int64_t n);
    // The newest change of this transform or any above it.
    uint64_t newest_change() const;

    GameObject& owner_;
    Vec3 local_position_{0, 0, 0};
    Quat local_rotation_{1, 0, 0, 0};
    Vec3 local_scale_{1, 1, 1};
    Transform* parent_ = nullptr;  // the hierarchy is kept consistent by the runtime itself
    inline static uint64_t revision_ = 0;
    inline static uint64_t hierarchy_revision_ = 0;
    uint64_t changed_at_ = 0;  // the revision of this transform's last change
    // The world pose as last worked out, and the revisions it was worked out at (0: never). It
    // stands until this transform or one above it changes: hazards, physics and the renderer ask
    // for the same poses many times a frame, and each answer walked the whole chain of parents.
    mutable Mat4 world_matrix_{1};
    mutable Quat world_rotation_{1, 0, 0, 0};
    mutable uint64_t matrix_at_ = 0;
    mutable uint64_t rotation_at_ = 0;
    uint32_t followers_ = 0;  // followers here and below; changes below are reported only while > 0
    bool reported_ = false;   // told to the listener and not yet taken in
    std::vector<Transform*> children_;
};

}  // namespace qv
