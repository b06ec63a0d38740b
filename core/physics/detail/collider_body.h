#pragma once
// The world's mirror of one collider and of one rigid body: the Bullet
// objects, the shape they were built from and how they were last placed.

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "core/math.h"
#include "core/physics/detail/shapes.h"

namespace he {
class Collider;
class RigidBody;
}  // namespace he

namespace he::detail {

// What a collider is to the world, which decides who it collides with.
enum class Role {
    Static,   // level geometry: blocks bodies and movers, never reports to triggers
    Proxy,    // belongs to a rigid body: the body simulates, this copy is hit and seen
    Trigger,  // a volume: blocks nothing, reports entries and exits
    Mover,    // a character mover's capsule
};

// Broadphase groups: only bodies pair up with each other and with level
// geometry; everything else is found by queries, never paired.
inline constexpr int kGroupStatic = 1;
inline constexpr int kGroupBody = 2;
inline constexpr int kGroupQuery = 4;

struct BodyState;

struct ColliderBody {
    ColliderBody(Collider& c, uint64_t registered) : owner(&c), serial(registered) { object.setUserPointer(this); }
    ColliderBody(const ColliderBody&) = delete;
    ColliderBody& operator=(const ColliderBody&) = delete;

    Collider* owner = nullptr;
    uint64_t serial = 0;                        // registration order, for stable event order
    btCollisionObject object;                   // in Bullet's world while in_bt, with `shape`
                                                // and placed where the collider last synced
    std::shared_ptr<btCollisionShape> shape;    // built at the world's scale; shared with a body's
                                                // compound and with colliders of the same key
    ShapeKey shape_key;                         // what `shape` was built from
    Role role = Role::Static;
    RigidBody* body = nullptr;                  // the owning rigid body as of the last sync
    bool in_bt = false;                         // added to the Bullet world
    Vec3 half_extents{0.0f};                    // boxes, for exact ray tests
    float radius = 0.0f;                        // spheres
    BodyState* listed_in = nullptr;             // the body whose compound holds this shape
    bool queued = false;                        // waiting for the next sync
    bool in_triggers = false;                   // listed among the trigger volumes
    size_t queue_slot = 0;                      // where, in the world's queue
    size_t listed_at = SIZE_MAX;                // where, in the world's list of colliders (none yet)
};

struct BodyState {
    RigidBody* owner = nullptr;
    uint64_t serial = 0;  // registration order, shared with colliders' serials
    std::unique_ptr<btRigidBody> rb;
    std::shared_ptr<btCompoundShape> compound;
    std::vector<std::shared_ptr<btCollisionShape>> held;  // children of `compound`
    std::vector<float> signature;                         // children and their offsets, to spot changes
    std::vector<float> applied;                           // mass, gravity, kinematic, drag as last applied
    std::vector<ColliderBody*> owned;                     // convex, non-trigger colliders it simulates, by serial
    bool in_bt = false;
    bool queued = false;  // waiting for the next sync
    size_t queue_slot = 0;
    bool placed = false;
    Vec3 last_position{0.0f};  // the placement as the world last left it
    Quat last_rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace he::detail
