// Vectors, rotations and the interpolation helpers the game is written against.
// World axes: x right, y up, z forward. Seen from above +x is right and +z is up the screen;
// a positive yaw turns clockwise seen from above, and yaw θ faces (sin θ, 0, cos θ).
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace qv {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

/// An RGBA colour, each channel 0 to 1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(const Color&, const Color&) = default;
};

inline constexpr float kDegToRad = 0.017453292519943295f;
inline constexpr float kRadToDeg = 57.29577951308232f;

/// Clamps `t` to [0, 1].
float clamp01(float t);
/// a + (b − a)·t with t clamped to [0, 1].
float Lerp(float a, float b, float t);
/// a + (b − a)·(3t² − 2t³) with t clamped to [0, 1].
float SmoothStep(float a, float b, float t);
/// Moves `current` towards `target` by at most `max_delta`, never past it.
float move_towards(float current, float target, float max_delta);
/// Component-wise Lerp of two vectors, t clamped to [0, 1].
Vec3 lerp(const Vec3& a, const Vec3& b, float t);
/// Moves `current` towards `target` by at most `max_delta` in distance, never past it.
Vec3 move_towards(const Vec3& current, const Vec3& target, float max_delta);
/// The angle in [0, 360) equal to `degrees` modulo 360.
float wrap_degrees(float degrees);

/// Rotation from Euler angles in degrees, applied about z, then x, then y (yaw last).
Quat euler(const Vec3& degrees);
/// Euler angles in degrees of `q`, each read back within [0, 360).
Vec3 to_euler(const Quat& q);
/// Rotation whose forward (+z) axis points along `forward` and whose up leans to `up`;
/// identity for a zero `forward`.
Quat look_rotation(const Vec3& forward, const Vec3& up = Vec3(0, 1, 0));
/// Spherical interpolation from `a` to `b`; t is clamped to [0, 1], so t ≥ 1 gives `b`.
Quat slerp(const Quat& a, const Quat& b, float t);
/// Rotation of `degrees` about `axis` (which need not be normalised).
Quat angle_axis(float degrees, const Vec3& axis);

}  // namespace qv
