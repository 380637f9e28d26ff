/*
 * Picks the world's main camera and converts between world points and screen pixels. Both
 * directions take their rectangle from viewport_pixels and use the same field of view and aspect,
 * so they undo each other for points in front of the camera; a change to one needs the same in the
 * other.
 */
#include "platform/render/camera.h"

#include "platform/core/fields.h"
#include "platform/core/world.h"
#include "platform/input/input.h"

#include <cmath>

namespace qv {

void Camera::describe(TypeBuilder<Camera>& t) {
    t.field("fieldOfView", &Camera::fieldOfView)
        .field("nearClip", &Camera::nearClip)
        .field("farClip", &Camera::farClip)
        .field("viewportMin", &Camera::viewportMin)
        .field("viewportMax", &Camera::viewportMax);
}

Camera* Camera::main(World& world) {
    Camera* first = nullptr;
    for (auto& o : world.objects()) {
        if (!o->active_in_hierarchy()) continue;
        for (Camera* c : o->get_components<Camera>()) {
            if (!c->is_active_and_enabled()) continue;
            // A tagged camera ends the search at once; an untagged one is only remembered, as a
            // tagged one may follow.
            if (o->compare_tag("MainCamera")) return c;
            if (!first) first = c;
        }
    }
    return first;
}

Vec2 Camera::screen_size() const {
    if (auto* input = world().find_service<Input>())
        return Vec2(static_cast<float>(input->screen_width()), static_cast<float>(input->screen_height()));
    return Vec2(1280, 720);
}

void Camera::viewport_pixels(Vec2& origin, Vec2& size) const {
    const Vec2 screen = screen_size();
    const Vec2 lo = glm::clamp(glm::min(viewportMin, viewportMax), Vec2(0), Vec2(1));
    const Vec2 hi = glm::clamp(glm::max(viewportMin, viewportMax), Vec2(0), Vec2(1));
    origin = lo * screen;
    // The one-pixel minimum keeps later divisions by the size off zero. On 1280×720, corners (0.5,
    // 0) and (1, 1) give origin (640, 0) and size (640, 720).
    size = glm::max((hi - lo) * screen, Vec2(1));
}

Vec3 Camera::world_to_screen(const Vec3& p) const {
    Vec3 local = glm::inverse(transform().rotation()) * (p - transform().position());
    Vec2 origin, size;
    viewport_pixels(origin, size);
    float tan_half = std::tan(fieldOfView * 0.5f * kDegToRad);
    float aspect = size.x / size.y;
    // In the camera's own plane the projection would divide by almost zero, so the viewport's
    // centre stands in.
    if (std::fabs(local.z) < 1e-6f) return Vec3(origin + size * 0.5f, local.z);
    // Behind the camera the negative z mirrors both coordinates, so callers must check the
    // returned depth before using them.
    float ndc_x = local.x / (local.z * tan_half * aspect);
    float ndc_y = local.y / (local.z * tan_half);
    return Vec3(origin.x + (ndc_x + 1) * 0.5f * size.x, origin.y + (ndc_y + 1) * 0.5f * size.y, local.z);
}

void Camera::screen_ray(const Vec2& screen, Vec3& origin, Vec3& direction) const {
    Vec2 corner, size;
    viewport_pixels(corner, size);
    float tan_half = std::tan(fieldOfView * 0.5f * kDegToRad);
    float aspect = size.x / size.y;
    float ndc_x = (screen.x - corner.x) / size.x * 2 - 1;
    float ndc_y = (screen.y - corner.y) / size.y * 2 - 1;
    Vec3 local(ndc_x * tan_half * aspect, ndc_y * tan_half, 1);
    origin = transform().position();
    direction = glm::normalize(transform().rotation() * local);
}

bool Camera::screen_to_plane(const Vec2& screen, float y, Vec3& out) const {
    Vec3 origin, dir;
    screen_ray(screen, origin, dir);
    // On either failure `out` keeps its old value.
    if (std::fabs(dir.y) < 1e-6f) return false;
    float t = (y - origin.y) / dir.y;
    if (t <= 0) return false;
    out = origin + dir * t;
    return true;
}

}  // namespace qv
