#include "core/physics/detail/world_impl.h"

#include <BulletCollision/BroadphaseCollision/btBroadphaseInterface.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>

#include "core/hook_dispatch.h"
#include "core/host.h"
#include "core/physics/collider.h"
#include "core/physics/detail/bullet_convert.h"
#include "core/physics/detail/shapes.h"
#include "core/physics/rigid_body.h"
#include "core/scene_script.h"

namespace he::detail {

namespace {

ColliderBody* body_of(const btCollisionObject* o) { return static_cast<ColliderBody*>(o->getUserPointer()); }

bool same_transform(const btTransform& a, const btTransform& b) {
    return a.getOrigin() == b.getOrigin() && a.getRotation() == b.getRotation();
}

void push_transform(std::vector<float>& out, const btTransform& t) {
    btQuaternion q = t.getRotation();
    const btVector3& o = t.getOrigin();
    out.insert(out.end(), {o.x(), o.y(), o.z(), q.x(), q.y(), q.z(), q.w()});
}

// Candidates along a ray from the broadphase; exact shape tests pick the nearest.
struct RayCandidates : btBroadphaseRayCallback {
    Vec3 origin{0.0f}, dir{0.0f};
    btVector3 from, to;
    float limit = 0.0f;
    LayerMask mask;
    bool triggers = true;
    std::optional<RayHit> best;

    bool process(const btBroadphaseProxy* proxy) override {
        auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        ColliderBody* cb = body_of(obj);
        if (!cb || !cb->in_bt) return true;
        if (cb->role == Role::Trigger && !triggers) return true;
        Collider& c = *cb->owner;
        if (!mask.contains(c.object().layer())) return true;
        float t = 0.0f;
        Vec3 normal(0.0f);
        bool hit = false;
        switch (c.shape()) {
            case ColliderShape::Box: hit = ray_box(cb->object.getWorldTransform(), cb->half_extents, origin, dir, t, normal); break;
            case ColliderShape::Sphere:
                hit = ray_sphere(from_bt(cb->object.getWorldTransform().getOrigin()), cb->radius, origin, dir, t, normal);
                break;
            default: {
                // Capsules and meshes: Bullet's own single-object ray test.
                btCollisionWorld::ClosestRayResultCallback r(from, to);
                if (c.shape() == ColliderShape::Mesh) r.m_flags |= btTriangleRaycastCallback::kF_FilterBackfaces;
                btTransform a = btTransform::getIdentity(), b = btTransform::getIdentity();
                a.setOrigin(from);
                b.setOrigin(to);
                btCollisionWorld::rayTestSingle(a, b, const_cast<btCollisionObject*>(obj), cb->shape.get(), cb->object.getWorldTransform(), r);
                if (r.hasHit() && r.m_closestHitFraction > 0.0f) {
                    hit = true;
                    t = r.m_closestHitFraction * from.distance(to);
                    normal = glm::normalize(from_bt(r.m_hitNormalWorld));
                }
            }
        }
        if (!hit || t > limit || (best && t >= best->distance)) return true;
        SceneObject* owner = cb->body ? &cb->body->object() : &c.object();  // the hit object rule, as of the last sync
        best = RayHit{owner, &c, origin + dir * t, normal, t};
        return true;
    }
};

// Closest sweep contact with colliders that block a mover.
struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
    const SceneObject* ignore = nullptr;
    const std::vector<const btCollisionObject*>* skip = nullptr;
    SweepCallback(const btVector3& a, const btVector3& b) : ClosestConvexResultCallback(a, b) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        ColliderBody* cb = body_of(obj);
        if (!cb || !cb->in_bt || cb->role == Role::Trigger) return false;
        if (cb->owner->object().is_within(*ignore)) return false;
        return std::find(skip->begin(), skip->end(), obj) == skip->end();
    }
};

