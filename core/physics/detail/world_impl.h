#pragma once
// The Bullet side of the physics service. Only the host's physics parts
// include this; scripts see core/physics/physics_world.h.

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "core/layers.h"
#include "core/physics/detail/batch_broadphase.h"
#include "core/physics/detail/collider_body.h"
#include "core/physics/detail/pool.h"
#include "core/physics/detail/shape_cache.h"
#include "core/physics/detail/sync_queue.h"
#include "core/physics/detail/trigger_pairs.h"
#include "core/physics/ray_hit.h"
#include "core/pointer_index.h"
#include "core/slot_list.h"

namespace he {
class Host;
class Part;
class PartClass;
class Scene;
class SceneObject;
}  // namespace he

namespace he::detail {

// The broadphase tree nodes a ray walk still has to visit, each with the
// distance at which the ray enters its box.
using RayWalkStack = std::vector<std::pair<const btDbvtNode*, float>>;

// Result of sweeping a capsule.
struct SweepHit {
    float fraction = 1.0f;  // share of the sweep made before contact
    Vec3 normal{0.0f};      // contact normal, facing against the sweep
    Vec3 point{0.0f};       // contact point on what was hit
    const btCollisionObject* object = nullptr;
};

class WorldImpl {
public:
    explicit WorldImpl(Host& host);
    ~WorldImpl();
    WorldImpl(const WorldImpl&) = delete;
    WorldImpl& operator=(const WorldImpl&) = delete;

    void add(Collider& c);
    void remove(Collider& c);
    void add(RigidBody& b);
    void remove(RigidBody& b);
    // A collider's or a body's setting changed: it resyncs before the next query.
    void mark_dirty(Collider& c);
    void mark_dirty(RigidBody& b);

    // Brings the Bullet world up to the scene's placements and settings:
    // only the colliders and bodies that changed, or whose placement (or an
    // ancestor's) changed, are looked at.
    void sync();
    // One fixed step: sync, simulate, write poses back, then sync what they moved.
    void step(float dt);
    // Exits owed for colliders that left the world, then this tick's entries and exits.
    void process_triggers();
    // Exits owed for colliders that left the world since the last tick.
    void deliver_pending_exits();
    // The scene is over: forget everything of it without hooks, taking
    // everything out of Bullet's world in one pass rather than one by one.
    void reset();

    std::optional<RayHit> raycast(Vec3 origin, Vec3 direction, float max_distance, LayerMask mask, bool hit_triggers);
    // Sweeps an upright capsule (centre to centre) against non-trigger
    // colliders outside `ignore`'s subtree, skipping objects in `skip`.
    std::optional<SweepHit> sweep_capsule(float radius, float height, Vec3 from, Vec3 to, const SceneObject& ignore,
                                          const std::vector<const btCollisionObject*>& skip);

    std::vector<Collider*> colliders();
    Vec3 gravity() const;
    void set_gravity(Vec3 g);
    Host& host() const { return host_; }
    // Colliders the last large batch built the broadphase's fixed tree from (0 before any).
    size_t last_batch_built() const { return broadphase_.last_batch_built(); }
    // Objects in Bullet's list (rigid bodies) and proxies in its broadphase (colliders and bodies), for tests.
    size_t bullet_objects() { return static_cast<size_t>(world_.getNumCollisionObjects()); }
    size_t broadphase_proxies() const { return broadphase_.proxies(); }
    // Distinct shapes built and kept for sharing, for tests.
    size_t shared_shapes() const { return shapes_.size(); }

private:
    // A registered collider's place in colliders_, kept in its mirror.
    static size_t& listed_at(const Collider* c);

    void queue(Collider& c);
    void queue(RigidBody& b);
    // Everything registered on `root` and below it.
    void queue_subtree(const SceneObject& root);
    // What a part is to the world, asked of its class: found by a cast once per class.
    enum PartKind : size_t { kOtherPart, kColliderPart, kBodyPart };
    PartKind kind_of(Part& p);
    void sync_collider(Collider& c);
    void update_collider(Collider& c);
    // Keeps the body's list of the shapes it simulates in step with the collider.
    void list_in_body(ColliderBody& cb);
    void unlist_from_body(ColliderBody& cb);
    void sync_body(RigidBody& b);
    // Colliders live in Bullet's broadphase only, never in its list of
    // objects: every step of Bullet's walks that whole list (to save poses,
    // refresh bounds, build islands), and level geometry needs none of it.
    // Rays, sweeps, trigger tests and bodies' contacts all go through the
    // broadphase. Rigid bodies alone are in the list.
    void into_broadphase(btCollisionObject& o, int group, int mask);
    void out_of_broadphase(btCollisionObject& o);
    void leave_bt(ColliderBody& cb);
    void enter_bt(ColliderBody& cb);
    void rebuild_shape(Collider& c, ColliderBody& cb, const ShapeKey& key);
    void write_back(RigidBody& b);
    void remove_body_from_bt(BodyState& s);
    bool deliver(Collider& to, Collider& with, bool enter);
    bool deliver_pair(const TriggerPair& p, bool enter);
    bool epoch_moved() const;

    Host& host_;
    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_;
    BatchBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_;

    SlotList<Collider, PlacesInItems<Collider, &WorldImpl::listed_at>> colliders_;  // registered, in registration order
    SlotList<RigidBody> bodies_;
    SlotList<Collider> triggers_;   // colliders in the world as trigger volumes
    Pool<ColliderBody> collider_bodies_;
    PointerIndex<PartClass> part_kinds_;
    ShapeCache shapes_;
    SyncQueue<Collider> queued_colliders_;
    SyncQueue<RigidBody> queued_bodies_;
    // Scratch stacks kept between calls so that walks do not allocate. They
    // belong to the world, not the thread: a world torn down at program exit
    // would otherwise walk with a thread's buffers already freed.
    RayWalkStack ray_stack_;
    std::vector<const SceneObject*> subtree_stack_;
    uint64_t next_serial_ = 1;
    const Scene* synced_scene_ = nullptr;  // none before the first sync and after a reset
    uint64_t delivery_epoch_ = 0;  // the host's scene epoch when a delivery began
    size_t entered_since_optimise_ = 0;  // objects added to the broadphase one by one since its trees were rebuilt
    bool in_batch_ = false;              // colliders entering now go into the broadphase together
    TriggerPairs pairs_;
};

}  // namespace he::detail
