/*
 * Holds a body's settings and velocities and passes them to the physics world. Activation
 * registers the body there, and deactivation or destruction removes it; while world_ is null,
 * setters only store their value. Settings reach the simulation by marking the body dirty, whereas
 * velocities go straight to the Bullet body when there is one and it is not kinematic.
 */
#include "core/physics/rigid_body.h"

#include "core/field_types.h"
#include "core/host.h"
#include "core/physics/detail/bullet_convert.h"
#include "core/physics/detail/world_impl.h"
#include "core/physics/physics_world.h"
#include "core/registry.h"

namespace he {

void RigidBody::describe(ClassBuilder<RigidBody>& c) {
    c.field("mass", &RigidBody::mass_);
    c.field("useGravity", &RigidBody::use_gravity_);
    c.field("isKinematic", &RigidBody::kinematic_);
    c.field("drag", &RigidBody::drag_);
}

RigidBody::RigidBody() = default;

RigidBody::~RigidBody() {
    if (world_) world_->impl().remove(*this);
}

void RigidBody::on_part_activated() {
    // The negated test also catches NaN, which a plain mass_ <= 0 would let through.
    if (!(mass_ > 0.0f)) {
        host().log().warning("a rigid body's mass must be above zero; using 1", object().path());
        mass_ = 1.0f;
    }
    world_ = &physics(host());
    world_->impl().add(*this);
}

void RigidBody::on_part_deactivated() {
    if (world_) world_->impl().remove(*this);
    // Cleared so that the destructor does not remove the body again.
    world_ = nullptr;
}

void RigidBody::changed() {
    if (world_) world_->impl().mark_dirty(*this);
}

void RigidBody::set_mass(float mass) {
    if (!(mass > 0.0f)) {
        host().log().warning("a rigid body's mass must be above zero; kept " + std::to_string(mass_), object().path());
        return;
    }
    mass_ = mass;
    changed();
}

void RigidBody::set_use_gravity(bool on) {
    use_gravity_ = on;
    changed();
}

void RigidBody::set_kinematic(bool on) {
    kinematic_ = on;
    changed();
}

void RigidBody::set_drag(float drag) {
    // Zero passes, meaning no drag; NaN is refused along with negative values.
    if (!(drag >= 0.0f)) {
        host().log().warning("a rigid body's drag cannot be negative; kept " + std::to_string(drag_), object().path());
        return;
    }
    drag_ = drag;
    changed();
}

Vec3 RigidBody::velocity() const {
    // The simulation changes a dynamic body's velocity, so velocity_ may be out of date and Bullet
    // is asked instead.
    if (state_ && state_->rb && !kinematic_) return detail::from_bt(state_->rb->getLinearVelocity());
    return velocity_;
}

void RigidBody::set_velocity(Vec3 velocity) {
    velocity_ = velocity;
    if (state_ && state_->rb && !kinematic_) {
        state_->rb->setLinearVelocity(detail::to_bt(velocity));
        // Bullet puts resting bodies to sleep, and setting a velocity alone does not wake them.
        state_->rb->activate(true);
    }
}

Vec3 RigidBody::angular_velocity() const {
    if (state_ && state_->rb && !kinematic_) return detail::from_bt(state_->rb->getAngularVelocity());
    return angular_velocity_;
}

void RigidBody::set_angular_velocity(Vec3 velocity) {
    angular_velocity_ = velocity;
    if (state_ && state_->rb && !kinematic_) {
        state_->rb->setAngularVelocity(detail::to_bt(velocity));
        state_->rb->activate(true);
    }
}

HE_REGISTER_PART(RigidBody);

}  // namespace he
