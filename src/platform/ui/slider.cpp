/*
 * Converts a canvas point to a bar value through the slider's own space, and sends onChange from
 * the value-changed hook.
 */
#include "platform/ui/slider.h"

#include "platform/core/fields.h"
#include "platform/core/transform.h"

#include <cmath>

namespace qv {

void Slider::describe(TypeBuilder<Slider>& t) {
    describe_bar(t);
    // The delegate's parts are exposed through accessors because they are nested in onChange, so
    // templates see them as the slider's own fields.
    t.field_at("target", [](Slider& s) -> Ref<GameObject>& {
         return s.onChange.target;
     }).field_at("functionName", [](Slider& s) -> std::string& { return s.onChange.functionName; });
}

void Slider::drag_to(Vec2 canvas_point) {
    if (size.x <= 0) return;
    const Transform& t = transform();
    Vec3 local = t.inverse_transform_point(Vec3(canvas_point, t.position().z));
    if (!std::isfinite(local.x)) return;  // a slider squashed to zero width
    // Local x runs from the centre: with a width of 200, x = -50 gives -0.25 + 0.5 = 0.25.
    set_value(local.x / size.x + 0.5f);
}

void Slider::on_value_changed() {
    onChange.send(game_object());
}

}  // namespace qv
