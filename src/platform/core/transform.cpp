/*
 * Keeps local position, rotation and scale as the stored truth and derives world values by walking
 * up the parents. World setters convert back into the parent's space and finish in touched(),
 * which stamps the transform from a counter shared by all transforms. The cached world matrix and
 * rotation are checked against those stamps when read, so a change never has to visit the
 * children. Follower counts, summed up the parent chain, decide whether a change also reaches the
 * world's listener.
 */
#include "platform/core/transform.h"

#include "platform/core/game_object.h"
#include "platform/core/world.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

namespace qv {

uint64_t Transform::newest_change() const {
    uint64_t newest = 0;
    for (const Transform* t = this; t; t = t->parent_) newest = std::max(newest, t->changed_at_);
    return newest;
}

Mat4 Transform::local_to_world() const {
    // A matrix built at revision 12 still stands at 13 if an unrelated transform moved, but not
    // once a parent is stamped 14.
    if (matrix_at_ != 0 && matrix_at_ >= newest_change()) return world_matrix_;
    // Applied right to left: scale, then rotation, then translation, with the parent's matrix
    // last.
    Mat4 local = glm::translate(Mat4(1), local_position_) * glm::mat4_cast(local_rotation_) *
                 glm::scale(Mat4(1), local_scale_);
    world_matrix_ = parent_ ? parent_->local_to_world() * local : local;
    matrix_at_ = revision_;
    return world_matrix_;
}

Vec3 Transform::position() const {
    // Going through the parent's matrix leaves this transform's own matrix unbuilt, so repeated
    // moves don't rebuild it.
    return parent_ ? parent_->transform_point(local_position_) : local_position_;
}

void Transform::touched() {
    // Stamped before the early return, because the caches depend on it even when nothing follows.
    changed_at_ = ++revision_;
    if (followers_ == 0 || reported_) return;
    if (TransformListener* listener = owner_.world().transform_listener()) {
        reported_ = true;
        listener->transform_moved(*this);
    }
}

void Transform::follow() {
    add_followers(1);
}

void Transform::unfollow() {
    add_followers(-1);
}

void Transform::add_followers(int64_t n) {
    // Ancestors are counted too, so a moving parent knows from its own count that something below
    // is followed.
    for (Transform* t = this; t; t = t->parent_) t->followers_ = static_cast<uint32_t>(t->followers_ + n);
}

void Transform::set_position(const Vec3& p) {
    local_position_ = parent_ ? parent_->inverse_transform_point(p) : p;
    touched();
}

Quat Transform::rotation() const {
    if (!parent_) return local_rotation_;
    if (rotation_at_ != 0 && rotation_at_ >= newest_change()) return world_rotation_;
    world_rotation_ = parent_->rotation() * local_rotation_;
    rotation_at_ = revision_;
    return world_rotation_;
}

void Transform::set_rotation(const Quat& q) {
    // Removes the parent's turn from the world rotation; normalizing stops rounding from building
    // up.
    local_rotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * q : q);
    touched();
}

Vec3 Transform::lossy_scale() const {
    return parent_ ? parent_->lossy_scale() * local_scale_ : local_scale_;
}

void Transform::translate(const Vec3& delta, Space space) {
    Vec3 world_delta = space == Space::Self ? rotation() * delta : delta;
    set_position(position() + world_delta);
}

void Transform::rotate(const Vec3& degrees, Space space) {
    Quat q = euler(degrees);
    if (space == Space::Self) {
        // Multiplying on the right turns about the object's own axes; the world case below
        // multiplies on the left.
        local_rotation_ = glm::normalize(local_rotation_ * q);
        touched();
    } else {
        Quat world = rotation();
        set_rotation(q * world);
    }
}

void Transform::rotate_around(const Vec3& point, const Vec3& axis, float degrees) {
    Quat q = angle_axis(degrees, axis);
    // A half turn about +y through (1,0,0) takes (3,0,0) to (-1,0,0).
    set_position(point + q * (position() - point));
    set_rotation(q * rotation());
}

void Transform::look_at(const Vec3& target, const Vec3& up) {
    Vec3 d = target - position();
    // A target at the object's own position gives no direction, so the rotation is kept.
    if (glm::length(d) > 1e-6f) set_rotation(look_rotation(d, up));
}

Vec3 Transform::transform_point(const Vec3& p) const { return Vec3(local_to_world() * Vec4(p, 1)); }

Vec3 Transform::inverse_transform_point(const Vec3& p) const {
    return Vec3(glm::inverse(local_to_world()) * Vec4(p, 1));
}

bool Transform::is_child_of(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

bool Transform::set_parent(Transform* parent, bool keep_world) {
    if (parent == parent_) return true;
    // is_child_of counts the transform itself, so this also refuses making it its own parent.
    if (parent && parent->is_child_of(*this)) return false;
    // The world pose must be read before detaching, since the local values mean something else
    // under another parent.
    Vec3 pos = position();
    Quat rot = rotation();
    Vec3 scale = lossy_scale();
    detach_from_parent();
    attach_to_parent(parent);
    if (keep_world) {
        set_position(pos);
        set_rotation(rot);
        Vec3 ps = parent_ ? parent_->lossy_scale() : Vec3(1);
        // World scale 6 under a parent scaled 2 becomes local 3; a zero parent axis takes the
        // world figure undivided.
        local_scale_ = Vec3(ps.x != 0 ? scale.x / ps.x : scale.x, ps.y != 0 ? scale.y / ps.y : scale.y,
                            ps.z != 0 ? scale.z / ps.z : scale.z);
    }
    touched();
    owner_.on_parent_changed();
    return true;
}

void Transform::detach_from_parent() {
    if (!parent_) return;
    // The old ancestors lose this subtree's followers while parent_ still leads to them.
    if (followers_) parent_->add_followers(-static_cast<int64_t>(followers_));
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
    ++hierarchy_revision_;
    touched();
}

void Transform::attach_to_parent(Transform* parent) {
    parent_ = parent;
    if (!parent_) return;
    parent_->children_.push_back(this);
    // The followers below come along: the new parent's moves now move them.
    if (followers_) parent_->add_followers(followers_);
    ++hierarchy_revision_;
}

Transform* Transform::child(int i) const {
    return i >= 0 && i < child_count() ? children_[static_cast<size_t>(i)] : nullptr;
}

Transform* Transform::find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Empty parts are skipped, so "/a//b" finds the same as "a/b", and an empty path returns
        // this transform.
        if (part.empty()) continue;
        const Transform* next = nullptr;
        for (Transform* c : at->children_)
            if (c->owner_.name() == part) {
                // The first child with the name wins and there is no backtracking: a later
                // namesake is not searched if the rest of the path fails.
                next = c;
                break;
            }
        if (!next) return nullptr;
        at = next;
    }
    return const_cast<Transform*>(at);
}

}  // namespace qv
