#pragma once
// The base of every collider part. A collider gives its object a shape in
// the physics world: something rays hit, the character mover and rigid
// bodies bump into, and trigger volumes notice. Its layer is its object's
// layer. Colliders of inactive objects, and disabled ones, are out of the
// world: not hit, not collided with.
//
// Shape fields are set through setters so the world learns of the change
// before the next query; scene files set the same values by field name.

#include <cstdint>
#include <memory>
#include <vector>

#include "core/math.h"
#include "core/part.h"
#include "core/registry.h"

namespace he {

class PhysicsWorld;
class RigidBody;

namespace detail {
struct ColliderBody;
class WorldImpl;
}  // namespace detail

// The kind of shape a collider has.
enum class ColliderShape : int32_t { Box, Sphere, Capsule, Mesh };

class Collider : public Part {
public:
    ~Collider() override;
    static const char* kind_name() { return "collider"; }

    // Disabled colliders are out of the world, as if their object were inactive.
    bool enabled() const { return enabled_; }
    void set_enabled(bool enabled);
    // A trigger volume is hit by rays (by default) but blocks nothing; it reports entries and exits.
    bool is_trigger() const { return trigger_ && !is_mover(); }
    void set_trigger(bool trigger);
    // Centre of the shape in the object's own frame (scaled with the object).
    Vec3 center() const { return center_; }
    void set_center(Vec3 center);

    // Which shape this is; the concrete class has its sizes.
    virtual ColliderShape shape() const = 0;
    // The character mover is a capsule collider that moves by displacement.
    virtual bool is_mover() const { return false; }

    // The rigid body this collider belongs to: one on its own object or on
    // the nearest ancestor that has one (only bodies in the world count).
    RigidBody* attached_body() const;
    // The object a ray reports for this collider: the object of its rigid body, or its own.
    SceneObject& hit_object() const;
    // Level geometry: in the world, no rigid body, not a mover, not a trigger.
    bool is_static() const;
    // Whether the collider is in the physics world now (active object, enabled, valid shape).
    bool in_world() const;

    // The object's placement matrix with the collider's centre applied:
    // local shape coordinates (already scaled by the object) to the world.
    Mat4 shape_to_world() const;
    // The shape as world-space triangles (spheres and capsules approximated),
    // appended to the arrays; indices are offsets into `vertices`.
    virtual void append_world_triangles(std::vector<Vec3>& vertices, std::vector<int>& indices) const = 0;
    // World-space axis-aligned bounds of the shape.
    void world_bounds(Vec3& min, Vec3& max) const;

protected:
    Collider();
    // The world this collider is registered with, or nullptr.
    PhysicsWorld* world() const { return world_; }
    // Declares the fields every collider shares, for a concrete class's describe.
    template <class T>
    static void describe_collider(ClassBuilder<T>& c, bool with_trigger = true);
    // A size changed: the world rebuilds the shape before the next query.
    void shape_changed();
    // Triangles of a local-space mesh (in the shape frame) put into the world.
    void append_transformed(const std::vector<Vec3>& local, const std::vector<int>& tris, std::vector<Vec3>& vertices,
                            std::vector<int>& indices) const;

    void on_part_activated() override;
    void on_part_deactivated() override;

private:
    friend class detail::WorldImpl;

    bool enabled_ = true;
    bool trigger_ = false;
    Vec3 center_{0.0f};
    PhysicsWorld* world_ = nullptr;                 // set while registered
    detail::ColliderBody* body_ = nullptr;          // the world's mirror of this collider, from its pool
};

template <class T>
void Collider::describe_collider(ClassBuilder<T>& c, bool with_trigger) {
    c.field("enabled", &Collider::enabled_);
    if (with_trigger) c.field("isTrigger", &Collider::trigger_);
    c.field("center", &Collider::center_);
}

}  // namespace he
