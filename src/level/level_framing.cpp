/*
 * Keeps the gameplay camera framed on the placed level. Each late update looks the level up when
 * none is known or its floor has gone, then passes its bounds, the screen size, the canvas size
 * and the edge bands to `frame_level`. The resulting viewport and field of view go onto the
 * camera. Only a fixed level also moves the camera over its centre; while `cameraMovement`
 * follows, the position is left to it and the minimum view sets the zoom.
 */
#include "level/level_framing.h"

#include <algorithm>
#include <cmath>

#include "hazards/camera_movement.h"
#include "platform/core/fields.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"

namespace {

// Hazards, pick-ups and the thief stand at this height: the framing fits the level there.
constexpr float kPlayHeight = 0.5f;

template <typename F>
void each_object(const qv::GameObject& go, F&& f) {
    // Parent first, then the whole subtree. `f` is passed on as the same object, so what it
    // captures by reference builds up over the walk.
    f(go);
    for (const qv::Transform* child : go.transform().children()) each_object(child->game_object(), f);
}

// Grows `b` by the floor-plane footprint of a unit box through `go`'s pose (floors and walls are boxes).
void add_box(const qv::GameObject& go, LevelBounds& b, bool& any) {
    const qv::Mat4 m = go.transform().local_to_world();
    for (int i = 0; i < 8; ++i) {
        // The low three bits of `i` pick the signs of x, y and z: 5 gives (0.5, -0.5, 0.5). Taking
        // all eight corners keeps the footprint right for a rotated or tilted box.
        const qv::Vec3 corner(i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f);
        const qv::Vec3 p = qv::Vec3(m * qv::Vec4(corner, 1));
        const qv::Vec2 xz(p.x, p.z);
        // The first corner replaces the default zeros; otherwise a level far from the origin would
        // stretch to include it.
        b.min = any ? glm::min(b.min, xz) : xz;
        b.max = any ? glm::max(b.max, xz) : xz;
        any = true;
    }
}

}  // namespace

bool level_bounds(const qv::GameObject& level, float margin, LevelBounds& out) {
    bool any = false;
    LevelBounds b;
    each_object(level, [&](const qv::GameObject& go) {
        if (go.active_in_hierarchy() && (go.compare_tag("floor") || go.compare_tag("wall")))
            add_box(go, b, any);
    });
    if (!any) return false;
    out = {b.min - qv::Vec2(margin), b.max + qv::Vec2(margin)};
    return true;
}

LevelFrame frame_level(const LevelBounds& bounds, qv::Vec2 minimum_view, qv::Vec2 screen, qv::Vec2 canvas,
                       const DisplayBands& bands, float camera_height) {
    LevelFrame f;
    canvas = glm::max(canvas, qv::Vec2(1));
    f.viewport_min = qv::Vec2(bands.left, bands.bottom) / canvas;
    f.viewport_max = qv::Vec2(1) - qv::Vec2(bands.right, bands.top) / canvas;
    // Bands that leave nothing clear (a layout larger than the canvas) give the whole screen back.
    if (f.viewport_max.x - f.viewport_min.x < 0.05f || f.viewport_max.y - f.viewport_min.y < 0.05f)
        f.viewport_min = qv::Vec2(0), f.viewport_max = qv::Vec2(1);
    const qv::Vec2 pixels = glm::max((f.viewport_max - f.viewport_min) * screen, qv::Vec2(1));
    const float aspect = pixels.x / pixels.y;
    const qv::Vec2 half = glm::max((bounds.max - bounds.min) * 0.5f, minimum_view * 0.5f);
    const float distance = std::max(camera_height - kPlayHeight, 0.1f);
    // The larger need wins. With half extents 10.5 × 6.5, aspect 16:9 and distance 10, the width
    // needs 5.9 and the height 6.5, so the tangent is 0.65 and the field of view about 66 degrees.
    const float tan_half = std::max(half.y, half.x / aspect) / distance;
    f.field_of_view = std::clamp(2 * std::atan(tan_half) / qv::kDegToRad, 1.0f, 170.0f);
    f.centre = (bounds.min + bounds.max) * 0.5f;
    return f;
}

void LevelFraming::describe(qv::TypeBuilder<LevelFraming>& t) {
    t.field("minimumView", &LevelFraming::minimumView)
        .field("margin", &LevelFraming::margin)
        .field("leftShare", &LevelFraming::leftShare);
}

bool LevelFraming::find_level() {
    qv::GameObject* floor = world().find_with_tag("floor");
    if (!floor) return false;
    const qv::Transform* top = &floor->transform();
    while (top->parent()) top = top->parent();
    // On failure `bounds_` and `floor_` stay as they were, and `late_update` tries again next
    // frame.
    if (!level_bounds(top->game_object(), margin, bounds_)) return false;
    floor_ = floor;
    return true;
}

void LevelFraming::late_update() {
    qv::Camera* cam = game_object().get_component<qv::Camera>();
    if (!cam) return;
    if (!framed_ || floor_.missing()) framed_ = find_level();
    const cameraMovement* follow = game_object().get_component<cameraMovement>();
    const bool following = follow && follow->canFollowPlayer;
    const qv::Vec3 here = transform().position();
    LevelBounds view = bounds_;
    if (!framed_ || following) {
        // Round the camera's own point: the view of a followed level (or of no level yet) is the
        // minimum, and the following decides where it is.
        view.min = qv::Vec2(here.x, here.z);
        // A box of no size makes `minimumView` win in `frame_level`.
        view.max = view.min;
    }
    const qv::Vec2 canvas = qv::Canvas::of(world()).size();
    DisplayBands clear = bands;
    clear.left = std::max(clear.left, leftShare * canvas.x);
    frame_ = frame_level(view, minimumView, cam->screen_size(), canvas, clear, here.y);
    cam->viewportMin = frame_.viewport_min;
    cam->viewportMax = frame_.viewport_max;
    cam->fieldOfView = frame_.field_of_view;
    if (!framed_ || following) return;
    const qv::Vec3 over(frame_.centre.x, here.y, frame_.centre.y);
    if (over != here) transform().set_position(over);
}