// Colliders overlapping one trigger volume.
struct OverlapCallback : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* volume = nullptr;
    const Collider* volume_collider = nullptr;
    std::vector<ColliderBody*> found;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        ColliderBody* cb = body_of(obj);
        // Level geometry never reports: a volume resting on the floor is not "entered" by it.
        if (!cb || !cb->in_bt || (cb->role != Role::Proxy && cb->role != Role::Mover)) return false;
        const Collider& other = *cb->owner;
        if (&other.object() == &volume_collider->object()) return false;
        const RigidBody* body = body_of(volume)->body;
        return !body || body != cb->body;
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        if (cp.getDistance() >= 0.0f) return 0;
        const btCollisionObject* other = a->getCollisionObject() == volume ? b->getCollisionObject() : a->getCollisionObject();
        if (ColliderBody* cb = body_of(other))
            if (std::find(found.begin(), found.end(), cb) == found.end()) found.push_back(cb);
        return 0;
    }
};

// Walks a broadphase tree nearest box first, skipping boxes beyond the best
// hit so far: a long ray through a full level tests few shapes.
void ray_walk(const btDbvtNode* root, RayCandidates& cb, float cast, RayWalkStack& stack) {
    if (!root) return;
    stack.clear();
    const btVector3& inv = cb.m_rayDirectionInverse;
    auto entry = [&](const btDbvtVolume& v, float& t) {
        const btVector3& lo = v.Mins();
        const btVector3& hi = v.Maxs();
        float enter = 0.0f, leave = cast;
        for (int i = 0; i < 3; ++i) {
            float a = (lo[i] - cb.from[i]) * inv[i], b = (hi[i] - cb.from[i]) * inv[i];
            if (a > b) std::swap(a, b);
            enter = std::max(enter, a);
            leave = std::min(leave, b);
        }
        t = enter;
        return enter <= leave;
    };
    float t = 0.0f;
    if (entry(root->volume, t)) stack.emplace_back(root, t);
    while (!stack.empty()) {
        auto [node, near] = stack.back();
        stack.pop_back();
        if (cb.best && near > cb.best->distance) continue;
        if (node->isleaf()) {
            cb.process(static_cast<const btBroadphaseProxy*>(node->data));
            continue;
        }
        float t0 = 0.0f, t1 = 0.0f;
        bool h0 = entry(node->childs[0]->volume, t0), h1 = entry(node->childs[1]->volume, t1);
        // The nearer child goes on top of the stack.
        if (h0 && h1) {
            if (t0 < t1) {
                stack.emplace_back(node->childs[1], t1);
                stack.emplace_back(node->childs[0], t0);
            } else {
                stack.emplace_back(node->childs[0], t0);
                stack.emplace_back(node->childs[1], t1);
            }
        } else if (h0) {
            stack.emplace_back(node->childs[0], t0);
        } else if (h1) {
            stack.emplace_back(node->childs[1], t1);
        }
    }
}

}  // namespace

WorldImpl::WorldImpl(Host& host)
    : host_(host), dispatcher_(&config_), world_(&dispatcher_, &broadphase_, &solver_, &config_) {
    world_.setGravity(btVector3(0.0f, -9.81f, 0.0f));
    // Aabbs are updated as objects move; the world need not redo all of them each step.
    world_.setForceUpdateAllAabbs(false);
}

WorldImpl::~WorldImpl() { reset(); }

// ---- registration -------------------------------------------------------

size_t& WorldImpl::listed_at(const Collider* c) { return c->body_->listed_at; }

void WorldImpl::add(Collider& c) {
    if (c.body_) return;
    c.body_ = collider_bodies_.make(c, next_serial_++);
    colliders_.add(&c);
    queue(c);
}

void WorldImpl::remove(Collider& c) {
    if (!c.body_) return;
    ColliderBody& cb = *c.body_;
    leave_bt(cb);
    unlist_from_body(cb);
    if (cb.queued) queued_colliders_.drop(cb.queue_slot);  // a scene's teardown stays linear
    if (cb.in_triggers) triggers_.remove(&c);
    colliders_.remove(&c);  // while its mirror, which holds its place, is there
    collider_bodies_.free(c.body_);
    c.body_ = nullptr;
}

void WorldImpl::add(RigidBody& b) {
    if (b.state_) return;
    b.state_ = std::make_unique<BodyState>();
    b.state_->owner = &b;
    b.state_->serial = next_serial_++;
    bodies_.add(&b);
    queue(b);
    // Colliders below may now belong to it.
    queue_subtree(b.object());
}

