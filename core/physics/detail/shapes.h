#pragma once
// Bullet shapes for colliders, built at the object's current world scale.

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "core/math.h"

namespace he {
class Collider;
}

namespace he::detail {

// What a shape is built from; when it changes, the shape is rebuilt.
std::vector<float> shape_key(const Collider& c);

struct BuiltShape {
    std::shared_ptr<btCollisionShape> shape;  // null when the collider has no valid shape
    Vec3 half_extents{0.0f};                  // boxes
    float radius = 0.0f;                      // spheres
    bool convex = true;                       // meshes are not: bodies leave them out of their compound
};
BuiltShape build_shape(const Collider& c);

// The shape's pose in the world: centre applied, rotation of the object (movers stay upright).
btTransform shape_transform(const Collider& c);

// Exact distance along a unit ray to an oriented box or a sphere; no hit
// when the ray starts inside. Fills the outward normal at the hit.
bool ray_box(const btTransform& box, Vec3 half, Vec3 origin, Vec3 dir, float& t, Vec3& normal);
bool ray_sphere(Vec3 center, float radius, Vec3 origin, Vec3 dir, float& t, Vec3& normal);

}  // namespace he::detail
