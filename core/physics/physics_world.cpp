/*
 * Forwards ray queries, ticks and scene changes to the Bullet-side world in impl_, and hands taps
 * to the scripts of the object hit. Taps go through raycast, so they obey the same trigger
 * setting.
 */
#include "core/physics/physics_world.h"

#include "core/hook_dispatch.h"
#include "core/host.h"
#include "core/physics/collider.h"
#include "core/physics/detail/world_impl.h"
#include "core/scene_script.h"

namespace he {

PhysicsWorld::PhysicsWorld(Host& host) : host_(host), impl_(std::make_unique<detail::WorldImpl>(host)) {}

// Defined here because unique_ptr needs the complete WorldImpl to delete it, and the header only
// declares that class.
PhysicsWorld::~PhysicsWorld() = default;

std::optional<RayHit> PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float max_distance, LayerMask mask) const {
    return impl_->raycast(origin, direction, max_distance, mask, hit_triggers_);
}

bool PhysicsWorld::tap(Vec3 origin, Vec3 direction) {
    std::optional<RayHit> hit = raycast(origin, direction);
    if (!hit) return false;
    SceneObject& target = *hit->object;
    // Collected first, since a hook that adds or removes parts would upset a walk over parts().
    std::vector<SceneScript*> scripts;
    for (const auto& part : target.parts())
        if (part->part_class().is_script()) scripts.push_back(static_cast<SceneScript*>(part.get()));
    const uint64_t epoch = host_.scene_epoch();
    for (SceneScript* s : scripts) {
        if (s->destroyed() || !s->object().active_in_hierarchy()) continue;
        HookDispatch::tap(*s);
        // After a scene change the remaining pointers may be stale, so the loop ends before
        // reading another.
        if (host_.settle() || epoch != host_.scene_epoch()) break;
    }
    return true;
}

Vec3 PhysicsWorld::gravity() const { return impl_->gravity(); }
void PhysicsWorld::set_gravity(Vec3 gravity) { impl_->set_gravity(gravity); }

std::vector<Collider*> PhysicsWorld::colliders() const { return impl_->colliders(); }

void PhysicsWorld::physics_tick(float dt) {
    // Stepping first lets trigger entries and exits reflect the poses this tick produced.
    impl_->step(dt);
    impl_->process_triggers();
}

void PhysicsWorld::late_frame(float) { impl_->deliver_pending_exits(); }

// The old scene's colliders leave in one pass, before its parts deactivate one by one.
void PhysicsWorld::scene_ending(Scene&) { impl_->reset(); }
void PhysicsWorld::scene_started(Scene&) { impl_->reset(); }

PhysicsWorld& physics(Host& host) { return *host.service<PhysicsWorld>(); }

HE_REGISTER_SERVICE(PhysicsWorld, kPhysics);

}  // namespace he