void WorldImpl::remove(RigidBody& b) {
    if (!b.state_) return;
    BodyState& s = *b.state_;
    if (s.rb) {
        b.velocity_ = from_bt(s.rb->getLinearVelocity());
        b.angular_velocity_ = from_bt(s.rb->getAngularVelocity());
    }
    remove_body_from_bt(s);
    // Its colliders go back to the world on their own, or to a body further up.
    for (ColliderBody* cb : s.owned) {
        cb->listed_in = nullptr;
        queue(*cb->owner);
    }
    if (s.queued) queued_bodies_.drop(s.queue_slot);
    b.state_.reset();
    bodies_.remove(&b);
    queue_subtree(b.object());
}

void WorldImpl::reset() {
    // No hooks: the old scene is over. Detach so its parts' later deactivation finds nothing.
    for (RigidBody* b : bodies_.items()) {
        remove_body_from_bt(*b->state_);
        b->state_.reset();
        b->world_ = nullptr;
    }
    // Only colliders are left, in the broadphase alone, and they pair with
    // nothing but bodies: the broadphase is emptied whole, and each collider
    // is visited once, to free its mirror.
    broadphase_.drop_all(&dispatcher_);
    entered_since_optimise_ = 0;
    for (Collider* c : colliders_.items()) {
        c->body_->object.setBroadphaseHandle(nullptr);
        collider_bodies_.free(c->body_);
        c->body_ = nullptr;
        c->world_ = nullptr;
    }
    // The next scene's mirrors go where this one's were.
    collider_bodies_.recycle();
    shapes_.clear();
    colliders_.clear();
    bodies_.clear();
    triggers_.clear();
    queued_colliders_.clear();
    queued_bodies_.clear();
    pairs_.clear();
    synced_scene_ = nullptr;
}

std::vector<Collider*> WorldImpl::colliders() {
    sync();
    std::vector<Collider*> out;
    for (Collider* c : colliders_.items())
        if (c->body_->in_bt) out.push_back(c);
    return out;
}

Vec3 WorldImpl::gravity() const { return from_bt(world_.getGravity()); }

void WorldImpl::set_gravity(Vec3 g) {
    world_.setGravity(to_bt(g));
    for (RigidBody* b : bodies_.items()) {
        b->state_->applied.clear();  // re-apply gravity to each body
        queue(*b);
    }
}

// ---- keeping Bullet in step with the scene ------------------------------

void WorldImpl::mark_dirty(Collider& c) {
    if (c.body_) queue(c);
}

void WorldImpl::mark_dirty(RigidBody& b) {
    if (b.state_) queue(b);
}

void WorldImpl::queue(Collider& c) {
    ColliderBody& cb = *c.body_;
    if (cb.queued) return;
    cb.queued = true;
    cb.queue_slot = queued_colliders_.push(&c, cb.serial);
}

void WorldImpl::queue(RigidBody& b) {
    BodyState& s = *b.state_;
    if (s.queued) return;
    s.queued = true;
    s.queue_slot = queued_bodies_.push(&b, s.serial);
}

void WorldImpl::queue_subtree(const SceneObject& root) {
    std::vector<const SceneObject*>& stack = subtree_stack_;
    stack.assign(1, &root);
    while (!stack.empty()) {
        const SceneObject* o = stack.back();
        stack.pop_back();
        // The object's own parts say what it registered: no index to keep
        // beside them. Its placement comes first.
        const auto& parts = o->parts();
        for (size_t i = 1; i < parts.size(); ++i) {
            Part* p = parts[i].get();
            switch (kind_of(*p)) {
                case kColliderPart:
                    if (auto* c = static_cast<Collider*>(p); c->body_) queue(*c);
                    break;
                case kBodyPart:
                    if (auto* b = static_cast<RigidBody*>(p); b->state_) queue(*b);
                    break;
                case kOtherPart: break;
            }
        }
        stack.insert(stack.end(), o->children().begin(), o->children().end());
    }
}

WorldImpl::PartKind WorldImpl::kind_of(Part& p) {
    const PartClass* cls = &p.part_class();
    if (const size_t* known = part_kinds_.find(cls)) return static_cast<PartKind>(*known);
    PartKind kind = dynamic_cast<Collider*>(&p) ? kColliderPart : dynamic_cast<RigidBody*>(&p) ? kBodyPart : kOtherPart;
    part_kinds_.insert(cls, kind);
    return kind;
}

