#pragma once
// Conversions between the host's GLM types and Bullet's. Both apply
// rotations as q·v·q⁻¹, so handedness needs no conversion.

#include <btBulletDynamicsCommon.h>

#include "core/math.h"

namespace he::detail {

inline btVector3 to_bt(Vec3 v) { return {v.x, v.y, v.z}; }
inline Vec3 from_bt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion to_bt(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline Quat from_bt(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }
inline btTransform to_bt(Vec3 origin, Quat rotation) { return btTransform(to_bt(rotation), to_bt(origin)); }

}  // namespace he::detail
