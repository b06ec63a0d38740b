#include "core/math.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

namespace he {

namespace {

// Read-back angles this close to 0 or 360 are float noise around a whole turn;
// reporting them as 359.9999 would make every script that compares angles flaky.
constexpr double kSnapDegrees = 1e-4;

// Below this cos(pitch) yaw and roll turn about the same world axis and cannot
// be told apart. The value balances the error of folding roll into yaw against
// the noise of reading both from a float quaternion.
constexpr double kGimbalCos = 2e-4;

float to_read_back_degrees(double radians) {
    double d = glm::degrees(radians);
    if (std::abs(d) < kSnapDegrees || std::abs(d - 360.0) < kSnapDegrees) return 0.0f;
    d = std::fmod(d, 360.0);
    if (d < 0.0) d += 360.0;
    const float f = static_cast<float>(d);
    return f >= 360.0f ? 0.0f : f;
}

}  // namespace

Quat quat_from_euler(Vec3 degrees) {
    // The right-hand-rule quaternion formulas applied to our left-handed axes
    // give exactly the clockwise-looking-along-the-axis sense we want.
    const glm::dvec3 r = glm::radians(glm::dvec3(degrees));
    const glm::dquat qx = glm::angleAxis(r.x, glm::dvec3(1, 0, 0));
    const glm::dquat qy = glm::angleAxis(r.y, glm::dvec3(0, 1, 0));
    const glm::dquat qz = glm::angleAxis(r.z, glm::dvec3(0, 0, 1));
    return Quat(qy * qx * qz);
}

Vec3 euler_from_quat(Quat q) {
    glm::dquat d(q);
    const double len = glm::length(d);
    if (!(len > 0.0)) return Vec3(0.0f);
    d /= len;
    const double w = d.w, x = d.x, y = d.y, z = d.z;
    // Elements (row, column) of the rotation matrix Ry * Rx * Rz.
    const double m00 = 1 - 2 * (y * y + z * z);
    const double m01 = 2 * (x * y - w * z);
    const double m02 = 2 * (x * z + w * y);
    const double m10 = 2 * (x * y + w * z);
    const double m11 = 1 - 2 * (x * x + z * z);
    const double m12 = 2 * (y * z - w * x);
    const double m22 = 1 - 2 * (x * x + y * y);

    // m12 = -sin(pitch), and (m10, m11) = cos(pitch) * (sin roll, cos roll);
    // atan2 keeps the pitch accurate right up to +-90 where asin would not.
    const double cos_pitch = std::hypot(m10, m11);
    const double pitch = std::atan2(-m12, cos_pitch);
    double yaw = 0.0;
    double roll = 0.0;
    if (cos_pitch < kGimbalCos) {
        // Looking straight down (or up) only yaw - roll (or yaw + roll) is
        // known; all of it goes to yaw so the roll reads 0.
        yaw = -m12 > 0 ? std::atan2(m01, m00) : std::atan2(-m01, m00);
    } else {
        yaw = std::atan2(m02, m22);
        roll = std::atan2(m10, m11);
    }
    return Vec3(to_read_back_degrees(pitch), to_read_back_degrees(yaw),
                to_read_back_degrees(roll));
}

Quat angle_axis(float degrees, Vec3 axis) {
    const float len = glm::length(axis);
    if (!(len > 0.0f)) return Quat(1, 0, 0, 0);
    return glm::angleAxis(glm::radians(degrees), axis / len);
}

Vec3 rotate(Quat q, Vec3 v) { return q * v; }

float angle_between(Vec3 a, Vec3 b) {
    const float la = glm::length(a);
    const float lb = glm::length(b);
    if (!(la > 0.0f) || !(lb > 0.0f)) return 0.0f;
    const float cos_angle = std::clamp(glm::dot(a, b) / (la * lb), -1.0f, 1.0f);
    return glm::degrees(std::acos(cos_angle));
}

Quat nlerp(Quat a, Quat b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // q and -q are the same rotation; flipping b keeps the blend on the short arc.
    if (glm::dot(a, b) < 0.0f) b = -b;
    const Quat blend = a * (1.0f - t) + b * t;
    const float len = glm::length(blend);
    if (!(len > 0.0f)) return Quat(1, 0, 0, 0);
    return blend / len;
}

float wrap_degrees(float d) {
    if (!std::isfinite(d)) return 0.0f;
    float r = std::fmod(d, 360.0f);
    if (r < 0.0f) r += 360.0f;
    // A tiny negative plus 360 can round up to exactly 360.
    return r >= 360.0f ? 0.0f : r;
}

Quat look_rotation(Vec3 forward, Vec3 up) {
    const float flen = glm::length(forward);
    if (!(flen > 0.0f)) return Quat(1, 0, 0, 0);
    const Vec3 f = forward / flen;
    // In left-handed axes the component formula still gives cross(up, forward) = right.
    Vec3 r = glm::cross(up, f);
    const float rlen = glm::length(r);
    if (!(rlen > 1e-6f)) {
        // Up gives no sideways direction; take the shortest turn onto forward.
        return glm::rotation(axis::forward, f);
    }
    r /= rlen;
    const Vec3 u = glm::cross(f, r);
    return glm::normalize(glm::quat_cast(glm::mat3(r, u, f)));
}

Mat4 trs(Vec3 position, Quat rotation, Vec3 scale) {
    // Written out rather than as translate * rotate * scale: the same numbers
    // (the products with the identity's zeros and ones are exact) without a
    // full matrix product, which every collider and renderer pays for.
    Mat4 m = glm::mat4_cast(rotation);
    m[0] *= scale.x;
    m[1] *= scale.y;
    m[2] *= scale.z;
    m[3] = Vec4(position, 1.0f);
    return m;
}

}  // namespace he