void WorldImpl::sync() {
    Scene* scene = host_.scene();
    if (!scene) return;
    if (scene != synced_scene_) {
        // A new scene: what moved in it is everything, and everything
        // registered since the world was last reset was queued as it
        // registered. Only a world that was not reset has more to look at.
        scene->take_moved();
        if (synced_scene_) {
            for (Collider* c : colliders_.items()) queue(*c);
            for (RigidBody* b : bodies_.items()) queue(*b);
        }
        synced_scene_ = scene;
    } else if (!scene->moved().empty()) {
        for (SceneObject* o : scene->take_moved())
            if (!o->destroyed()) queue_subtree(*o);
    }
    if (queued_colliders_.empty() && queued_bodies_.empty()) return;
    // Colliders first: bodies build their compounds from the colliders' new
    // places. Syncing never registers or unregisters anything, but a
    // collider may queue its body.
    // A scene's start or a big spawn enters its colliders in one batch.
    constexpr size_t kBatch = 64;
    in_batch_ = queued_colliders_.size() >= kBatch;
    if (in_batch_) broadphase_.begin_batch();
    // Each is marked no longer queued as it is synced: one visit each.
    for (Collider* c : queued_colliders_.take([](const Collider* c) { return c->body_->serial; })) {
        c->body_->queued = false;
        sync_collider(*c);
    }
    if (in_batch_) broadphase_.end_batch();
    in_batch_ = false;
    for (RigidBody* b : queued_bodies_.take([](const RigidBody* b) { return b->state_->serial; })) {
        b->state_->queued = false;
        sync_body(*b);
    }
    // Trees grown one insertion at a time answer rays slowly; rebuild them
    // after a large batch (a scene's start, a big spawn).
    if (entered_since_optimise_ > 64 && entered_since_optimise_ * 8 > colliders_.size()) {
        broadphase_.optimize();
        entered_since_optimise_ = 0;
    }
}

void WorldImpl::rebuild_shape(Collider& c, ColliderBody& cb, const ShapeKey& key) {
    BuiltShape built = shapes_.get(c, key);
    cb.shape = built.shape;
    cb.shape_key = key;
    cb.half_extents = built.half_extents;
    cb.radius = built.radius;
    if (cb.shape) cb.object.setCollisionShape(cb.shape.get());
}

void WorldImpl::sync_collider(Collider& c) {
    update_collider(c);
    ColliderBody& cb = *c.body_;
    const bool trigger = cb.in_bt && cb.role == Role::Trigger;
    if (trigger != cb.in_triggers) {
        if (trigger)
            triggers_.add(&c);
        else
            triggers_.remove(&c);
        cb.in_triggers = trigger;
    }
    list_in_body(cb);
}

void WorldImpl::list_in_body(ColliderBody& cb) {
    BodyState* want = nullptr;
    if (cb.in_bt && cb.role == Role::Proxy && cb.owner->shape() != ColliderShape::Mesh && cb.body) want = cb.body->state_.get();
    if (want != cb.listed_in) {
        unlist_from_body(cb);
        if (want) {
            auto at = std::lower_bound(want->owned.begin(), want->owned.end(), cb.serial,
                                       [](const ColliderBody* x, uint64_t serial) { return x->serial < serial; });
            want->owned.insert(at, &cb);
            cb.listed_in = want;
        }
    }
    // Its shape or its place in the compound may have changed.
    if (cb.listed_in) queue(*cb.listed_in->owner);
}

void WorldImpl::unlist_from_body(ColliderBody& cb) {
    if (!cb.listed_in) return;
    std::erase(cb.listed_in->owned, &cb);
    queue(*cb.listed_in->owner);
    cb.listed_in = nullptr;
}

void WorldImpl::update_collider(Collider& c) {

    ColliderBody& cb = *c.body_;
    ShapeKey key = shape_key(c);
    if (key != cb.shape_key) {
        bool was_in = cb.in_bt;
        if (was_in) out_of_broadphase(cb.object);
        cb.in_bt = false;
        rebuild_shape(c, cb, key);
        // Without a valid shape it has left the world: pairs end with an exit.
        if (was_in && (!cb.shape || !c.enabled())) pairs_.left(c, host_.scene()->collections());
    }
    cb.body = c.attached_body();
    if (!c.enabled() || !cb.shape) {
        leave_bt(cb);
        return;
    }
    Role role = c.is_mover() ? Role::Mover : c.is_trigger() ? Role::Trigger : cb.body ? Role::Proxy : Role::Static;
    btTransform t = shape_transform(c);
    if (cb.in_bt && role != cb.role) {
        out_of_broadphase(cb.object);
        cb.in_bt = false;
    }
    cb.role = role;
    if (!cb.in_bt) {
        cb.object.setWorldTransform(t);
        enter_bt(cb);
    } else if (!same_transform(t, cb.object.getWorldTransform())) {
        cb.object.setWorldTransform(t);
        world_.updateSingleAabb(&cb.object);
    }
}

