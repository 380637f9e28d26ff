/*
 * Gives a widget's rectangle on the canvas and finds the depth at which an object's widgets are
 * drawn.
 */
#include "platform/ui/widget.h"

#include "platform/core/game_object.h"

#include <algorithm>
#include <climits>

namespace qv {

Rect Widget::canvas_rect() const {
    Vec3 at = transform().position();
    Vec3 scale = transform().lossy_scale();
    return {Vec2(at.x, at.y), glm::abs(size * Vec2(scale.x, scale.y))};
}

namespace {

// INT_MIN stands for "no widget in this subtree".
int highest_depth(const GameObject& object) {
    // An object's own widget settles its depth and its children are not searched, even if one of
    // them is higher.
    if (const auto* w = object.get_component<Widget>()) return w->depth;
    int best = INT_MIN;
    for (const Transform* child : object.transform().children())
        best = std::max(best, highest_depth(child->game_object()));
    return best;
}

}  // namespace

int widget_depth(const GameObject& object) {
    int d = highest_depth(object);
    // An object without widgets counts as depth 0.
    return d == INT_MIN ? 0 : d;
}

}  // namespace qv
