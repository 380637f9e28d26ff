#include "platform/ui/anchor.h"

#include "platform/core/fields.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/ui/ui_root.h"

namespace qv {

void Anchor::describe(TypeBuilder<Anchor>& t) {
    t.field("side", &Anchor::side);
}

namespace {

// The interface root: the widget's parent, as anchored widgets are laid out. Every anchor runs
// each frame, and a look through every object of the level for it grew with the level.
const UiRoot* root_above(const Transform& t, const World& world) {
    if (const Transform* parent = t.parent())
        if (const auto* root = parent->game_object().get_component<UiRoot>()) return root;
    return world.find_object_of_type<UiRoot>();
}

}  // namespace

void Anchor::apply() {
    const UiRoot* root = root_above(transform(), world());
    const Vec2 reference =
        root ? Vec2(float(root->referenceWidth), float(root->referenceHeight)) : Vec2(1280, 720);
    const Vec3 at = transform().local_position();
    if (!measured_) {
        offset_ = Vec2(at) - side * reference * 0.5f;
        measured_ = true;
    }
    const Canvas canvas = root ? root->canvas() : Canvas::of(world());
    const Vec2 half = canvas.size() * 0.5f;
    const Vec2 place = side * half + offset_;
    if (place != Vec2(at)) transform().set_local_position(Vec3(place, at.z));
}

}  // namespace qv
