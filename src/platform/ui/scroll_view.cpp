/*
 * Scrolls by moving the object and shifting its panel's clipOffset the opposite way, so the clip
 * window stays in place while the content moves. The delta is in canvas units: it is divided by
 * the object's own scale for the offset and by the parent's scale for the local position.
 */
#include "platform/ui/scroll_view.h"

#include "platform/core/fields.h"
#include "platform/core/game_object.h"
#include "platform/ui/ui_panel.h"

#include <algorithm>

namespace qv {
namespace {

// Canvas units per unit of `t`'s own space, per axis; 0 where the space is squashed flat.
Vec2 planar_scale(const Transform* t) {
    if (!t) return Vec2(1, 1);
    Vec3 s = t->lossy_scale();
    return Vec2(s.x, s.y);
}

float divide_or_zero(float a, float b) {
    return b != 0 ? a / b : 0;
}

}  // namespace

void ScrollView::describe(TypeBuilder<ScrollView>& t) {
    t.field("horizontal", &ScrollView::horizontal)
        .field("vertical", &ScrollView::vertical)
        .field("offsetMin", &ScrollView::offsetMin)
        .field("offsetMax", &ScrollView::offsetMax);
}

Vec2 ScrollView::scroll_by(Vec2 delta) {
    if (!horizontal) delta.x = 0;
    if (!vertical) delta.y = 0;
    Vec2 own = planar_scale(&transform());
    UiPanel* panel = game_object().get_component<UiPanel>();
    if (panel) {
        // The offset is in the panel's units and moves against the content.
        for (int axis = 0; axis < 2; ++axis) {
            float offset = panel->clipOffset[axis] - divide_or_zero(delta[axis], own[axis]);
            // An axis whose maximum does not exceed its minimum has no limits.
            if (offsetMax[axis] > offsetMin[axis])
                offset = std::clamp(offset, offsetMin[axis], offsetMax[axis]);
            // Turns the clamped offset back into the movement really made: with scale 2, offset 0
            // and limits 0 to 10, a delta of −30 asks for 15, gets 10 and becomes −20.
            delta[axis] = (panel->clipOffset[axis] - offset) * own[axis];
            panel->clipOffset[axis] = offset;
        }
    }
    Vec2 parent = planar_scale(transform().parent());
    Vec3 local = transform().local_position();
    local.x += divide_or_zero(delta.x, parent.x);
    local.y += divide_or_zero(delta.y, parent.y);
    transform().set_local_position(local);
    return delta;
}

}  // namespace qv
