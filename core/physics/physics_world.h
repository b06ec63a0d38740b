#pragma once
// The physics service: it mirrors the scene's colliders and rigid bodies in
// a Bullet world, steps the simulation in the loop's fixed ticks, reports
// trigger entries and exits, and answers ray queries and taps. Placements
// set by scripts are picked up before every query and every tick, so a
// teleported object is hit at its new place at once.

#include <memory>
#include <optional>
#include <vector>

#include "core/host_service.h"
#include "core/layers.h"
#include "core/physics/ray_hit.h"

namespace he {

class Collider;
namespace detail {
class WorldImpl;
}

class PhysicsWorld : public HostService {
public:
    explicit PhysicsWorld(Host& host);
    ~PhysicsWorld() override;

    // The nearest collider along the ray within `max_distance` (a hit at
    // exactly that distance counts). A zero direction hits nothing; a ray
    // that starts inside a convex shape does not hit that shape.
    std::optional<RayHit> raycast(Vec3 origin, Vec3 direction, float max_distance = kUnlimited,
                                  LayerMask mask = default_ray_mask()) const;
    // Whether ray queries hit trigger volumes; host-wide, true by default.
    bool hit_triggers() const { return hit_triggers_; }
    void set_hit_triggers(bool on) { hit_triggers_ = on; }

    // A press no screen control took: casts the ray (default mask) and gives
    // the scripts of the hit object their tap hook. Returns whether it hit.
    bool tap(Vec3 origin, Vec3 direction);

    // World gravity, (0, −9.81, 0) by default.
    Vec3 gravity() const;
    void set_gravity(Vec3 gravity);

    // Every collider of the current scene that is in the world now, in registration order.
    std::vector<Collider*> colliders() const;

    // The Bullet side, for the host's own physics parts.
    detail::WorldImpl& impl() const { return *impl_; }

    void physics_tick(float dt) override;
    void late_frame(float dt) override;
    void scene_ending(Scene& scene) override;
    void scene_started(Scene& scene) override;

private:
    Host& host_;
    std::unique_ptr<detail::WorldImpl> impl_;
    bool hit_triggers_ = true;
};

// The host's physics service.
PhysicsWorld& physics(Host& host);

}  // namespace he
