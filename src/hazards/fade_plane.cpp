/*
 * Fades a covering plane from opaque to clear with a routine begun at start, then moves it below
 * the level and turns its collider off. The small setters do nothing when the renderer or collider
 * is missing.
 */
#include "hazards/fade_plane.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/physics/colliders.h"
#include "platform/render/renderers.h"

void FadePlane::describe(qv::TypeBuilder<FadePlane>& t) {
    t.op("fadeOut", &FadePlane::fadeOut);
}

void FadePlane::awake() {
    mat = game_object().get_component<qv::Renderer>();
    if (qv::Renderer* r = mat.get()) {
        // A reference, so the assignment below changes the material itself; it whitens the colour
        // and keeps the alpha.
        qv::Color& c = r->material().color;
        c = {1, 1, 1, c.a};
    }
}

void FadePlane::start() {
    start_routine("fadeOut");
}

qv::Routine FadePlane::fadeOut() {
    set_height(3.0f);
    set_alpha(1.0f);
    set_collider(true);
    // Summed in double: sixty float frames of 1/60 s then make one second, not sixty-one frames.
    double t = 0;
    while (t < 1) {
        t += time().delta_time();
        // Alpha is the time left: frames of 0.4 s give 0.6, 0.2, then 1 - 1.2 = -0.2, which is
        // held at 0.
        set_alpha(std::max(0.0f, static_cast<float>(1 - t)));
        co_await qv::next_frame();
    }
    set_alpha(0.0f);
    set_collider(false);
    set_height(-3.0f);
}

void FadePlane::set_alpha(float alpha) {
    if (qv::Renderer* r = mat.get()) r->material().color.a = alpha;
}

void FadePlane::set_height(float y) {
    qv::Vec3 p = transform().position();
    transform().set_position(qv::Vec3(p.x, y, p.z));
}

void FadePlane::set_collider(bool on) {
    if (qv::Collider* c = game_object().get_component<qv::Collider>()) c->set_enabled(on);
}
