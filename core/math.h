#pragma once
// Vectors, rotations and placement matrices for the host. Coordinates are
// x right, y up, z forward (left-handed); angles are degrees. A positive turn
// about an axis is clockwise when looking along that axis, so +90 about y
// turns forward into right and a positive pitch about x tilts forward down.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace he {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

namespace axis {
inline constexpr Vec3 right{1, 0, 0};    // +x
inline constexpr Vec3 up{0, 1, 0};       // +y
inline constexpr Vec3 forward{0, 0, 1};  // +z
}  // namespace axis

// Rotation from Euler degrees: z applied first, then x, then y (Ry * Rx * Rz).
Quat quat_from_euler(Vec3 degrees);

// Euler degrees of a rotation, each in [0, 360); at x = +-90 all yaw goes to y.
Vec3 euler_from_quat(Quat q);

// Turn of the given degrees about an axis (need not be unit); identity for a zero axis.
Quat angle_axis(float degrees, Vec3 axis);

// The vector turned by the rotation.
Vec3 rotate(Quat q, Vec3 v);

// Unsigned angle in degrees between two vectors; 0 when either has zero length.
float angle_between(Vec3 a, Vec3 b);

// Normalised linear interpolation along the shorter arc; t is clamped to [0, 1].
Quat nlerp(Quat a, Quat b, float t);

// The same angle in [0, 360); 0 for an infinite or NaN angle.
float wrap_degrees(float d);

// Rotation whose forward is the given direction and whose up leans to the given
// up; identity for a zero direction.
Quat look_rotation(Vec3 forward, Vec3 up = axis::up);

// Placement matrix for column vectors: M * (x, y, z, 1) scales, turns, then moves.
Mat4 trs(Vec3 position, Quat rotation, Vec3 scale);

}  // namespace he
