/*
 * Works out a panel's window in canvas units and tests points against it, for one panel or for a
 * whole chain of parents.
 */
#include "platform/ui/ui_panel.h"

#include "platform/core/fields.h"
#include "platform/core/game_object.h"

namespace qv {

void UiPanel::describe(TypeBuilder<UiPanel>& t) {
    t.field("clipRegion", &UiPanel::clipRegion).field("clipOffset", &UiPanel::clipOffset);
}

Rect UiPanel::clip_rect() const {
    const Transform& t = transform();
    Vec3 scale = t.lossy_scale();
    Vec2 s(scale.x, scale.y);
    Vec3 at = t.position();
    // The offset is scaled along with the region: position 100, region x 10, offset 20 and scale 2
    // put the centre at 160.
    Vec2 centre = Vec2(at.x, at.y) + (Vec2(clipRegion.x, clipRegion.y) + clipOffset) * s;
    return {centre, glm::abs(Vec2(clipRegion.z, clipRegion.w) * s)};
}

bool UiPanel::shows(Vec2 canvas_point) const {
    return !clips() || clip_rect().contains(canvas_point);
}

bool shown_through_panels(const GameObject& object, Vec2 canvas_point) {
    // The walk starts at the object itself and stops at the first panel that hides the point.
    for (const Transform* t = &object.transform(); t; t = t->parent())
        for (const UiPanel* panel : t->game_object().get_components<UiPanel>())
            if (panel->is_active_and_enabled() && !panel->shows(canvas_point)) return false;
    return true;
}

}  // namespace qv