void WorldImpl::enter_bt(ColliderBody& cb) {
    if (cb.role == Role::Static) {
        cb.object.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        cb.object.forceActivationState(ISLAND_SLEEPING);
        into_broadphase(cb.object, kGroupStatic, kGroupBody);
    } else {
        // Seen by queries only: never paired, never simulated.
        cb.object.setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        cb.object.forceActivationState(DISABLE_SIMULATION);
        into_broadphase(cb.object, kGroupQuery, 0);
    }
    cb.in_bt = true;
    if (!in_batch_) ++entered_since_optimise_;
}

void WorldImpl::into_broadphase(btCollisionObject& o, int group, int mask) {
    btVector3 lo, hi;
    o.getCollisionShape()->getAabb(o.getWorldTransform(), lo, hi);
    o.setBroadphaseHandle(
        broadphase_.createProxy(lo, hi, o.getCollisionShape()->getShapeType(), &o, group, mask, &dispatcher_));
}

void WorldImpl::out_of_broadphase(btCollisionObject& o) {
    btBroadphaseProxy* proxy = o.getBroadphaseHandle();
    if (!proxy) return;
    // Its pairs' contact points go with it, as when Bullet removes an object of its own list.
    broadphase_.getOverlappingPairCache()->cleanProxyFromPairs(proxy, &dispatcher_);
    broadphase_.destroyProxy(proxy, &dispatcher_);
    o.setBroadphaseHandle(nullptr);
}

void WorldImpl::leave_bt(ColliderBody& cb) {
    if (!cb.in_bt) return;
    out_of_broadphase(cb.object);
    cb.in_bt = false;
    if (const Scene* scene = host_.scene()) pairs_.left(*cb.owner, scene->collections());
}

void WorldImpl::remove_body_from_bt(BodyState& s) {
    if (s.in_bt) world_.removeRigidBody(s.rb.get());
    s.in_bt = false;
}

