/*
 * Reduces a collider to a key of world-scale sizes, builds the Bullet shape from that key, poses
 * it in the world and tests rays against boxes and spheres. shape_key() decides what a shape
 * depends on; build_shape() reads the sizes back by position and returns to the collider only for
 * a mesh's triangles, so the two must agree on the order of values for each kind. Position,
 * rotation and centre stay out of the key and go through shape_transform(), so moving a collider
 * needs no new shape. The ray tests write their outputs only on a hit.
 */
#include "core/physics/detail/shapes.h"

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btTriangleMesh.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>

#include "core/physics/character_mover.h"
#include "core/physics/colliders.h"
#include "core/physics/detail/bullet_convert.h"
#include "core/scene_object.h"

namespace he::detail {

namespace {

Vec3 world_scale(const Collider& c) { return glm::abs(c.object().placement().lossy_scale()); }

// A capsule's world radius and full height along its axis.
void capsule_size(const Collider& c, float radius, float height, int axis, float& r, float& h) {
    Vec3 s = world_scale(c);
    float side = 0.0f;
    for (int i = 0; i < 3; ++i)
        if (i != axis) side = std::max(side, s[i]);
    r = radius * side;
    // The height never drops below the two caps: radius 0.5 and height 2 on axis 1 at scale (1,
    // 0.25, 3) give r = 1.5 and h = max(0.5, 3) = 3, a plain ball.
    h = std::max(height * s[axis], 2.0f * r);
}

// Owns the triangles a mesh shape points into.
struct MeshHolder {
    btTriangleMesh triangles;
    // Declared after the triangles so that it is destroyed before them.
    std::unique_ptr<btBvhTriangleMeshShape> shape;
};

}  // namespace

size_t ShapeKeyHash::operator()(const ShapeKey& k) const {
    size_t h = 0;
    for (float f : k.values) {
        uint32_t bits = 0;
        float v = f == 0.0f ? 0.0f : f;  // -0 and 0 are equal keys
        std::memcpy(&bits, &v, sizeof bits);
        h = (h ^ bits) * 0x100000001b3ull;
    }
    return h;
}

namespace {
// Takes at most four sizes, which fill the places after the kind.
ShapeKey key_of(ShapeKind kind, std::initializer_list<float> sizes) {
    ShapeKey k;
    k.values[0] = static_cast<float>(kind);
    std::copy(sizes.begin(), sizes.end(), k.values.begin() + 1);
    return k;
}
}  // namespace

ShapeKey shape_key(const Collider& c) {
    if (c.is_mover()) {
        auto& m = static_cast<const CharacterMover&>(c);
        float r, h;
        capsule_size(c, m.radius(), m.height(), 1, r, h);
        return key_of(ShapeKind::Mover, {r, h});
    }
    switch (c.shape()) {
        case ColliderShape::Box: {
            Vec3 half = static_cast<const BoxCollider&>(c).size() * 0.5f * world_scale(c);
            return key_of(ShapeKind::Box, {half.x, half.y, half.z});
        }
        case ColliderShape::Sphere: {
            Vec3 s = world_scale(c);
            return key_of(ShapeKind::Sphere, {static_cast<const SphereCollider&>(c).radius() * std::max({s.x, s.y, s.z})});
        }
        case ColliderShape::Capsule: {
            auto& cap = static_cast<const CapsuleCollider&>(c);
            float r, h;
            capsule_size(c, cap.radius(), cap.height(), cap.direction(), r, h);
            // The axis is part of the key, since equal sizes along another axis make another
            // shape.
            return key_of(ShapeKind::Capsule, {static_cast<float>(cap.direction()), r, h});
        }
        case ColliderShape::Mesh: {
            // The sign stays, unlike in world_scale(), because a mirrored mesh has different
            // triangles.
            Vec3 s = c.object().placement().lossy_scale();
            return key_of(ShapeKind::Mesh, {s.x, s.y, s.z, static_cast<float>(static_cast<const MeshCollider&>(c).revision())});
        }
    }
    return {};
}

BuiltShape build_shape(const Collider& c, const ShapeKey& key) {
    BuiltShape out;
    switch (key.kind()) {
        case ShapeKind::Box: {
            Vec3 half(key[1], key[2], key[3]);
            auto box = std::make_shared<btBoxShape>(to_bt(half));
            // Bullet keeps the margin inside the box; thin boxes need a thinner one.
            float smallest = std::min({half.x, half.y, half.z});
            // A smallest half size of 0.05 gets a margin of 0.025; the floor of 1e-4 keeps a flat
            // box's margin above zero.
            if (smallest < 0.08f) box->setMargin(std::max(smallest * 0.5f, 1e-4f));
            out.shape = box;
            out.half_extents = half;
            break;
        }
        case ShapeKind::Sphere:
            if (key[1] > 0.0f) out.shape = std::make_shared<btSphereShape>(key[1]);
            out.radius = key[1];
            break;
        case ShapeKind::Capsule:
        case ShapeKind::Mover: {
            const bool mover = key.kind() == ShapeKind::Mover;
            // A capsule's key holds its axis first, so its radius and height sit one place later
            // than a mover's.
            int axis = mover ? 1 : static_cast<int>(key[1]);
            float r = mover ? key[1] : key[2];
            float h = mover ? key[2] : key[3];
            if (r <= 0.0f) break;
            // Bullet's capsule height spans only the distance between the cap centres: r = 0.5 and
            // h = 2 leave 1.
            float cylinder = h - 2.0f * r;
            if (axis == 0)
                out.shape = std::make_shared<btCapsuleShapeX>(r, cylinder);
            else if (axis == 2)
                out.shape = std::make_shared<btCapsuleShapeZ>(r, cylinder);
            else
                out.shape = std::make_shared<btCapsuleShape>(r, cylinder);
            break;
        }
        case ShapeKind::Mesh: {
            std::vector<Vec3> vertices;
            std::vector<int> indices;
            static_cast<const MeshCollider&>(c).local_triangles(vertices, indices);
            if (indices.size() < 3) break;
            Vec3 s(key[1], key[2], key[3]);
            auto holder = std::make_shared<MeshHolder>();
            for (size_t i = 0; i + 2 < indices.size(); i += 3)
                holder->triangles.addTriangle(to_bt(vertices[indices[i]] * s), to_bt(vertices[indices[i + 1]] * s),
                                              to_bt(vertices[indices[i + 2]] * s));
            // The tree is built from the triangles here, so they must all have been added by now.
            holder->shape = std::make_unique<btBvhTriangleMeshShape>(&holder->triangles, true);
            // Shares ownership of the holder but points at the shape, so the triangles live as
            // long as the shape is in use.
            out.shape = std::shared_ptr<btCollisionShape>(holder, holder->shape.get());
            out.convex = false;
            break;
        }
        case ShapeKind::None: break;
    }
    return out;
}

btTransform shape_transform(const Collider& c) {
    const Placement& p = c.object().placement();
    Vec3 origin = p.transform_point(c.center());
    Quat rotation = c.is_mover() ? Quat(1.0f, 0.0f, 0.0f, 0.0f) : p.rotation();
    return to_bt(origin, rotation);
}

bool ray_box(const btTransform& box, Vec3 half, Vec3 origin, Vec3 dir, float& t, Vec3& normal) {
    // Slabs in the box's own frame.
    btTransform inv = box.inverse();
    Vec3 o = from_bt(inv * to_bt(origin));
    // Only rotated, so t stays a distance in world units.
    Vec3 d = from_bt(inv.getBasis() * to_bt(dir));
    float enter = -INFINITY, leave = INFINITY;
    int enter_axis = -1;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to this slab never crosses its faces: from outside it misses, and from
        // inside the slab sets no limit.
        if (std::abs(d[i]) < 1e-12f) {
            if (o[i] < -half[i] || o[i] > half[i]) return false;
            continue;
        }
        float a = (-half[i] - o[i]) / d[i];
        float b = (half[i] - o[i]) / d[i];
        if (a > b) std::swap(a, b);
        if (a > enter) {
            enter = a;
            enter_axis = i;
        }
        leave = std::min(leave, b);
        if (enter > leave) return false;
    }
    if (enter_axis < 0 || enter < 0.0f) return false;  // starts inside (or behind)
    t = enter;
    Vec3 local_normal(0.0f);
    local_normal[enter_axis] = d[enter_axis] > 0.0f ? -1.0f : 1.0f;
    normal = from_bt(box.getBasis() * to_bt(local_normal));
    return true;
}

bool ray_sphere(Vec3 center, float radius, Vec3 origin, Vec3 dir, float& t, Vec3& normal) {
    Vec3 m = origin - center;
    float c = glm::dot(m, m) - radius * radius;
    if (c <= 0.0f) return false;  // starts inside
    float b = glm::dot(m, dir);
    if (b > 0.0f) return false;  // outside and pointing away
    // With dir of unit length the hit solves t² + 2bt + c = 0: a sphere of radius 1 at the origin,
    // seen from (-5, 0, 0) along +x, gives c = 24, b = -5, disc = 1 and t = 4.
    float disc = b * b - c;
    if (disc < 0.0f) return false;
    t = -b - std::sqrt(disc);
    normal = glm::normalize(origin + dir * t - center);
    return true;
}

}  // namespace he::detail
