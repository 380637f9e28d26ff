// Camera: what the player sees, and the conversions between screen pixels and the world.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace qv {

class World;

/// A perspective camera looking along its own +z axis. Screen points are pixels from the
/// bottom-left corner of the screen reported by the input service (1280×720 without one).
class Camera : public Component {
public:
    static constexpr const char* type_name = "Camera";
    static void describe(TypeBuilder<Camera>& t);

    /// Vertical field of view in degrees (of the viewport).
    float fieldOfView = 60.0f;
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    /// The part of the screen the camera draws into, as shares of its size from the bottom-left
    /// corner (0, 0) to (1, 1): the whole screen. Outside it the screen shows the background only.
    Vec2 viewportMin{0, 0};
    Vec2 viewportMax{1, 1};

    /// The camera tagged "MainCamera" that is active and enabled, else the first such camera; null if none.
    static Camera* main(World& world);

    /// The screen point of a world point; z is its depth in front of the camera (≤ 0: behind it).
    Vec3 world_to_screen(const Vec3& world) const;
    /// The world point under a screen point on the horizontal plane at height `y`; false when the
    /// pointer's ray runs parallel to or away from that plane.
    bool screen_to_plane(const Vec2& screen, float y, Vec3& out) const;
    /// The ray from the camera through a screen point: origin and unit direction.
    void screen_ray(const Vec2& screen, Vec3& origin, Vec3& direction) const;
    /// Screen size in pixels as the camera sees it.
    Vec2 screen_size() const;
    /// The viewport in screen pixels: its bottom-left corner and its size (at least a pixel).
    void viewport_pixels(Vec2& origin, Vec2& size) const;
};

}  // namespace qv