void WorldImpl::sync_body(RigidBody& b) {
    BodyState& s = *b.state_;
    const std::vector<ColliderBody*>& owned = s.owned;
    const Placement& p = b.object().placement();
    Vec3 position = p.position();
    Quat rotation = p.rotation();
    btTransform body_t = to_bt(position, rotation);
    btTransform inv = body_t.inverse();

    // The owned colliders relative to the body, to notice any change.
    std::vector<float> signature;
    for (ColliderBody* cb : owned) {
        signature.push_back(static_cast<float>(cb->serial));
        signature.insert(signature.end(), cb->shape_key.values.begin(), cb->shape_key.values.end());
        push_transform(signature, inv * cb->object.getWorldTransform());
    }
    std::vector<float> applied = {b.mass_, b.use_gravity_ ? 1.0f : 0.0f, b.kinematic_ ? 1.0f : 0.0f, b.drag_};

    if (!s.rb || signature != s.signature || applied != s.applied) {
        Vec3 v = s.rb ? from_bt(s.rb->getLinearVelocity()) : b.velocity_;
        Vec3 w = s.rb ? from_bt(s.rb->getAngularVelocity()) : b.angular_velocity_;
        remove_body_from_bt(s);
        auto compound = std::make_shared<btCompoundShape>();
        s.held.clear();
        for (ColliderBody* cb : owned) {
            compound->addChildShape(inv * cb->object.getWorldTransform(), cb->shape.get());
            s.held.push_back(cb->shape);
        }
        float mass = b.kinematic_ ? 0.0f : b.mass_;
        btVector3 inertia(0.0f, 0.0f, 0.0f);
        if (mass > 0.0f && compound->getNumChildShapes() > 0) compound->calculateLocalInertia(mass, inertia);
        if (!s.rb) {
            btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, compound.get(), inertia);
            s.rb = std::make_unique<btRigidBody>(info);
            s.rb->setUserPointer(nullptr);
        } else {
            s.rb->setCollisionShape(compound.get());
            s.rb->setMassProps(mass, inertia);
        }
        s.compound = compound;  // after the body points at the new one
        int flags = s.rb->getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT);
        if (b.kinematic_) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        s.rb->setCollisionFlags(flags);
        s.rb->setFlags(b.use_gravity_ ? 0 : BT_DISABLE_WORLD_GRAVITY);
        s.rb->forceActivationState(DISABLE_DEACTIVATION);
        // Drag d takes away the share d/(1+d) of the velocity per second.
        s.rb->setDamping(b.drag_ / (1.0f + b.drag_), 0.05f);
        s.rb->setWorldTransform(body_t);
        s.rb->setInterpolationWorldTransform(body_t);
        int mask = owned.empty() ? 0 : (kGroupStatic | kGroupBody);
        world_.addRigidBody(s.rb.get(), kGroupBody, mask);
        s.rb->setGravity(b.use_gravity_ ? world_.getGravity() : btVector3(0.0f, 0.0f, 0.0f));
        s.rb->updateInertiaTensor();
        if (!b.kinematic_) {
            s.rb->setLinearVelocity(to_bt(v));
            s.rb->setAngularVelocity(to_bt(w));
        }
        s.in_bt = true;
        s.signature = std::move(signature);
        s.applied = std::move(applied);
        s.placed = true;
        s.last_position = position;
        s.last_rotation = rotation;
        return;
    }
    // Moved by a script or by its parent since the world last placed it: teleport.
    if (!s.placed || position != s.last_position || rotation != s.last_rotation) {
        s.rb->setWorldTransform(body_t);
        s.rb->setInterpolationWorldTransform(body_t);
        world_.updateSingleAabb(s.rb.get());
        s.placed = true;
        s.last_position = position;
        s.last_rotation = rotation;
    }
}

void WorldImpl::write_back(RigidBody& b) {
    BodyState& s = *b.state_;
    if (!s.in_bt || b.kinematic_) return;
    const btTransform& t = s.rb->getWorldTransform();
    Placement& p = b.object().placement();
    p.set_position(from_bt(t.getOrigin()));
    p.set_rotation(from_bt(t.getRotation()));
    s.last_position = p.position();
    s.last_rotation = p.rotation();
}

void WorldImpl::step(float dt) {
    sync();
    world_.stepSimulation(dt, 1, dt);
    for (RigidBody* b : bodies_.items()) write_back(*b);
    sync();
}

// ---- queries ------------------------------------------------------------

std::optional<RayHit> WorldImpl::raycast(Vec3 origin, Vec3 direction, float max_distance, LayerMask mask, bool hit_triggers) {
    float len = glm::length(direction);
    if (!(len > 0.0f) || !(max_distance >= 0.0f) || !std::isfinite(len)) return std::nullopt;
    sync();
    Vec3 dir = direction / len;
    // A hit exactly at the maximum distance counts; allow for rounding.
    float limit = std::isinf(max_distance) ? INFINITY : max_distance * (1.0f + 1e-5f) + 1e-5f;

    // Long rays are cut at the far side of everything in the world, so
    // Bullet's fractions keep their precision.
    btVector3 lo, hi;
    broadphase_.getBroadphaseAabb(lo, hi);
    float far = 0.0f;
    for (int i = 0; i < 3; ++i) {
        float span = std::max(std::abs(lo[i] - origin[i]), std::abs(hi[i] - origin[i]));
        far += span * span;
    }
    float cast = std::min(limit, std::sqrt(far) + 1.0f);

    RayCandidates cb;
    cb.origin = origin;
    cb.dir = dir;
    cb.from = to_bt(origin);
    cb.to = to_bt(origin + dir * cast);
    cb.limit = limit;
    cb.mask = mask;
    cb.triggers = hit_triggers;
    for (int i = 0; i < 3; ++i) {
        cb.m_rayDirectionInverse[i] = dir[i] == 0.0f ? btScalar(BT_LARGE_FLOAT) : 1.0f / dir[i];
        cb.m_signs[i] = cb.m_rayDirectionInverse[i] < 0.0f;
    }
    cb.m_lambda_max = cast;
    ray_walk(broadphase_.m_sets[1].m_root, cb, cast, ray_stack_);  // objects that stay put
    ray_walk(broadphase_.m_sets[0].m_root, cb, cast, ray_stack_);  // objects that moved lately
    if (cb.best) cb.best->distance = std::min(cb.best->distance, max_distance);
    return cb.best;
}

