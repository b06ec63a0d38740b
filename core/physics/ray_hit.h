#pragma once
// What a ray query reports: the nearest collider it hit.

#include <limits>

#include "core/math.h"

namespace he {

class Collider;
class SceneObject;

// Length of a ray without limit.
inline constexpr float kUnlimited = std::numeric_limits<float>::infinity();

struct RayHit {
    SceneObject* object = nullptr;  // the rigid body's object when the collider has one, else the collider's own
    Collider* collider = nullptr;   // the collider hit
    Vec3 point{0.0f};               // world point of the hit
    Vec3 normal{0.0f};              // surface normal there, pointing back at the ray
    float distance = 0.0f;          // from the ray's origin
};

}  // namespace he
