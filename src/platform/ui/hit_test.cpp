/*
 * Finds the box under a canvas point by running a line along z through each candidate box, in that
 * box's own space. Objects are filtered by state and layer first, then by cover and panel
 * clipping, and the greatest widget depth so far is kept.
 */
#include "platform/ui/hit_test.h"

#include "platform/core/world.h"
#include "platform/physics/colliders.h"
#include "platform/ui/ui_panel.h"
#include "platform/ui/widget.h"

#include <climits>
#include <cmath>

namespace qv {

bool covers(const BoxCollider& collider, Vec2 canvas_point) {
    Mat4 to_world = collider.transform().local_to_world();
    if (std::abs(glm::determinant(to_world)) < 1e-12f) return false;  // squashed flat: nothing to press
    Mat4 to_local = glm::inverse(to_world);
    // The line through the point along z, in the box's space; it hits when it meets every slab.
    Vec3 origin = Vec3(to_local * Vec4(canvas_point, 0, 1)) - collider.center;
    // The w of 0 keeps the object's translation out of the direction.
    Vec3 dir = Vec3(to_local * Vec4(0, 0, 1, 0));
    Vec3 half = glm::abs(collider.size) * 0.5f;
    float t_min = -INFINITY, t_max = INFINITY;
    for (int axis = 0; axis < 3; ++axis) {
        if (std::abs(dir[axis]) < 1e-9f) {
            if (std::abs(origin[axis]) > half[axis]) return false;
            continue;
        }
        // Where the line enters and leaves this slab: half 50, origin 20 and direction 1 give −70
        // and 30. A negative direction swaps the two, hence the min and max below.
        float t0 = (-half[axis] - origin[axis]) / dir[axis];
        float t1 = (half[axis] - origin[axis]) / dir[axis];
        t_min = std::max(t_min, std::min(t0, t1));
        t_max = std::min(t_max, std::max(t0, t1));
    }
    // The range started infinite both ways, so a box is hit at whatever z it lies; it is missed
    // when the slabs' stretches do not overlap.
    return t_min <= t_max;
}

BoxCollider* hit_test(const World& world, Vec2 canvas_point) {
    BoxCollider* best = nullptr;
    int best_depth = INT_MIN;
    for (const auto& object : world.objects()) {
        if (!object->active_in_hierarchy() || object->is_destroying() || object->layer() != kUiLayer)
            continue;
        for (BoxCollider* box : object->get_components<BoxCollider>()) {
            if (!box->is_active_and_enabled() || !covers(*box, canvas_point)) continue;
            if (!shown_through_panels(*object, canvas_point)) continue;
            int depth = widget_depth(*object);
            if (depth >= best_depth) {  // creation order: on a tie the later object is on top
                best = box;
                best_depth = depth;
            }
            // Depth is taken from the object, so its other boxes could not rank higher.
            break;
        }
    }
    return best;
}

}  // namespace qv