std::optional<SweepHit> WorldImpl::sweep_capsule(float radius, float height, Vec3 from, Vec3 to, const SceneObject& ignore,
                                                 const std::vector<const btCollisionObject*>& skip) {
    btCapsuleShape capsule(radius, std::max(height - 2.0f * radius, 0.0f));
    btTransform a = btTransform::getIdentity(), b = btTransform::getIdentity();
    a.setOrigin(to_bt(from));
    b.setOrigin(to_bt(to));
    SweepCallback cb(a.getOrigin(), b.getOrigin());
    cb.ignore = &ignore;
    cb.skip = &skip;
    world_.convexSweepTest(&capsule, a, b, cb, 0.0f);
    if (!cb.hasHit()) return std::nullopt;
    SweepHit hit;
    hit.fraction = cb.m_closestHitFraction;
    hit.normal = from_bt(cb.m_hitNormalWorld);
    float n = glm::length(hit.normal);
    hit.normal = n > 0.0f ? hit.normal / n : Vec3(0.0f);
    if (glm::dot(hit.normal, to - from) > 0.0f) hit.normal = -hit.normal;
    hit.point = from_bt(cb.m_hitPointWorld);
    hit.object = cb.m_hitCollisionObject;
    return hit;
}

// ---- trigger volumes ----------------------------------------------------

bool WorldImpl::epoch_moved() const { return host_.scene_epoch() != delivery_epoch_; }

bool WorldImpl::deliver(Collider& to, Collider& with, bool enter) {
    // Scripts as they are now; a hook may add or destroy some.
    std::vector<SceneScript*> scripts;
    for (const auto& part : to.object().parts())
        if (part->part_class().is_script()) scripts.push_back(static_cast<SceneScript*>(part.get()));
    for (SceneScript* s : scripts) {
        if (s->destroyed() || !s->object().active_in_hierarchy()) continue;
        if (enter)
            HookDispatch::trigger_enter(*s, with);
        else
            HookDispatch::trigger_exit(*s, with);
        if (host_.settle() || epoch_moved()) return false;
    }
    return true;
}

bool WorldImpl::deliver_pair(const TriggerPair& p, bool enter) {
    return deliver(*p.volume, *p.other, enter) && deliver(*p.other, *p.volume, enter);
}

void WorldImpl::deliver_pending_exits() {
    delivery_epoch_ = host_.scene_epoch();
    // Exit hooks may disable more colliders; each round owes fewer, but bound it anyway.
    for (int round = 0; round < 64 && pairs_.has_owed(); ++round) {
        const Scene* scene = host_.scene();
        if (!scene) return;
        for (const OwedExit& owed : pairs_.take_owed()) {
            const TriggerPair& p = owed.pair;
            bool gone = p.volume_alive.expired() || p.other_alive.expired();
            // A destroyed side's memory lasts until the scene next frees garbage.
            if (gone && owed.collections != scene->collections()) continue;
            if (!deliver_pair(p, false)) return;
        }
        sync();
    }
}

void WorldImpl::process_triggers() {
    deliver_pending_exits();
    if (epoch_moved()) return;
    sync();
    std::vector<TriggerPair> now;
    for (Collider* c : triggers_.items()) {
        ColliderBody& cb = *c->body_;
        if (!cb.in_bt) continue;
        OverlapCallback overlap;
        overlap.volume = &cb.object;
        overlap.volume_collider = c;
        world_.contactTest(&cb.object, overlap);
        for (ColliderBody* other : overlap.found)
            now.push_back({c, other->owner, cb.serial, other->serial, c->lifetime().token(), other->owner->lifetime().token()});
    }
    std::vector<TriggerPair> exits, entries;
    pairs_.update(std::move(now), exits, entries);
    for (const TriggerPair& p : exits)
        if (!deliver_pair(p, false)) return;
    for (const TriggerPair& p : entries)
        if (!deliver_pair(p, true)) return;
}

}  // namespace he::detail
