#include "level/display_clear.h"

#include <algorithm>

#include "hazards/camera_movement.h"
#include "hazards/cc_cam.h"
#include "hazards/machine_gun.h"
#include "hazards/moving_laser.h"
#include "hazards/noise_detector.h"
#include "hazards/police_path_manager.h"
#include "hazards/press_machine.h"
#include "hazards/rotary_laser.h"
#include "hazards/static_laser.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/widget.h"

namespace {

// Canvas units of overlap that count: a shared edge is no cover.
constexpr float kSlack = 1;

bool is_hazard(const qv::GameObject& go) {
    return go.get_component<CcCam>() || go.get_component<StaticLaser>() || go.get_component<MovingLaser>() ||
           go.get_component<RotaryLaser>() || go.get_component<MachineGun>() ||
           go.get_component<PressMachine>() || go.get_component<NoiseDetector>() ||
           go.get_component<PolicePathManager>() || go.compare_tag("exitdoor");
}

template <typename F>
void each_below(const qv::GameObject& go, F&& f) {
    f(go);
    for (const qv::Transform* child : go.transform().children()) each_below(child->game_object(), f);
}

// Where the hazard lies on the canvas: every part of it, padded.
bool canvas_box(const qv::GameObject& hazard, const qv::Camera& cam, const qv::Canvas& canvas, float pad,
                qv::Vec2& lo, qv::Vec2& hi) {
    bool any = false;
    each_below(hazard, [&](const qv::GameObject& part) {
        if (!part.active_in_hierarchy()) return;
        const qv::Vec3 p = part.transform().position();
        for (int i = 0; i < 4; ++i) {
            const qv::Vec3 corner = p + qv::Vec3(i & 1 ? pad : -pad, 0, i & 2 ? pad : -pad);
            const qv::Vec3 s = cam.world_to_screen(corner);
            if (s.z <= 0) continue;
            const qv::Vec2 c = canvas.screen_to_canvas(qv::Vec2(s.x, s.y));
            lo = any ? glm::min(lo, c) : c;
            hi = any ? glm::max(hi, c) : c;
            any = true;
        }
    });
    return any;
}

bool overlap(qv::Vec2 lo, qv::Vec2 hi, const qv::Rect& r) {
    const qv::Vec2 rlo = r.center - r.size * 0.5f, rhi = r.center + r.size * 0.5f;
    return lo.x < rhi.x - kSlack && hi.x > rlo.x + kSlack && lo.y < rhi.y - kSlack && hi.y > rlo.y + kSlack;
}

}  // namespace

std::vector<HiddenHazard> hidden_hazards(qv::World& world, int panel_depth) {
    std::vector<HiddenHazard> out;
    qv::Camera* cam = qv::Camera::main(world);
    if (!cam) return out;
    const qv::Canvas canvas = qv::Canvas::of(world);
    qv::Vec2 vp_origin, vp_size;
    cam->viewport_pixels(vp_origin, vp_size);
    const qv::Vec2 view_lo = canvas.screen_to_canvas(vp_origin),
                   view_hi = canvas.screen_to_canvas(vp_origin + vp_size);
    const qv::Rect view{(view_lo + view_hi) * 0.5f, view_hi - view_lo};
    // The display: every shown widget of the interface below the panels. None may lie over the
    // part of the screen the level is drawn in, where it would cover whatever comes into view.
    for (const auto& o : world.objects()) {
        if (!o->active_in_hierarchy() || o->layer() != qv::kUiLayer) continue;
        for (const qv::Widget* w : o->get_components<qv::Widget>()) {
            if (!w->is_active_and_enabled() || w->depth >= panel_depth || w->color.a <= 0.01f) continue;
            const qv::Rect r = w->canvas_rect();
            if (overlap(r.center - r.size * 0.5f, r.center + r.size * 0.5f, view))
                out.push_back({o->name(), "a piece of the display over the level's view"});
        }
    }
    // A level the camera follows the thief over comes into view as the thief walks; one it does not
    // must show every hazard and the exit from the start.
    const auto* follow = cam->game_object().get_component<cameraMovement>();
    if (follow && follow->canFollowPlayer) return out;
    for (const auto& o : world.objects()) {
        if (!o->active_in_hierarchy() || o->layer() == qv::kUiLayer || !is_hazard(*o)) continue;
        // A part of a hazard that is a hazard of its own (an officer's flashlight) is told once, as
        // the hazard it belongs to.
        bool inner = false;
        for (const qv::Transform* t = o->transform().parent(); t && !inner; t = t->parent())
            inner = is_hazard(t->game_object());
        if (inner) continue;
        qv::Vec2 lo, hi;
        if (!canvas_box(*o, *cam, canvas, 0, lo, hi)) continue;
        if (lo.x < view_lo.x - kSlack || lo.y < view_lo.y - kSlack || hi.x > view_hi.x + kSlack ||
            hi.y > view_hi.y + kSlack)
            out.push_back({o->name(), "outside the level's view, in the display's bands"});
    }
    return out;
}
