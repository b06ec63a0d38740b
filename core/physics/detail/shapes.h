#pragma once
// Bullet shapes for colliders, built at the object's current world scale.

#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

#include "core/math.h"

namespace he {
class Collider;
}

namespace he::detail {

// What a shape is built from: its kind, then its sizes at the world's scale
// (unused places stay 0). When it changes, the shape is rebuilt; equal keys
// build equal shapes. Fixed in size, so comparing one costs no allocation.
// What a key describes; its number is the key's first value.
enum class ShapeKind : int { None = -1, Box = 0, Sphere = 1, Capsule = 2, Mesh = 3, Mover = 4 };

struct ShapeKey {
    std::array<float, 5> values{static_cast<float>(ShapeKind::None), 0.0f, 0.0f, 0.0f, 0.0f};  // none built yet
    ShapeKind kind() const { return static_cast<ShapeKind>(static_cast<int>(values[0])); }
    float operator[](size_t i) const { return values[i]; }
    bool operator==(const ShapeKey&) const = default;
};
struct ShapeKeyHash {
    size_t operator()(const ShapeKey& k) const;
};
ShapeKey shape_key(const Collider& c);

struct BuiltShape {
    std::shared_ptr<btCollisionShape> shape;  // null when the collider has no valid shape
    Vec3 half_extents{0.0f};                  // boxes
    float radius = 0.0f;                      // spheres
    bool convex = true;                       // meshes are not: bodies leave them out of their compound
};
// The shape for `key`, which is shape_key(c).
BuiltShape build_shape(const Collider& c, const ShapeKey& key);

// The shape's pose in the world: centre applied, rotation of the object (movers stay upright).
btTransform shape_transform(const Collider& c);

// Exact distance along a unit ray to an oriented box or a sphere; no hit
// when the ray starts inside. Fills the outward normal at the hit.
bool ray_box(const btTransform& box, Vec3 half, Vec3 origin, Vec3 dir, float& t, Vec3& normal);
bool ray_sphere(Vec3 center, float radius, Vec3 origin, Vec3 dir, float& t, Vec3& normal);

}  // namespace he::detail
